#pragma once

#include <cstdint>

// The game's random numbers: one MT19937 generator for the whole process, seeded once at start-up.
class CRandom {
public:
    // Seeds the generator (and the C library's 48-bit one) with the current second.
    static void initRand();
    // Seeds both with a given value; tests and the developers' driver use it for repeatable runs.
    static void initRand(std::uint32_t seed);

    // The next 32-bit output of the generator.
    static std::uint32_t next();
    // A float in [0, 1): the next output divided by 2^32 in double precision, then rounded to float
    // (so the very largest outputs give exactly 1.0).
    static float makeRandom();
    // An integer from a to b inclusive (a <= b); a = b draws nothing.
    static unsigned int makeRandom(unsigned int a, unsigned int b);
    // Uniform in [centre - radius, centre + radius).
    static float makeRandomAround(float centre, float radius);
};
