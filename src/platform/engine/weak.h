#pragma once

#include <memory>

// A pointer to a GameObject or Component that reads as null once its target is
// destroyed, the way a destroyed engine object compares equal to null. Use it for
// references that can outlive their target (across scene loads).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr_(target), alive_(target ? target->AliveToken() : nullptr) {}  // NOLINT: implicit by design
    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return get() == other.get(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> alive_;
};
