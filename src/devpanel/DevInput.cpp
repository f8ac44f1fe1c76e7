/*
 * Checks typed text against a rule and words the refusal, so that a caller gets either a value in
 * range or nothing.
 */
#include "devpanel/DevInput.h"

#include <cmath>

#include "foundation/NumberText.h"

namespace devpanel {

std::string NumberRule::Hint() const {
    const std::string low = NumberText::Format(min);
    const std::string high = NumberText::Format(max);
    // Developer texts, in the panel's language.
    std::string range = minExcluded ? "大于 " + low + " 且不超过 " + high : low + " 到 " + high;
    return "无效输入：请输入" + range + (integer ? " 的整数" : " 的数字");
}

std::optional<double> Accept(std::string_view text, const NumberRule& rule) {
    const std::optional<double> value = NumberText::ParseDouble(text);
    // NaN has to go here, since it would slip through both range comparisons below.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    const double v = *value;
    if (rule.integer && v != std::floor(v)) return std::nullopt;
    // kDivisor refuses 0 itself, while kDollars takes it.
    if (rule.minExcluded ? v <= rule.min : v < rule.min) return std::nullopt;
    if (v > rule.max) return std::nullopt;
    return v;
}

}  // namespace devpanel
