#include "engine/core/Ref.h"

#include <cassert>

namespace engine {

namespace {
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

void Object::release() {
    assert(mReferenceCount > 0);
    if (--mReferenceCount == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Object* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others: take the list first.
    while (!pool().empty()) {
        std::vector<Object*> objects;
        objects.swap(pool());
        for (auto* object : objects) object->release();
    }
}

std::size_t AutoreleasePool::pending() { return pool().size(); }

}  // namespace engine
