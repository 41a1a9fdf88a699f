#pragma once
// Handles to scene objects and components. A handle reads empty once the thing it refers to
// has been freed (at the end of the frame in which it was destroyed), so "does it still
// exist" is a test and never a dangling pointer.
#include <memory>

namespace engine {

// Every object and component owns one of these; handles watch it.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new thing with its own life
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<const void> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {  // NOLINT: a plain pointer converts to a handle
        if (p) life_ = p->lifeToken().watch();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
