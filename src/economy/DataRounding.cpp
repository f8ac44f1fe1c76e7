#include <optional>
#include <string>

#include "economy/Data.h"
#include "engine/Log.h"
#include "foundation/NumberText.h"

namespace economy {

double Data::CutOut(double _value) {
    // Past four steps the decimals stay at three whatever m_judge does, so the walk can
    // stop there; it also ends for amounts of zero or below.
    while (static_cast<double>(m_judge) > _value && m_count < 4) {
        m_judge = m_judge * 0.1f;
        ++m_count;
    }
    if (m_count >= 4) m_count = 3;
    SetDigits("0." + std::string(static_cast<size_t>(m_count), '#'));
    SetDigitsV("0." + std::string(static_cast<size_t>(m_count), '0'));
    const std::string text = NumberText::Format(_value, digits);
    const std::optional<double> rounded = NumberText::ParseDouble(text);
    if (!rounded) {
        engine::Log::Error("CutOut: cannot read back \"" + text + "\", amount left unrounded");
        return _value;
    }
    return *rounded;
}

void Data::ResetRounding() {
    SetDigits("0.");
    SetDigitsV("0.");
    m_judge = 1.0f;
    m_count = 0;
}

}  // namespace economy
