// Random numbers: the Mersenne Twister and its range helper, random texts, the C
// runtime generator, and the commands rnd, rndseq, randomstr and srand.
#include "numeric/random.hpp"

#include <chrono>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "core/interp.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"

// std::mt19937 is MT19937 with the standard initialisation, twist and tempering.
static std::mt19937 g_twister;
// Set by mt_seed; until then the first mt_next seeds the twister from the clock, so an explicit
// seed given before any draw fixes the whole sequence.
static bool g_twister_seeded = false;
// The value rndseq returned last; it starts at 0, so the first rndseq also tries to avoid 0.
static int32_t g_previous_sequence_value = 0;
static uint32_t g_runtime_state = 1;

void mt_seed(uint32_t seed) {
  g_twister.seed(seed);
  g_twister_seeded = true;
}

// Only the minute, second and millisecond within the hour are used: at 2 min 3 s 4 ms the seed is
// 3*4*5*60 = 3600.
void mt_seed_from_clock() {
  using namespace std::chrono;
  uint64_t ms = static_cast<uint64_t>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  uint32_t millisecond = static_cast<uint32_t>(ms % 1000);
  uint32_t second = static_cast<uint32_t>(ms / 1000 % 60);
  uint32_t minute = static_cast<uint32_t>(ms / 60000 % 60);
  mt_seed((minute + 1) * (second + 1) * (millisecond + 1) * 60u);
}

uint32_t mt_next() {
  if (!g_twister_seeded) mt_seed_from_clock();
  return static_cast<uint32_t>(g_twister());
}

// The bounds may come in either order and both are included; the draw is reduced modulo the span,
// so it is slightly uneven when the span does not divide 2^32.
int32_t random_range(int32_t lo, int32_t hi) {
  if (lo == hi) return lo;
  if (lo > hi) std::swap(lo, hi);
  uint32_t y = mt_next();
  uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
  // The span plus one wraps to 0 only for the full range, INT32_MIN to INT32_MAX, which then
  // always yields 0 rather than dividing by zero.
  if (span + 1u == 0) return 0;
  return static_cast<int32_t>(y % (span + 1u) + static_cast<uint32_t>(lo));
}

static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

static char pick(const char* set, int32_t last) { return set[random_range(0, last)]; }

