#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Log.h"

// Records as JSON text: every field a key spelled like the field, in declaration order,
// written compactly. A record type declares its fields once with BP_JSON_RECORD; keys
// missing from a file keep the field's default, and any key order is read.
#define BP_JSON_RECORD(Type, ...)                                                                 \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))   \
    }

namespace JsonRecord {

template <class T>
std::string ToText(const T& record) {
    const nlohmann::ordered_json json = record;
    // Invalid UTF-8 in a text field is replaced rather than losing the whole record.
    return engine::JsonText(json);
}

// The record, or nothing when the text is not JSON or does not fit T; `error` gets why.
template <class T>
std::optional<T> FromText(std::string_view text, std::string* error = nullptr) {
    std::string problem;
    const auto json = engine::ParseJson<nlohmann::ordered_json>(text, &problem);
    if (json.is_discarded()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    // The library reports a shape mismatch by throwing; this is where that stops.
    try {
        return json.template get<T>();
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace JsonRecord
