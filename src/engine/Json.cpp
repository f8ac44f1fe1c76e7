/*
 * Explains why a text is not JSON and shortens strings for messages. The syntax check runs the
 * parser with a handler that accepts each event, so only an error leaves a trace, and passes its
 * message through the excerpt function.
 */
#include "engine/Json.h"

namespace engine {
namespace {

using nlohmann::json;

// Keeps the parser's message instead of letting it throw; builds nothing.
class ErrorSax : public nlohmann::json_sax<json> {
  public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // False ends the parse at the first error.
        return false;
    }
};

}  // namespace

std::string JsonSyntaxProblem(std::string_view text) {
    ErrorSax sax;
    // Valid text never reaches parse_error, so the message stays empty and so does the result.
    json::sax_parse(text.begin(), text.end(), &sax);
    // The message quotes the token it stopped in, which may be a whole long string.
    return Excerpt(sax.message);
}

std::string Excerpt(std::string_view text, std::size_t longest) {
    if (text.size() <= longest) return std::string(text);
    // text[cut] is the first byte dropped; a continuation byte there means the cut splits a
    // character. With longest 4, "abcé" (5 bytes) backs up to 3 and gives "abc... (5 bytes)".
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
