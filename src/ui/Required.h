#pragma once
#include <string>
#include <string_view>

#include "engine/Node.h"

// What a panel cannot work without: a single object (set by the composition root before any
// panel opens) or a component of one of its nodes. A missing piece yields null and one log line
// naming the panel and the piece (the first time for that pair), so the panel skips its work
// instead of dereferencing null.
//
//   game::GameManager* hub = ui::Required<game::GameManager>("SettlementPanel");
//   if (!hub) return;
//   auto* text = ui::RequiredComponent<engine::Text>(label, "SettlementPanel");
//
// Optional collaborators (sound, the SDK, analytics; absent in tests and tools) are read from
// their Instance pointer directly and skipped in silence when null.
namespace ui {

namespace detail {
// T's qualified name, as the compiler spells it in this function's signature.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}
}  // namespace detail

// Logs "<panel>: <piece> is missing" the first time for this pair; later calls are silent.
void ReportMissing(std::string_view panel, std::string_view piece);

template <class T>
T* Required(std::string_view panel) {
    T* piece = T::Instance;
    if (!piece) ReportMissing(panel, detail::TypeName<T>());
    return piece;
}

template <class T>
T* RequiredComponent(const engine::Node* node, std::string_view panel) {
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component)
        ReportMissing(panel, std::string(detail::TypeName<T>()) + " on " +
                                 (node ? node->Name() : "a node that is gone"));
    return component;
}

}  // namespace ui
