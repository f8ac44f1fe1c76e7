#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// JSON that comes from outside the program (data files, saves, scripts, remote values).
// The library writes, copies and compares a value recursively, once per level of nesting,
// so documents nested deeper than kJsonDepthLimit are refused when they are read, and log
// lines get bounded excerpts rather than whole values.
namespace engine {

inline constexpr int kJsonDepthLimit = 64;

// Why `text` is not JSON (the parser's message, cut short), or "" when it is.
std::string JsonSyntaxProblem(std::string_view text);

// `text` cut to at most `longest` bytes on a UTF-8 character boundary, with a mark when cut.
std::string Excerpt(std::string_view text, std::size_t longest = 120);

// The document, or a discarded value when the text is not JSON or nests too deep;
// `problem` then says which.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text, std::string* problem = nullptr) {
    bool tooDeep = false;
    const typename Json::parser_callback_t limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                              Json&) {
        // Once too deep nothing more is kept: the rest is only scanned.
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kJsonDepthLimit) tooDeep = true;
        return !tooDeep;
    };
    Json doc = Json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep) {
        doc = Json(nlohmann::json::value_t::discarded);
        if (problem) *problem = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
    } else if (doc.is_discarded() && problem) {
        *problem = JsonSyntaxProblem(text);
    }
    return doc;
}

// The value as text for a file or a report; bytes that are not UTF-8 become U+FFFD.
template <class Json>
std::string JsonText(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// A value for a log line: a scalar as JSON text (a long string cut short), an array or an
// object by its size only.
template <class Json>
std::string JsonExcerpt(const Json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size()) + " entries";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
    return Excerpt(JsonText(value));
}

}  // namespace engine
