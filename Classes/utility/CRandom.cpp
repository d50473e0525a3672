/*
 * Draws every random value from one shared generator, so each draw shifts all later ones and a run
 * repeats only with the same seed and the same order of calls.
 */
#include "Classes/utility/CRandom.h"

#include <cstdlib>
#include <random>

#include "Classes/utility/CDate.h"

namespace {
constexpr double kOutputRange = 4294967296.0;  // 2^32

std::mt19937& generator() {
    static std::mt19937 instance;
    return instance;
}
}  // namespace

void CRandom::initRand() { initRand(static_cast<std::uint32_t>(CDate::secondFrom1970())); }

void CRandom::initRand(std::uint32_t seed) {
    generator().seed(seed);
    srand48(static_cast<long>(seed));
}

std::uint32_t CRandom::next() { return static_cast<std::uint32_t>(generator()()); }

float CRandom::makeRandom() { return static_cast<float>(static_cast<double>(next()) * (1.0 / kOutputRange)); }

unsigned int CRandom::makeRandom(unsigned int a, unsigned int b) {
    if (a == b) return a;
    // For 3 to 6 the remainder by 4 is 0 to 3, which gives 3 to 6.
    return a + next() % (b - a + 1);
}

float CRandom::makeRandomAround(float centre, float radius) { return centre - radius + 2 * radius * makeRandom(); }
