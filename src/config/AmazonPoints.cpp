#include "config/AmazonPoints.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/QuotedText.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"
#include "foundation/PrefGroup.h"
#include "foundation/PrefKeys.h"

namespace config {

namespace {

// From 2^24 on a float no longer holds every whole point: a credit of one point vanishes.
// The count converges on the card's target of a thousand or so; no play comes near it.
constexpr float kPointsLimit = 16777216.0f;

std::optional<float> Points(double value) {
    if (!std::isfinite(value) || value < 0 || value >= kPointsLimit) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace

void SalvageAmazonPoints(PrefStore& store) {
    const std::optional<PrefStore::Value> stored = store.GetValue(PrefKeys::AmazonCount.name);
    if (!stored) return;
    // The float itself is checked: its 7-digit text may round a sound count up past the limit.
    std::optional<float> points;
    std::string text;
    if (const auto* f = std::get_if<float>(&*stored)) {
        points = Points(*f);
        if (points) return;
        text = NumberText::Format(*f);
    } else {
        text = std::holds_alternative<int>(*stored) ? NumberText::Format(std::get<int>(*stored))
                                                    : std::get<std::string>(*stored);
        engine::Log::Warning("AmazonCount was not kept as a float (" + Quoted(text) + ")");
        if (const std::optional<double> value = NumberText::ParseDouble(text)) points = Points(*value);
    }
    PrefGroup salvage(store, PrefDurability::Money);
    if (points) {
        Set(store, PrefKeys::AmazonCount, *points);
        engine::Log::Warning("AmazonCount converted to the float " + NumberText::Format(*points));
    } else {
        const std::string quoted = Quoted(text);
        if (store.HasKey(PrefKeys::AmazonCountUnreadable.name)) {
            engine::Log::Error("AmazonCount is no amount (" + quoted +
                               "); an earlier unreadable count is already kept, this one is dropped");
        } else {
            Set(store, PrefKeys::AmazonCountUnreadable, text);
            engine::Log::Error("AmazonCount is no amount (" + quoted +
                               "); kept as AmazonCountUnreadable, the points restart at 0");
        }
        Set(store, PrefKeys::AmazonCount, 0.0f);
    }
    salvage.Commit();
}

}  // namespace config
