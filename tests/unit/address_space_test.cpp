// Tests of the script address space: how addresses are handed out, the bounds of
// every access, and a fuzz run of the raw memory commands with random addresses
// and sizes against live blocks whose bytes must stay as they were.
#include "values/address_space.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "quiet_interp.hpp"

namespace {

TEST(AddressSpace, AddressesAreAlignedLowAndNotReused) {
  AddressSpace& space = AddressSpace::get();
  std::set<uint32_t> seen;
  for (int k = 0; k < 200; k++) {
    const uint32_t a = space.allocate(BlockKind::Heap, static_cast<size_t>(1 + k * 7));
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a % 16, 0u);
    EXPECT_GE(a, AddressSpace::kFirst);
    EXPECT_LT(a, AddressSpace::kLimit);
    EXPECT_TRUE(seen.insert(a).second) << "address " << a << " handed out twice";
    ASSERT_TRUE(space.release(a, BlockKind::Heap));
  }
}

TEST(AddressSpace, AccessMustFallInsideOneLiveBlock) {
  AddressSpace& space = AddressSpace::get();
  const uint32_t a = space.allocate(BlockKind::Heap, 10);
  const uint32_t b = space.allocate(BlockKind::Heap, 10);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  std::string out;
  EXPECT_TRUE(space.read(a, 10, out));
  EXPECT_TRUE(space.read(a + 9, 1, out));
  EXPECT_FALSE(space.read(a + 9, 2, out));   // one byte past the end
  EXPECT_FALSE(space.read(a + 10, 1, out));  // just past the end
  EXPECT_FALSE(space.read(a - 1, 1, out));   // just before the start
  EXPECT_FALSE(space.read(a, 0, out));
  EXPECT_FALSE(space.write(a + 5, "123456", 6));
  EXPECT_FALSE(space.read(static_cast<uint64_t>(a) + (1ULL << 32), 1, out));  // wraps to a, refused
  EXPECT_TRUE(space.write(a + 4, "123456", 6));
  EXPECT_TRUE(space.read(a, 10, out));
  EXPECT_EQ(out, std::string("\0\0\0\0" "123456", 10));
  // free takes only the start of a live heap block, once.
  EXPECT_FALSE(space.release(a + 1, BlockKind::Heap));
  EXPECT_FALSE(space.release(a, BlockKind::Struct));
  EXPECT_TRUE(space.release(a, BlockKind::Heap));
  EXPECT_FALSE(space.release(a, BlockKind::Heap));
  EXPECT_FALSE(space.read(a, 1, out));
  EXPECT_TRUE(space.read(b, 1, out));
  EXPECT_TRUE(space.release(b, BlockKind::Heap));
  EXPECT_EQ(space.allocate(BlockKind::Heap, 0), 0u);
  EXPECT_EQ(space.allocate(BlockKind::Heap, AddressSpace::kMaxBlock + 1), 0u);
}

class AddressSpaceScript : public QuietInterpTest {
 protected:
  std::string get(const char* name) {
    Var* v = orvelGetVar(i(), name, -1);
    return v ? v->value() : std::string("<missing>");
  }
  ReturnCode run(const std::string& script) { return eval(script.c_str()); }
};

// A text block follows its variable: the bytes are the current value's, a write is
// seen by every later reader, another holder of the same text keeps its own, and the
// block goes with the variable.
TEST_F(AddressSpaceScript, TextBlockFollowsItsVariable) {
  ASSERT_EQ(run("set t abcdef; set copy $t; set a [strptr t]"), ORVEL_OK);
  const uint64_t a = std::stoull(get("a"));
  AddressSpace& space = AddressSpace::get();
  ASSERT_TRUE(space.write(a + 1, "XY", 2));
  EXPECT_EQ(get("t"), "aXYdef");
  EXPECT_EQ(get("copy"), "abcdef");
  EXPECT_FALSE(space.write(a + 5, "XY", 2));  // past the value's end
  ASSERT_EQ(run("append t 123456"), ORVEL_OK);  // the text grows (and may move)
  EXPECT_TRUE(space.write(a + 10, "Q", 1));
  EXPECT_EQ(get("t"), "aXYdef1234Q6");
  ASSERT_EQ(run("set b [strptr t]"), ORVEL_OK);
  EXPECT_EQ(get("b"), get("a"));  // one address for the variable's whole life
  std::string out;
  EXPECT_FALSE(space.read(a, 1000, out));  // a refused access keeps nothing of t
  ASSERT_EQ(run("unset t"), ORVEL_OK);
  EXPECT_FALSE(space.read(a, 1, out));
}

// A block of the fuzz run: where it is, how many bytes it has, and how to read them.
struct Known {
  uint64_t start;
  size_t size;
};

std::string bytes_of(const Known& k) {
  std::string out;
  EXPECT_TRUE(AddressSpace::get().read(k.start, k.size, out));
  return out;
}

bool inside_one(const std::vector<Known>& blocks, uint64_t a, uint64_t n) {
  for (const Known& k : blocks)
    if (a >= k.start && n > 0 && a + n <= k.start + k.size) return true;
  return false;
}

