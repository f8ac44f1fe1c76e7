#pragma once
// Pointer handler interfaces. A component implements the ones it wants next to Component:
//
//   class BlockInfo : public engine::Component, public engine::IPointerEnterHandler,
//                     public engine::IPointerDownHandler {
//       void OnPointerEnter(const engine::PointerEvent& e) override;
//       void OnPointerDown(const engine::PointerEvent& e) override;
//   };
//
// See EventSystem.h for which node gets which event.
#include <cstdint>
#include <type_traits>

#include "engine/Math.h"

namespace engine {

class Node;

enum class PointerKind { Mouse, Touch };

struct PointerEvent {
    int pointerId = 0;
    PointerKind kind = PointerKind::Touch;
    Vec2 position;            // world space, y up
    Vec2 pressPosition;       // where the press started
    Vec2 delta;               // since the previous event of this pointer
    Node* pressed = nullptr;  // node that received the press, if any
    Node* hovered = nullptr;  // node currently entered, if any
};

// A component that limits where its node's subtree can be hit, e.g. a mask clipping a
// scroll view: outside AcceptsHit the hit test skips the node and everything below it,
// so the point falls through to whatever is visible there.
class IHitFilter {
  public:
    virtual ~IHitFilter() = default;
    virtual bool AcceptsHit(Vec2 worldPoint) const = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The handler interfaces above, in the order of their bits in Component::PointerRoles().
template <class... H>
struct HandlerList {};
using PointerHandlers =
    HandlerList<IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler>;

template <class H, class... All>
constexpr std::uint8_t RoleBit(HandlerList<All...>) {
    std::uint8_t role = 0, bit = 1;
    ((role = std::is_same_v<H, All> ? bit : role, bit = static_cast<std::uint8_t>(bit << 1)), ...);
    return role;
}
// H's bit in Component::PointerRoles().
template <class H>
inline constexpr std::uint8_t kPointerRole = RoleBit<H>(PointerHandlers{});

// The roles of a component whose type is exactly T: what a cast of it finds, a public and
// unambiguous base, known to the compiler, so attaching a component costs no cast.
template <class T, class... H>
constexpr std::uint8_t RolesOfType(HandlerList<H...>) {
    return static_cast<std::uint8_t>(((std::is_convertible_v<T*, H*> ? kPointerRole<H> : 0) | ...));
}
template <class T>
inline constexpr std::uint8_t kPointerRolesOf = RolesOfType<T>(PointerHandlers{});
template <class T>
inline constexpr bool kIsHitFilter = std::is_convertible_v<T*, IHitFilter*>;

}  // namespace engine
