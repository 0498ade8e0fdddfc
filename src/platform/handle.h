#pragma once

#include <memory>

namespace engine {

class DisplayObject;
bool isAlive(const DisplayObject* object);

// A reference to a display object that knows when the object is gone: destroyed by its
// timeline or by code, or freed. It never keeps the object alive.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* object) { reset(object); }
    Handle(const std::shared_ptr<T>& object) : ref_(object) {}

    void reset(T* object) {
        if (object) {
            ref_ = std::static_pointer_cast<T>(object->shared_from_this());
        } else {
            ref_.reset();
        }
    }
    T* get() const {
        auto locked = ref_.lock();
        if (!locked || !isAlive(locked.get())) {
            return nullptr;
        }
        return locked.get();
    }
    // Keeps the object in memory for the caller's scope (it may still be destroyed).
    std::shared_ptr<T> lock() const {
        auto locked = ref_.lock();
        return (locked && isAlive(locked.get())) ? locked : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool sameAs(const T* other) const { return get() == other; }

private:
    std::weak_ptr<T> ref_;
};

} // namespace engine