// Random addresses and sizes for every raw command: nothing crashes, a refused access
// gives code 1 with a message, and the live blocks' bytes change only through an
// access that lies inside them.
TEST_F(AddressSpaceScript, FuzzRawCommands) {
  ASSERT_EQ(run("set m [malloc 32]; struct create s {a 4 b 8}; set t {hello world}; set ta [strptr t];"
                "set dead [malloc 16]; free $dead; memset $m Q 32"),
            ORVEL_OK);
  const uint64_t m = std::stoull(get("m"));
  const uint64_t s = std::stoull(get("s"));
  const uint64_t ta = std::stoull(get("ta"));
  const uint64_t dead = std::stoull(get("dead"));
  const std::vector<Known> blocks = {{m, 33}, {s, 12}, {ta, 11}};
  std::vector<std::string> before;
  for (const Known& k : blocks) before.push_back(bytes_of(k));

  std::mt19937 rng(20261215);
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  auto count = [&]() -> int64_t {
    switch (pick(4)) {
      case 0:
        return -static_cast<int64_t>(pick(50));
      case 1:
        return pick(64);
      default:
        return 1 + pick(8);
    }
  };
  // Addresses for a count n: ranges that end within two bytes of a live block's end or
  // start within two bytes of its start, inside the freed block, anywhere, negative.
  auto address = [&](int64_t n) -> int64_t {
    const Known& k = blocks[pick(3)];
    const int64_t delta = static_cast<int64_t>(pick(5)) - 2;
    switch (pick(6)) {
      case 0:
      case 1:
        return static_cast<int64_t>(k.start + k.size) - n + delta;
      case 2:
        return static_cast<int64_t>(k.start) + delta;
      case 3:
        return static_cast<int64_t>(dead + pick(17));
      case 4:
        return static_cast<int64_t>(rng());
      default:
        return -static_cast<int64_t>(pick(100000));
    }
  };

  int refused = 0;
  for (int round = 0; round < 3000; round++) {
    const int64_t n = count();
    const int64_t a = address(n);
    const std::string as = std::to_string(a), ns = std::to_string(n);
    std::string script;
    bool may_write = false;
    // The range the command touches, when its words make it touch one.
    uint64_t lo = static_cast<uint64_t>(a), len = n > 0 ? static_cast<uint64_t>(n) : 0;
    switch (pick(9)) {
      case 0:
        script = "memcpy " + as + " " + std::to_string(m) + " " + ns;
        may_write = true;
        break;
      case 1:  // a bad source: the destination is live and must not change
        script = "memcpy " + std::to_string(m) + " " + as + " " + ns;
        may_write = inside_one(blocks, lo, len) && len <= 33;
        break;
      case 2:
        script = "memset " + as + " Z " + ns;
        may_write = true;
        break;
      case 3:
        script = "ofaddressb " + as;
        len = 1;
        break;
      case 4:
        script = "ofaddress " + as;
        len = 0;  // only a record address given by addressof is accepted
        break;
      case 5:
        script = "free " + as;
        len = 0;  // no live block of the run starts a heap block but m, which is never picked exactly
        if (static_cast<uint64_t>(a) == m) continue;
        break;
      case 6:
        script = "dumpmem " + as + " " + ns;
        len = (static_cast<uint64_t>(n < 0 ? -n : n) + 7) / 8 * 8;
        // A count of 0 reads nothing; a dump that succeeds would only print.
        if (len == 0 || (a > 0 && inside_one(blocks, lo, len))) continue;
        break;
      case 7:
        script = "struct copy s " + as;
        len = 12;
        may_write = inside_one(blocks, lo, len);
        break;
      default:
        script = "binary memcpy bv " + as + " " + ns;
        break;
    }
    const bool inside = a > 0 && inside_one(blocks, lo, len);
    const bool dest_ok = inside || !may_write;
    run("set ::errorMsg {}");
    const ReturnCode rc = run(script);
    if (!inside && len > 0 && a > 0) {
      EXPECT_EQ(rc, ORVEL_ERROR) << script;
      EXPECT_FALSE(get("errorMsg").empty()) << script;
      refused++;
    }
    if (script.rfind("ofaddress ", 0) == 0 || script.rfind("free ", 0) == 0) {
      EXPECT_EQ(rc, ORVEL_ERROR) << script;
    }
    for (size_t k = 0; k < blocks.size(); k++) {
      const std::string now = bytes_of(blocks[k]);
      if (now == before[k]) continue;
      EXPECT_TRUE(may_write && dest_ok) << script << " changed block " << k;
      before[k] = now;
    }
  }
  EXPECT_GT(refused, 500);  // the run did exercise refusals
  EXPECT_EQ(get("t").size(), 11u);
}

// setb stores at most the bytes its target has: a number wider than the source's
// text is refused and the text keeps its length and bytes.
TEST_F(AddressSpaceScript, SetbNeverWritesPastItsTarget) {
  struct Row {
    const char* text;
    const char* length;
    ReturnCode rc;
    std::string after;
  };
  const Row rows[] = {
      {"7", "4", ORVEL_OK, std::string("\x07", 1)},
      {"300", "4", ORVEL_OK, std::string("\x2c\x01" "0", 3)},
      {"70000", "4", ORVEL_OK, std::string("\x70\x11\x01\x00" "0", 5)},
      {"70000", "2", ORVEL_OK, std::string("\x70\x11" "000", 5)},
      {"65536", "8", ORVEL_OK, std::string("\x00\x00\x01\x00" "6", 5)},
      {"4294967296", "8", ORVEL_OK, std::string("\0\0\0\0\x01\0\0\0" "96", 10)},
  };
  int n = 0;
  for (const Row& r : rows) {
    const std::string var = "v" + std::to_string(n), ptr = "p" + std::to_string(n++);
    ASSERT_EQ(run("set " + var + " " + r.text), ORVEL_OK);
    EXPECT_EQ(run(std::string("setb ") + ptr + " " + var + " " + r.length), r.rc) << r.text;
    EXPECT_EQ(get(var.c_str()), r.after) << r.text << " " << r.length;
  }
  // Width 4 into a one-byte text, through a pointer made by setb: refused, unchanged.
  ASSERT_EQ(run("set w 5; setb wp w; setb wp 100000 4 -value"), ORVEL_ERROR);
  EXPECT_EQ(get("w"), std::string("\x05", 1));
}

}  // namespace
