/*
 * Keeps one generator, seeded on first use, behind every draw.
 */
#include "platform/ProgramRandom.h"

std::mt19937& ProgramRandom() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    // The distribution includes its upper end: bound 6 gives 0 to 5.
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(ProgramRandom());
}

void SeedProgramRandomForTests(std::uint32_t seed) {
    ProgramRandom().seed(seed);
}
