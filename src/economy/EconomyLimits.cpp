/*
 * Turns the packaged JSON text into the limits the payout formulas use. LoadEconomyLimits reads
 * the file and hands its text to ParseEconomyLimits, which starts from the built-in values and
 * lets ReadLimit overwrite them one by one. Failures are logged rather than returned, so callers
 * get a complete set of limits either way.
 */
#include "economy/EconomyLimits.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace economy {
namespace {

// A limit that is absent, not an integer or below its floor keeps the built-in value.
template <class T>
void ReadLimit(const nlohmann::json& doc, const char* name, long long floor, T& value,
               std::string_view source) {
    const auto it = doc.find(name);
    if (it == doc.end()) {
        engine::Log::Warning("Economy: " + std::string(source) + " has no " + name + ", using " +
                             std::to_string(value));
        return;
    }
    // The type test comes first, so the number is converted only when it is an integer; 300.0 is
    // refused. The upper bound of 1000000000 keeps the cast to T within range for the int
    // debrisLimit.
    if (!it->is_number_integer() || it->template get<long long>() < floor ||
        it->template get<long long>() > 1000000000LL) {
        engine::Log::Error("Economy: " + std::string(source) + ": " + name + " = " +
                           engine::JsonExcerpt(*it) + " is not an integer from " + std::to_string(floor) +
                           ", using " + std::to_string(value));
        return;
    }
    value = static_cast<T>(it->template get<long long>());
}

}  // namespace

EconomyLimits ParseEconomyLimits(std::string_view text, std::string_view source) {
    EconomyLimits limits;
    std::string problem;
    const nlohmann::json doc = engine::ParseJson(text, &problem);
    // Valid JSON such as an array is refused as well, since it has no named members.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Economy: " + std::string(source) + " is not a JSON object" +
                           (problem.empty() ? "" : " (" + problem + ")") + ", using built-in limits");
        return limits;
    }
    // The fixed Amazon thresholds go up to 995; fragment draws can ask for a 23rd id;
    // the dollar target cannot sit below the 300-dollar cash-out threshold.
    ReadLimit(doc, "amazonLimit", 996, limits.amazonLimit, source);
    // Each limit is judged alone: a usdLimit of 299 falls back to 300 while a good amazonLimit
    // beside it is kept.
    ReadLimit(doc, "usdLimit", 300, limits.usdLimit, source);
    ReadLimit(doc, "debrisLimit", 23, limits.debrisLimit, source);
    engine::Log::Info("Economy: limits from " + std::string(source) + ": amazonLimit=" +
                      std::to_string(limits.amazonLimit) + " usdLimit=" + std::to_string(limits.usdLimit) +
                      " debrisLimit=" + std::to_string(limits.debrisLimit));
    return limits;
}

EconomyLimits LoadEconomyLimits(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::Files::Read(file);
    if (!text) {
        engine::Log::Error("Economy: cannot read " + file.string() + ", using built-in limits");
        return EconomyLimits{};
    }
    return ParseEconomyLimits(*text, file.string());
}

}  // namespace economy