static const char kUpperHex[] = "0123456789ABCDEF";
static const char kLowerHex[] = "0123456789abcdef";
static const char kNameChars[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:#.-:#.-:#";
static const char kUnambiguous[] = "abcdefghijkmnopqrstuvwxyzACDEFGHIJKLMNPRSTUVWXYZ0123456789";
static const char kBase36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One character of a kind; 0 only for kind 5, where it ends the text.
static char random_char(int32_t kind) {
  // Kind 4, negative kinds and kinds above 16 all fall to the default: a digit, upper or lower
  // letter with equal odds.
  switch (kind) {
    case 0: {
      char c = static_cast<char>(random_range('A', 'Z'));
      return random_range(0, 1) == 1 ? lower(c) : c;
    }
    case 1:
      return static_cast<char>(random_range('a', 'z'));
    case 2:
      return static_cast<char>(random_range('A', 'Z'));
    case 3:
      return static_cast<char>(random_range('0', '9'));
    case 5:
      // A 0 drawn here ends the text early in random_text, about once in 256 characters.
      return static_cast<char>(random_range(0, 255));
    case 6:
      return pick(kUpperHex, 15);
    case 7:
      return static_cast<char>(random_range('0', '1'));
    case 8:
      // The inner draw gives '0' or '1' as the upper bound, so the result is '0' about three times
      // in four.
      return static_cast<char>(random_range('0', random_range('0', '1')));
    case 9:
      // The mirror of kind 8: the bounds are swapped when the inner draw is '0', so '1' comes
      // about three times in four.
      return static_cast<char>(random_range('1', random_range('0', '1')));
    case 10:
      return pick(kLowerHex, 15);
    case 11: {
      char c;
      do {
        // Printable characters from '!' to '~', with the backquote drawn again.
        c = static_cast<char>(random_range(33, 126));
      } while (c == '`');
      return c;
    }
    case 12: {
      char c = pick(kUpperHex, 15);
      return random_range(0, 1) == 1 ? upper(c) : lower(c);
    }
    case 13:
      return static_cast<char>(random_range('0', '7'));
    case 14:
      // 73 is the index of the set's last character, so each entry, repeated punctuation included,
      // can be picked.
      return pick(kNameChars, 73);
    case 15:
      return pick(kUnambiguous, 57);
    case 16:
      return pick(kBase36, 35);
    default: {
      int32_t k = random_range(0, 2);
      if (k == 2) return static_cast<char>(random_range('0', '9'));
      char c = static_cast<char>(random_range('A', 'Z'));
      return k == 1 ? lower(c) : c;
    }
  }
}

std::string random_text(int32_t length, int32_t kind) {
  std::string out;
  if (length < 1) return out;
  out.reserve(static_cast<size_t>(length));
  for (int32_t k = 0; k < length; k++) {
    char c = random_char(kind);
    // The terminating 0 is not stored, so the text may be shorter than asked.
    if (kind == 5 && c == 0) break;
    out += c;
  }
  return out;
}

void runtime_srand(uint32_t seed) { g_runtime_state = seed; }

int32_t runtime_rand() {
  // Each call steps the 32-bit state and returns its bits 16 to 30, so the result is always within
  // 0 to 32767.
  g_runtime_state = g_runtime_state * 214013u + 2531011u;
  return static_cast<int32_t>((g_runtime_state >> 16) & 0x7fff);
}

void seed_runtime_generator(uint32_t seed) {
  // A zero seed, including srand with no word, is replaced by one derived from the tick count and
  // the current millisecond.
  if (seed == 0)
    seed = static_cast<uint32_t>(plat::tick_ms()) * static_cast<uint32_t>(plat::utc_millisecond());
  runtime_srand(seed);
}

// The absolute value of a 32-bit number as the processor forms it (INT32_MIN stays).
static int32_t abs32(int32_t v) {
  return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

// rnd lo hi
static ReturnCode orvelCommandRnd(Interp* i, int, char** argv, void*) {
  // Negative bounds are made positive before drawing; INT32_MIN stays negative.
  int32_t lo = abs32(read_int32_decimal(argv[1]));
  int32_t hi = abs32(read_int32_decimal(argv[2]));
  orvel_set_result_int(i, random_range(lo, hi));
  return ORVEL_OK;
}

// rndseq lo hi
static ReturnCode orvelCommandRndSeq(Interp* i, int, char** argv, void*) {
  int32_t lo = read_int32_decimal(argv[1]);
  int32_t hi = read_int32_decimal(argv[2]);
  // A negative bound becomes INT32_MAX, so rndseq -1 5 draws from 5 to INT32_MAX.
  if (lo < 0) lo = 2147483647;
  if (hi < 0) hi = 2147483647;
  int32_t v = random_range(lo, hi);
  // Up to 1000 redraws avoid repeating the previous result; with lo equal to hi the same value is
  // returned anyway.
  for (int retry = 0; retry < 1000 && v == g_previous_sequence_value; retry++) v = random_range(lo, hi);
  g_previous_sequence_value = v;
  orvel_set_result_int(i, v);
  return ORVEL_OK;
}

// randomstr length ?kind? ?-var name? ?-nocomplain?
static ReturnCode orvelCommandRandomStr(Interp* i, int argc, char** argv, void*) {
  bool check_exists = true;
  const char* target = nullptr;
  for (int k = 2; k < argc; k++) {
    if (std::strcmp(argv[k], "-nocomplain") == 0)
      check_exists = false;
    else if (std::strcmp(argv[k], "-var") == 0 && k + 1 < argc)
      target = argv[k + 1];
  }
  // The kind is read from the third word even when that word is an option.
  int32_t length = read_int32_decimal(argv[1]);
  int32_t kind = argc >= 3 ? read_int32_decimal(argv[2]) : 0;
  if (kind > 16) kind = 16;
  std::string text;
  try {
    text = random_text(length, kind);
  } catch (const std::bad_alloc&) {
    return ORVEL_ERROR;
  }
  if (!target) {
    orvel_set_result(i, text);
    return ORVEL_OK;
  }
  // Unless -nocomplain is given, an existing variable is never overwritten.
  if (check_exists && orvelGetVar(i, target, -1)) {
    orvelReport(i, "%s: Variable '%s' exists\n", argv[0], target);
    return ORVEL_ERROR;
  }
  if (set_var(i, target, text.c_str()) != 0) {
    orvelReport(i, "%s: Failed to set '%s'\n", argv[0], target);
    orvel_set_result(i, "0");
    return ORVEL_ERROR;
  }
  orvel_set_result(i, "1");
  return ORVEL_OK;
}

// srand ?seed?
static ReturnCode orvelCommandSrand(Interp*, int argc, char** argv, void*) {
  // A negative seed wraps to a large unsigned value.
  uint32_t seed = argc >= 2 ? static_cast<uint32_t>(read_int32_decimal(argv[1])) : 0;
  seed_runtime_generator(seed);
  return ORVEL_OK;
}

// The numbers are the least and greatest word counts, 0 for no upper limit; srand sets neither.
constexpr CommandSpec kRandomCommands[] = {
    {"randomstr", orvelCommandRandomStr, 2, 0},
    {"rnd", orvelCommandRnd, 3, 3},
    {"rndseq", orvelCommandRndSeq, 3, 3},
    {"srand", orvelCommandSrand},
};

void register_random_commands(Interp* i) {
  orvel_register_table(i, kRandomCommands, std::size(kRandomCommands));
}
