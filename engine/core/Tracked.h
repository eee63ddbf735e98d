// A public field whose writes count as changes (ChangeCount): assigning a value other than the one it holds
// notes one, so a component's visual settings stay plain fields to their callers and still wake the renderer.
// It reads as its value, in arithmetic too; members are read through -> (`rect->sizeDelta->x`), not written.
#pragma once
#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/ChangeCount.h"

namespace engine {

template <class T>
class Tracked;

template <class U>
struct IsTracked : std::false_type {};
template <class U>
struct IsTracked<Tracked<U>> : std::true_type {};

template <class T>
class Tracked {
public:
    Tracked() = default;
    // Implicit, so that a field is initialised like the plain one it stands for.
    Tracked(const T& value) : value_(value) {}             // NOLINT(google-explicit-constructor)
    Tracked(T&& value) : value_(std::move(value)) {}       // NOLINT(google-explicit-constructor)
    Tracked(const Tracked&) = default;

    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            ChangeCount::Note();
        }
        return *this;
    }
    Tracked& operator=(T&& value) {
        if (!(value_ == value)) {
            value_ = std::move(value);
            ChangeCount::Note();
        }
        return *this;
    }
    template <class U>
    Tracked& operator+=(const U& u) { return *this = T(value_ + u); }
    template <class U>
    Tracked& operator-=(const U& u) { return *this = T(value_ - u); }
    template <class U>
    Tracked& operator*=(const U& u) { return *this = T(value_ * u); }

    operator const T&() const { return value_; }            // NOLINT(google-explicit-constructor)
    const T& value() const { return value_; }
    // A smart pointer hands on to what it points at (`renderer->sharedMaterial->SetColor(...)`); any other
    // class shows its members, read-only.
    decltype(auto) operator->() const requires std::is_class_v<T> {
        if constexpr (requires(const T& t) { t.operator->(); }) return (value_);
        else return &value_;
    }
    decltype(auto) operator*() const requires requires(const T& t) { *t; } { return *value_; }
    explicit operator bool() const requires std::is_class_v<T> && std::constructible_from<bool, const T&> {
        return static_cast<bool>(value_);
    }

    friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }
    friend bool operator==(const Tracked& a, const T& b) { return a.value_ == b; }

    // Arithmetic on the value, so that vector maths (`anchorMax - anchorMin`) reads as on a plain field.
    friend auto operator-(const Tracked& a) { return -a.value_; }
#define MOSAIC_TRACKED_OPERATOR(op)                                                               \
    friend auto operator op(const Tracked& a, const Tracked& b) { return a.value_ op b.value_; } \
    /* The test sits in the template's parameters, not in a requires clause: some compilers (clang 14)  \
       check a clause only after the return type, which recurses through these very operators. */      \
    template <class U, std::enable_if_t<!IsTracked<U>::value, int> = 0>                           \
    friend auto operator op(const Tracked& a, const U& b)->decltype(std::declval<const T&>() op b) { \
        return a.value_ op b;                                                                     \
    }                                                                                             \
    template <class U, std::enable_if_t<!IsTracked<U>::value, int> = 0>                           \
    friend auto operator op(const U& a, const Tracked& b)->decltype(a op std::declval<const T&>()) { \
        return a op b.value_;                                                                     \
    }
    MOSAIC_TRACKED_OPERATOR(+)
    MOSAIC_TRACKED_OPERATOR(-)
    MOSAIC_TRACKED_OPERATOR(*)
    MOSAIC_TRACKED_OPERATOR(/)
#undef MOSAIC_TRACKED_OPERATOR

private:
    T value_{};
};

}  // namespace engine
