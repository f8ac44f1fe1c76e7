/*
 * Supplies the out-of-line overloads that turn booleans and numbers into log and wire text.
 */
#include "sdk/Text.h"

#include "foundation/NumberText.h"

namespace sdk {

std::string Text(bool value) {
    return value ? "True" : "False";
}
std::string Text(int value) {
    return NumberText::Format(value);
}
std::string Text(int64_t value) {
    // int64_t is a plain long on some platforms, so the cast fixes which overload is chosen.
    return NumberText::Format(static_cast<long long>(value));
}
std::string Text(float value) {
    return NumberText::Format(value);
}
std::string Text(double value) {
    return NumberText::Format(value);
}

}  // namespace sdk
