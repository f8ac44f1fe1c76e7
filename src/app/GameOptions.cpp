/*
 * Describes the game's command-line options as a table of names, help texts and handlers. Each
 * handler writes its parsed value straight into the caller's GameOptions and returns whether it
 * accepted the value; a refused value leaves the field as it was.
 */
#include "app/GameOptions.h"

#include <charconv>

namespace app {

engine::Program GameProgram(GameOptions& into) {
    engine::Program program{.name = "blockpath"};
    program.options.push_back(
        {"--autoplay", "N", "play N levels with the built-in solver, print a JSON summary",
         [&into](std::string_view value) {
             int levels = 0;
             // The whole text must be a number of at least 1: "12" is accepted, while "12x" stops
             // before the end, "0" is too small, and an overflowing number sets `ec`.
             auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), levels);
             if (ec != std::errc() || end != value.data() + value.size() || levels < 1) return false;
             into.autoplay = levels;
             return true;
         }});
    program.options.push_back({"--edit", "", "start in level-editor mode", [&into](std::string_view) {
                                   into.edit = true;
                                   return true;
                               }});
    program.options.push_back(
        {"--contact-sheet", "DIR", "write the art contact sheet into DIR", [&into](std::string_view value) {
             // Takes the path as given, without checking that the directory exists.
             into.contactSheet = std::filesystem::path(std::string(value));
             return true;
         }});
    program.options.push_back(
        {"--kill-after-writes", "N", "kill tests: the game kills itself after N preference writes",
         [&into](std::string_view value) {
             long writes = 0;
             // Same rule as for --autoplay, but parsed as a long, so the upper limit is that of
             // the wider type.
             auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), writes);
             if (ec != std::errc() || end != value.data() + value.size() || writes < 1) return false;
             into.killAfterWrites = writes;
             return true;
         }});
    return program;
}

}  // namespace app
