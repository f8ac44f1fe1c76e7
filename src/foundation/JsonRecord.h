#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Json.h"
#include "engine/Log.h"

// Records as JSON text: every field a key spelled like the field, in declaration order,
// written compactly. A record type declares its fields once with BP_JSON_RECORD; keys
// missing from a file keep the field's default, and any key order is read. A number that
// does not fit its integer or enumeration field makes the record not fit, as a wrong type
// does.
#define BP_JSON_RECORD(Type, ...)                                                                 \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BP_JSON_RECORD_FIELD, __VA_ARGS__))              \
    }
#define BP_JSON_RECORD_FIELD(field) \
    nlohmann_json_t.field = JsonRecord::Field(nlohmann_json_j, #field, nlohmann_json_default_obj.field);

namespace JsonRecord {

// Whether the number converts to the integer type I without leaving its range (the
// library converts by a plain cast: a wrapped value, or undefined behaviour for a float).
template <class I>
bool FitsInteger(const nlohmann::ordered_json& number) {
    using Limits = std::numeric_limits<I>;
    if (number.is_number_unsigned())
        return number.template get<unsigned long long>() <= static_cast<unsigned long long>(Limits::max());
    if (number.is_number_integer()) {
        const long long value = number.template get<long long>();
        if constexpr (Limits::is_signed)
            return value >= static_cast<long long>(Limits::min()) &&
                   value <= static_cast<long long>(Limits::max());
        else
            return value >= 0 && static_cast<unsigned long long>(value) <= Limits::max();
    }
    // A float is cut to its integer part, which must lie in [min, max] = [min, 2^digits).
    const double whole = std::trunc(number.template get<double>());
    const double end = std::ldexp(1.0, Limits::digits);
    return whole < end && whole >= (Limits::is_signed ? -end : 0.0);
}

// The field of a record object: the default when the key is missing, as the library reads it.
template <class T>
T Field(const nlohmann::ordered_json& record, const char* key, const T& fallback) {
    if constexpr ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
        using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                    std::type_identity<T>>::type;
        const auto it = record.is_object() ? record.find(key) : record.end();
        if (it != record.end() && it->is_number() && !FitsInteger<Integer>(*it))
            throw nlohmann::ordered_json::type_error::create(
                302, std::string("\"") + key + "\" holds " + it->dump() + ", which does not fit the field",
                &record);
    }
    return record.value(key, fallback);
}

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
