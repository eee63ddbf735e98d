// Weak references to nodes and components: a reference to something destroyed reads as empty, never dangles.
#pragma once
#include <memory>

namespace engine {

// Everything that can be referred to weakly owns one of these; destroying it expires every reference.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}             // a copy is a new object with its own life
    Lifetime& operator=(const Lifetime&) { return *this; }
    void End() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<char> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), watch_(target ? target->lifetime().watch() : std::weak_ptr<char>()) {}
    T* get() const { return watch_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace engine
