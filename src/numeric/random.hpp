// The two random generators: the Mersenne Twister with its range helper and random
// texts, and the C runtime's generator that the programs and srand seed.
#pragma once

#include <cstdint>
#include <string>

// ---- Mersenne Twister (MT19937), process-wide ----
// Standard initialisation; marks the generator seeded.
void mt_seed(uint32_t seed);
// Seeds from the UTC clock: (minute + 1) * (second + 1) * (millisecond + 1) * 60.
void mt_seed_from_clock();
// The next raw 32-bit output; seeds from the clock first when never seeded.
uint32_t mt_next();
// Uniform-ish integer in [lo, hi] (the bounds in either order): lo when they are
// equal (nothing drawn), 0 for the full 32-bit range, else the draw modulo the span.
int32_t random_range(int32_t lo, int32_t hi);
// `length` characters of the given kind (0-16, see randomstr); kind 5 stops early at
// a drawn 0. A length below 1 gives the empty text.
std::string random_text(int32_t length, int32_t kind);

// ---- The C runtime generator (the 32-bit Windows runtime's linear congruential) ----
void runtime_srand(uint32_t seed);
// 0..32767.
int32_t runtime_rand();
// Seed 0 means a seed from the clock: tick count (ms) times the UTC millisecond field.
void seed_runtime_generator(uint32_t seed);
