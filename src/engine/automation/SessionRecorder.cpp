/*
 * Writes player events as script lines and turns the frames between them into waits. Every event
 * goes through Line, which holds the last frame number, so events must arrive in frame order. The
 * pointer methods first reduce the input to one pointer's down, moves and up, and text is quoted
 * in the form the script's text commands read. Until Open has succeeded, lines are dropped.
 */
#include "engine/automation/SessionRecorder.h"

#include <cstdio>

#include "engine/automation/Script.h"
#include "engine/sdl/App.h"

namespace engine {

bool SessionRecorder::Open(const std::filesystem::path& file, std::string_view replayOptions,
                           std::string& error) {
    // An existing file of that name is emptied.
    out_.open(file, std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + file.string();
        return false;
    }
    out_ << "# A recorded play session. Replay it on a save directory as it was when the\n"
         << "# recording started (a fresh one for a first start):\n"
         << "#   blockpath --headless " << replayOptions << " --script " << file.filename().string() << "\n";
    out_.flush();
    return true;
}

std::string SessionRecorder::Point(Vec2 design) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", design.x, design.y);
    return text;
}

void SessionRecorder::Line(uint64_t frame, const std::string& command) {
    if (!out_.is_open()) return;
    // Events in the same frame get no wait between them. From frame 100 to 103 the wait is three
    // steps, about 0.05 s; the first event counts from frame 0.
    if (frame > lastFrame_) {
        // Frames, not seconds, are what must match: 17 digits keep n/60 exact enough.
        char wait[64];
        std::snprintf(wait, sizeof wait, "wait %.17g\n",
                      static_cast<double>(frame - lastFrame_) * App::kFixedStep);
        out_ << wait;
        lastFrame_ = frame;
    }
    out_ << command << '\n';
    out_.flush();
}

void SessionRecorder::Down(uint64_t frame, int pointer, Vec2 design) {
    // A second finger is ignored while one is held. Pointer numbers must not be negative, as -1
    // means none.
    if (pointer_ >= 0) return;
    pointer_ = pointer;
    last_ = design;
    Line(frame, "down " + Point(design));
}

void SessionRecorder::Move(uint64_t frame, int pointer, Vec2 design) {
    // A repeated position writes nothing, and its frames go into the next line's wait.
    if (pointer != pointer_ || design == last_) return;
    last_ = design;
    Line(frame, "move " + Point(design));
}

void SessionRecorder::Up(uint64_t frame, int pointer, Vec2 design) {
    if (pointer != pointer_) return;
    // A script's up lifts where the pointer last was.
    Move(frame, pointer, design);
    // Cleared only after the Move above, which ignores any pointer but the recorded one.
    pointer_ = -1;
    Line(frame, "up");
}

void SessionRecorder::Key(uint64_t frame, std::string_view name, bool down) {
    Line(frame, "key " + std::string(name) + (down ? " down" : " up"));
}

// "Größe 42!" becomes "Xxxxx 00!": the two-byte letters give one 'x' each, and their continuation
// bytes are dropped.
std::string ShapeOfPrivateText(std::string_view utf8) {
    std::string shape;
    shape.reserve(utf8.size());
    for (unsigned char c : utf8) {
        if (c >= 0x80) {
            // One 'x' per letter: only a sequence's lead byte counts.
            if (c >= 0xC0) shape += 'x';
        } else if (c >= 'A' && c <= 'Z') {
            shape += 'X';
        } else if (c >= 'a' && c <= 'z') {
            shape += 'x';
        } else if (c >= '0' && c <= '9') {
            shape += '0';
        } else {
            shape += static_cast<char>(c);
        }
    }
    return shape;
}

namespace {

std::string Recorded(std::string_view utf8, bool privateField) {
    // The shape is taken before quoting; afterwards the letter of an escape such as \n would turn
    // into \x and the replay would reject it.
    return QuoteScriptText(privateField ? ShapeOfPrivateText(utf8) : std::string(utf8));
}

}  // namespace

void SessionRecorder::InsertText(uint64_t frame, std::string_view utf8, bool privateField) {
    Line(frame, "insert-text " + Recorded(utf8, privateField));
}

void SessionRecorder::Compose(uint64_t frame, std::string_view utf8, bool privateField) {
    Line(frame, "compose " + Recorded(utf8, privateField));
}

void SessionRecorder::Clipboard(uint64_t frame, std::string_view utf8, bool privateField) {
    Line(frame, "clipboard " + Recorded(utf8, privateField));
}

void SessionRecorder::Background(uint64_t frame) {
    Line(frame, "background");
}

void SessionRecorder::Foreground(uint64_t frame) {
    Line(frame, "foreground");
}

void SessionRecorder::Quit(uint64_t frame) {
    // The wait written before this line keeps the idle frames after the last input in the replay.
    Line(frame, "quit");
}

}  // namespace engine
