#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Base of every engine object that is shared: counted references, with an autorelease pool that
// drops the creator's reference at the end of the current frame unless someone retained it.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (mWeakAnchor) *mWeakAnchor = nullptr;
    }

    void retain() { ++mReferenceCount; }
    void release();
    Object* autorelease();
    std::uint32_t referenceCount() const { return mReferenceCount; }

    // Shared with every WeakRef to this object; emptied when the object is destroyed.
    const std::shared_ptr<Object*>& weakAnchor() {
        if (!mWeakAnchor) mWeakAnchor = std::make_shared<Object*>(this);
        return mWeakAnchor;
    }

private:
    std::uint32_t mReferenceCount = 1;
    std::shared_ptr<Object*> mWeakAnchor;
};

// Objects handed to the pool since the last drain; the director drains it once per frame.
class AutoreleasePool {
public:
    static void add(Object* object);
    static void drain();
    static std::size_t pending();
};

// An owning, counted pointer to an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object) {
        if (mObject) mObject->retain();
    }
    Ref(const Ref& other) : Ref(other.mObject) {}
    Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    void reset() {
        if (auto* object = std::exchange(mObject, nullptr)) object->release();
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    operator T*() const { return mObject; }

private:
    T* mObject = nullptr;
};

// A pointer that does not keep its object alive and reads null once the object is gone: for callbacks that
// may outlive what they act on.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) {
        if (object) mAnchor = object->weakAnchor();
    }
    T* get() const { return mAnchor && *mAnchor ? static_cast<T*>(*mAnchor) : nullptr; }
    // A counted pointer for the length of a call, or null.
    Ref<T> lock() const { return Ref<T>(get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Object*> mAnchor;
};

// The one way objects are made: construct, initialise, and hand to the autorelease pool.
// Answers null when init() fails. T::init may take arguments.
template <class T, class... Arguments>
T* create(Arguments&&... arguments) {
    auto* object = new T();
    if (!object->init(std::forward<Arguments>(arguments)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
