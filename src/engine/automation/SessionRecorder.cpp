#include "engine/automation/SessionRecorder.h"

#include <cstdio>

#include "engine/automation/Script.h"
#include "engine/sdl/App.h"

namespace engine {

bool SessionRecorder::Open(const std::filesystem::path& file, std::string_view replayOptions,
                           std::string& error) {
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
    if (pointer_ >= 0) return;
    pointer_ = pointer;
    last_ = design;
    Line(frame, "down " + Point(design));
}

void SessionRecorder::Move(uint64_t frame, int pointer, Vec2 design) {
    if (pointer != pointer_ || design == last_) return;
    last_ = design;
    Line(frame, "move " + Point(design));
}

void SessionRecorder::Up(uint64_t frame, int pointer, Vec2 design) {
    if (pointer != pointer_) return;
    // A script's up lifts where the pointer last was.
    Move(frame, pointer, design);
    pointer_ = -1;
    Line(frame, "up");
}

void SessionRecorder::Key(uint64_t frame, std::string_view name, bool down) {
    Line(frame, "key " + std::string(name) + (down ? " down" : " up"));
}

void SessionRecorder::InsertText(uint64_t frame, std::string_view utf8) {
    Line(frame, "insert-text " + QuoteScriptText(utf8));
}

void SessionRecorder::Compose(uint64_t frame, std::string_view utf8) {
    Line(frame, "compose " + QuoteScriptText(utf8));
}

void SessionRecorder::Clipboard(uint64_t frame, std::string_view utf8) {
    Line(frame, "clipboard " + QuoteScriptText(utf8));
}

void SessionRecorder::Background(uint64_t frame) {
    Line(frame, "background");
}

void SessionRecorder::Foreground(uint64_t frame) {
    Line(frame, "foreground");
}

void SessionRecorder::Quit(uint64_t frame) {
    Line(frame, "quit");
}

}  // namespace engine
