#pragma once

#include <utility>

// Holds one reference to an interface and gives it back when it goes.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }

    // Adopts a reference the caller already owns.
    static ComPtr adopt(Interface* pointer) {
        ComPtr held;
        held.pointer_ = pointer;
        return held;
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For a call that hands out a new reference: void** where it writes the interface.
    void** out() {
        reset();
        return reinterpret_cast<void**>(&pointer_);
    }
    // For a call that hands out a new reference as the interface type itself.
    Interface** address() {
        reset();
        return &pointer_;
    }
    void reset() {
        if (pointer_) std::exchange(pointer_, nullptr)->Release();
    }

private:
    Interface* pointer_ = nullptr;
};
