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

// Typed text as a script argument: in double quotes, with \\, \", \n, \r, \t, \# (so no '#'
// starts a comment) and \xHH for other control bytes; UTF-8 letters stay as they are.
//   QuoteScriptText("a #1 \"b\"") == R"("a \#1 \"b\"")"
std::string QuoteScriptText(std::string_view text);
// The text of a quoted argument; false with a reason for a missing quote or an unknown escape.
bool UnquoteScriptText(std::string_view quoted, std::string& text, std::string& error);

}  // namespace engine
