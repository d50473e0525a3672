/*
 * Checks who keeps an object alive: the autorelease pool until it drains, a Ref until it is reset,
 * and a WeakRef not at all.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

namespace {

// Counts living instances across all tests, so each test must end with none alive.
struct Counted : engine::Object {
    static inline int alive = 0;
    bool init(bool succeed = true) { return succeed; }
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

TEST(Ref, CreatedObjectLivesUntilThePoolDrainsUnlessRetained) {
    auto* dropped = engine::create<Counted>();
    engine::Ref<Counted> kept = engine::create<Counted>();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(Counted::alive, 2);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(Counted::alive, 1);
    // The pool has given up its reference, leaving the Ref's.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(Counted::alive, 0);
}

// The failed object is freed at once and never waits in the pool.
TEST(Ref, FailedInitGivesNullAndFreesTheObject) {
    EXPECT_EQ(engine::create<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::pending(), 0u);
}

TEST(Ref, WeakRefReadsNullOnceTheObjectIsGone) {
    engine::Ref<Counted> object = engine::create<Counted>();
    engine::WeakRef<Counted> weak(object.get());
    EXPECT_EQ(weak.get(), object.get());
    EXPECT_EQ(weak.lock()->referenceCount(), 3u);  // the pool, the Ref and the lock
    // The pool and the Ref must both let go before the object dies.
    engine::AutoreleasePool::drain();
    object.reset();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
