/*
 * Checks the random generator against known outputs and pins how many outputs each helper uses.
 * The generator is shared state, so each test seeds it first.
 */
#include "Classes/utility/CRandom.h"

#include <gtest/gtest.h>

#include "Classes/utility/CFuzzyPoint.h"

namespace {
// Outputs of the published MT19937 reference for init_genrand(5489).
constexpr std::uint32_t kReferenceSeed = 5489;
constexpr std::uint32_t kReferenceFirst = 3499211612u;
constexpr std::uint32_t kReferenceSecond = 581869302u;
constexpr std::uint32_t kReferenceTenThousandth = 4123659995u;
constexpr int kTenThousand = 10000;
}  // namespace

TEST(CRandomTest, FollowsTheReferenceSequence) {
    CRandom::initRand(kReferenceSeed);
    EXPECT_EQ(CRandom::next(), kReferenceFirst);
    EXPECT_EQ(CRandom::next(), kReferenceSecond);
    // Two outputs are already used and the loop drops 9997 more, so the next one is the ten
    // thousandth.
    for (int i = 3; i < kTenThousand; ++i) CRandom::next();
    EXPECT_EQ(CRandom::next(), kReferenceTenThousandth);
}

TEST(CRandomTest, DrawsAreBuiltFromOneOutputEach) {
    CRandom::initRand(kReferenceSeed);
    // The remainder picks one of six values: 3499211612 % 6 is 2, so the draw is 3.
    EXPECT_EQ(CRandom::makeRandom(1, 6), 1 + kReferenceFirst % 6);
    // The second output divided by 2^32, about 0.135.
    EXPECT_EQ(CRandom::makeRandom(), static_cast<float>(kReferenceSecond / 4294967296.0));

    // An empty range draws nothing: the next draw still gets the third output.
    CRandom::initRand(kReferenceSeed);
    EXPECT_EQ(CRandom::makeRandom(5, 5), 5u);
    EXPECT_EQ(CRandom::next(), kReferenceFirst);
}

TEST(CRandomTest, AroundStaysInItsRangeAndFuzzyPointDrawsTwice) {
    CRandom::initRand(1);
    for (int i = 0; i < 1000; ++i) {
        const float value = CRandom::makeRandomAround(10, 2);
        EXPECT_GE(value, 8);
        EXPECT_LE(value, 12);
    }
    CRandom::initRand(kReferenceSeed);
    // A spread of 0 returns the point itself but still uses two outputs.
    EXPECT_EQ(fuzzyPoint({3, 4}, 0), glm::vec2(3, 4));
    EXPECT_EQ(CRandom::next(), 3890346734u);  // the reference's third output
}
