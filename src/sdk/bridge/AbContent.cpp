/*
 * Looks up one key in a server's JSON text and converts it to the type asked for. Read keeps the
 * last parse for each server, then passes the found value to Convert, which handles the JSON types
 * and uses FromNumberText and Whole for numbers written as text or with a fraction. Missing and
 * empty values answer nothing quietly, while unreadable ones also fill in the problem text.
 */
#include "sdk/bridge/AbContent.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "foundation/NumberText.h"
#include "sdk/Text.h"

namespace sdk::bridge {

namespace {

using nlohmann::json;

// Null and "" count as not configured, so they give no value and no problem.
bool IsEmpty(const json& v) {
    return v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty());
}

// Whole numbers only, and only those the target type can hold.
template <class T>
std::optional<T> Whole(double d) {
    // Truncation must change nothing: 3.0 passes, 3.5 becomes 3 and is refused.
    if (d != static_cast<double>(static_cast<int64_t>(d))) return std::nullopt;
    // The range is tested before narrowing: 3000000000 is whole but does not fit an int.
    if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(d);
}

template <class T>
std::optional<T> FromNumberText(const std::string& text) {
    if constexpr (std::is_same_v<T, float>) {
        return NumberText::ParseFloat(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberText::ParseDouble(text);
    } else {
        // Text for a whole-number type is read as a double first, so a parsed 7.0 gives 7 and 7.5
        // gives nothing.
        auto d = NumberText::ParseDouble(text);
        return d ? Whole<T>(*d) : std::nullopt;
    }
}

// The branch is chosen at compile time by T, then the JSON type decides. Arrays and objects match
// no case and give nothing for each T.
template <class T>
std::optional<T> Convert(const json& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_boolean()) return Text(v.get<bool>());
        // Must come before is_number, which is true for floating values as well.
        if (v.is_number_float()) return Text(v.get<double>());
        if (v.is_number()) return v.dump();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0.0;
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            // Only these spellings count; text such as "yes" or "TRUE" is a wrong type, not false.
            if (s == "true" || s == "True" || s == "1") return true;
            if (s == "false" || s == "False" || s == "0") return false;
        }
        return std::nullopt;
    } else {
        if constexpr (std::is_floating_point_v<T>) {
            if (v.is_number()) return static_cast<T>(v.get<double>());
        } else {
            if (v.is_number_integer()) {
                const int64_t i = v.get<int64_t>();
                // A number beyond the target's range is refused instead of wrapping round.
                if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
                    return std::nullopt;
                return static_cast<T>(i);
            }
            if (v.is_number_float()) return Whole<T>(v.get<double>());
        }
        if (v.is_boolean()) return static_cast<T>(v.get<bool>() ? 1 : 0);
        if (v.is_string()) return FromNumberText<T>(v.get<std::string>());
        return std::nullopt;
    }
}

}  // namespace

// The source text is kept beside its parse, because comparing it is how Read notices new content.
struct AbContents::Parsed {
    std::string content;
    json object;
};

// Constructor and destructor are defined here, where Parsed is complete, as unique_ptr needs that
// to delete it.
AbContents::AbContents() = default;
AbContents::~AbContents() = default;

template <class T>
std::optional<T> AbContents::Read(const std::string& serverName, const std::string& content,
                                  const std::string& key, std::string* problem) {
    std::unique_ptr<Parsed>& parsed = parsed_[serverName];
    // The first read for a server finds a null entry and parses. A failed parse is kept too, so
    // broken text is parsed once, yet each read of it reports the problem.
    if (!parsed || parsed->content != content) parsed.reset(new Parsed{content, engine::ParseJson(content)});
    const json& object = parsed->object;
    if (object.is_discarded() || !object.is_object()) {
        if (problem) *problem = "A/B content is not a JSON object";
        return std::nullopt;
    }
    auto it = object.find(key);
    if (it == object.end() || IsEmpty(*it)) return std::nullopt;
    auto value = Convert<T>(*it);
    // Reached only with a value present, so a problem means a wrong type and not a missing key.
    if (!value && problem)
        *problem = "A/B value of " + key + " has the wrong type: " + engine::JsonExcerpt(*it);
    return value;
}

// The template body is visible only in this source file, so other callers can link just the types
// instantiated here.
template std::optional<int> AbContents::Read<int>(const std::string&, const std::string&, const std::string&,
                                                  std::string*);
template std::optional<int64_t> AbContents::Read<int64_t>(const std::string&, const std::string&,
                                                          const std::string&, std::string*);
template std::optional<float> AbContents::Read<float>(const std::string&, const std::string&,
                                                      const std::string&, std::string*);
template std::optional<double> AbContents::Read<double>(const std::string&, const std::string&,
                                                        const std::string&, std::string*);
template std::optional<bool> AbContents::Read<bool>(const std::string&, const std::string&,
                                                    const std::string&, std::string*);
template std::optional<std::string> AbContents::Read<std::string>(const std::string&, const std::string&,
                                                                  const std::string&, std::string*);

}  // namespace sdk::bridge
