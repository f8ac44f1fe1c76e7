#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One command line of an automation script.
struct ScriptCommand {
    int line = 0;                   // 1-based line number in the file
    std::string name;               // first word
    std::vector<std::string> args;  // following words
    std::string rest;               // everything after the name, for commands that take free text
};

// Splits a script into commands. Blank lines and comments are dropped: a '#' at the
// start of a word starts a comment, so a '#' inside a word (typed text) is kept.
std::vector<ScriptCommand> ParseScript(std::string_view text);

}  // namespace engine
