#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Writes what a player does in the window as an automation script: pointer, keys, text
// typed into input fields and the application's pause, resume and quit, each preceded by a wait for the
// frames since the previous one. With fixed 1/60 s frames in the window, `--headless --script FILE` with the
// header's options replays the session frame for frame. Every line is flushed, so a session
// that ends in a crash still leaves its replay.
//
//   SessionRecorder recorder;
//   recorder.Open("session.txt", "--seed 7 --clock 1798000000000 --lang en --country US");
//   recorder.Down(app.FrameCount(), {540, 960});
// The shape of a private text: ASCII capitals become 'X', small letters 'x', digits '0',
// any other letter one 'x'; punctuation and spaces stay. An address keeps its structure
// (and mostly its validity), so a replay takes the same path without the address.
std::string ShapeOfPrivateText(std::string_view utf8);

class SessionRecorder {
  public:
    bool Open(const std::filesystem::path& file, std::string_view replayOptions, std::string& error);
    bool IsOpen() const { return out_.is_open(); }

    // One pointer is recorded at a time (scripts drive one); `pointer` tells them apart.
    void Down(uint64_t frame, int pointer, Vec2 design);
    void Move(uint64_t frame, int pointer, Vec2 design);
    void Up(uint64_t frame, int pointer, Vec2 design);
    void Key(uint64_t frame, std::string_view name, bool down);
    // Text for the focused input field, typed or committed by an input method; what the
    // method is composing; and the clipboard's text just before a paste key. Text meant for
    // a private field is written as its shape only (see ShapeOfPrivateText).
    void InsertText(uint64_t frame, std::string_view utf8, bool privateField);
    void Compose(uint64_t frame, std::string_view utf8, bool privateField);
    void Clipboard(uint64_t frame, std::string_view utf8, bool privateField);
    void Background(uint64_t frame);
    void Foreground(uint64_t frame);
    void Quit(uint64_t frame);

  private:
    void Line(uint64_t frame, const std::string& command);
    static std::string Point(Vec2 design);

    std::ofstream out_;
    uint64_t lastFrame_ = 0;
    int pointer_ = -1;  // the recorded pointer while it is down
    Vec2 last_;         // where it was last recorded
};

}  // namespace engine
