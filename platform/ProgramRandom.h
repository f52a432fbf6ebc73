#pragma once

#include <cstdint>
#include <random>

// The one program-wide uniform generator: card positions and colours, label backgrounds and
// fill grain all draw from it. Nothing in the program reseeds it; only tests do, through
// SeedProgramRandomForTests, so that their expected pixels and positions are repeatable.
std::mt19937& ProgramRandom();

// A uniform integer in [0, bound) (bound > 0), in the manner of rand() % bound.
std::uint32_t RandomBelow(std::uint32_t bound);

void SeedProgramRandomForTests(std::uint32_t seed);
