// Tests of hash_table: bucket placement, chain order, growth, removal, walks and reports.
//
// Expected buckets and orders were worked out apart from this code: the bucket of a
// key is (fold of the 32 hex digits of its MD5 digest, h = (h << 1) ^ digit) modulo
// the bucket count, computed with a separate script from the digests.
#include "support/hash_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Collects a report as text; colour changes show as <N> and <r>, every pointer as 0xabc.
struct Capture {
  std::string text;
  int key_calls = 0;
  int escape_at = -1;  // poll_key call number (1-based) that returns Escape

  hash_table_output output() {
    hash_table_output out;
    out.write = [this](std::string_view s) { text.append(s); };
    out.set_colour = [this](int a) { text += "<" + std::to_string(a) + ">"; };
    out.restore_colour = [this] { text += "<r>"; };
    out.poll_key = [this] { return ++key_calls == escape_at ? 27 : -1; };
    out.address = [](const void*) -> uint32_t { return 0xabc; };
    return out;
  }
};

std::vector<std::string> walk(const hash_table& t) {
  std::vector<std::string> order;
  t.for_each([&](const hash_table::node& n) { order.push_back(n.key); });
  return order;
}

std::string key_n(int i) { return "k" + std::to_string(i); }

const std::string kRule(70, '-');

TEST(HashTable, HashValuesAndBuckets) {
  struct Row {
    const char* key;
    uint32_t hash;
    uint32_t of250;
    uint32_t of100;
  };
  const Row rows[] = {
      {"1", 4098108720u, 220, 20},
      {"a", 276387269u, 19, 69},
      {"January", 291201799u, 49, 99},
      {"", 3728067171u, 171, 71},
      {"hello", 1544993116u, 116, 16},
      {"Dec", 3962609702u, 202, 2},
  };
  hash_table t250;
  hash_table t100(100);
  for (const auto& r : rows) {
    EXPECT_EQ(hash_table::hash_value(r.key), r.hash) << r.key;
    EXPECT_EQ(t250.bucket_of(r.key), r.of250) << r.key;
    EXPECT_EQ(t100.bucket_of(r.key), r.of100) << r.key;
  }
}

// Hashes of recent keys are remembered; a remembered hash must always be the hash of
// exactly that key, whatever other keys came through in between.
TEST(HashTable, HashValuesStayExactWhileOtherKeysPassThrough) {
  struct Row {
    std::string key;
    uint32_t hash;
  };
  const std::vector<Row> rows = {
      {"a", 276387269u},
      {"k1", 2004654917u},
      {"k12", 3514137674u},
      {"k123", 865925589u},
      {"K1", 510306681u},
      {"", 3728067171u},
      {"k12345", 1446516629u},
      {std::string(30, 'x'), 3944053245u},
      {std::string(31, 'y'), 1149822428u},
      {"the quick brown fox jumps over the lazy dog", 62349663u},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& r : rows) EXPECT_EQ(hash_table::hash_value(r.key), r.hash) << r.key << " round " << round;
    // Enough other keys to take every remembered place more than once.
    for (int k = 0; k < 2000; ++k) hash_table::hash_value(key_n(k * 7 + round));
  }
  // A key read as a C text is remembered as such.
  EXPECT_EQ(hash_table::hash_value(std::string_view("k12\0x", 5)), 3514137674u);
  EXPECT_EQ(hash_table::hash_value("k12"), 3514137674u);
}

TEST(HashTable, ConstructionSizes) {
  struct Row {
    int32_t requested;
    int32_t size;
  };
  for (const Row& r : {Row{0, 250}, Row{-5, 250}, Row{1, 1}, Row{50, 50}, Row{250, 250}}) {
    hash_table t(r.requested);
    EXPECT_EQ(t.size(), r.size) << r.requested;
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.used_buckets(), 0);
    EXPECT_EQ(t.max_depth(), 0);
    EXPECT_EQ(t.growth_step(), 100);
    EXPECT_DOUBLE_EQ(t.growth_threshold(), 2.5);
    EXPECT_TRUE(t.ignore_case());
    EXPECT_FALSE(t.is_binary());
    EXPECT_GT(t.node_size(), 0);
  }
  EXPECT_EQ(hash_table().size(), 250);
  EXPECT_TRUE(hash_table(10, true).is_binary());
}

// A small table is walked by bucket index, not by insertion order; with one entry
// per bucket max_depth stays 0.
TEST(HashTable, IterationOrderOfSmallTable) {
  hash_table t;
  for (const char* k : {"Jan", "Feb", "Mar", "Apr", "May", "1", "a", "January"}) {
    ASSERT_TRUE(t.set(k, k));
  }
  // Buckets: a 19, January 49, Feb 58, Mar 74, May 138, Jan 166, 1 220, Apr 234.
  const std::vector<std::string> expected = {"a", "January", "Feb", "Mar",
                                             "May", "Jan", "1", "Apr"};
  EXPECT_EQ(walk(t), expected);
  std::vector<std::string> keys, values;
  EXPECT_EQ(t.keys_and_values(keys, values), 8);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(values[1], "January");
  EXPECT_EQ(t.count(), 8);
  EXPECT_EQ(t.used_buckets(), 8);
  EXPECT_EQ(t.max_depth(), 0);
}

// k141, k787 and k906 all land in bucket 0 of 250: the first stays first, the
// later ones follow newest first.
TEST(HashTable, ChainOrderInOneBucket) {
  hash_table t;
  for (const char* k : {"k141", "k787", "k906"}) ASSERT_EQ(t.bucket_of(k), 0u) << k;
  t.set("k141", "A");
  t.set("k787", "B");
  t.set("k906", "C");
  EXPECT_EQ(walk(t), (std::vector<std::string>{"k141", "k906", "k787"}));
  EXPECT_EQ(t.buckets()[0]->chain_count, 3);
  EXPECT_EQ(t.used_buckets(), 1);
  EXPECT_EQ(t.total_nodes(), 3);
  EXPECT_EQ(t.max_depth(), 3);

  // Re-setting keeps the place and every count.
  EXPECT_TRUE(t.set("k787", "B2"));
  EXPECT_EQ(walk(t), (std::vector<std::string>{"k141", "k906", "k787"}));
  EXPECT_EQ(t.count(), 3);
  EXPECT_EQ(t.total_nodes(), 3);
  EXPECT_EQ(t.max_depth(), 3);
  const std::string* v = nullptr;
  ASSERT_TRUE(t.get("k787", &v));
  EXPECT_EQ(*v, "B2");
  EXPECT_EQ(v, &t.find("k787")->value);  // the stored text, not a copy
}

TEST(HashTable, SingleBucketTableNeverGrows) {
  hash_table t(1);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(t.set(key_n(i), "v"));
  EXPECT_EQ(t.size(), 1);
  EXPECT_EQ(t.count(), 300);
  EXPECT_EQ(t.max_depth(), 300);
  const std::vector<std::string> order = walk(t);
  ASSERT_EQ(order.size(), 300u);
  EXPECT_EQ(order[0], "k0");
  EXPECT_EQ(order[1], "k299");
  EXPECT_EQ(order[299], "k1");
}

TEST(HashTable, AbsentAndEmptyValues) {
  hash_table t(1);
  // Opening an empty bucket with no value stores an absent value.
  ASSERT_TRUE(t.set("first", std::nullopt));
  const std::string sentinel = "sentinel";
  const std::string* v = &sentinel;
  EXPECT_TRUE(t.get("first", &v));
  EXPECT_EQ(v, nullptr);
  // A later key of the same bucket with no value gets an empty text.
  ASSERT_TRUE(t.set("second", std::nullopt));
  ASSERT_TRUE(t.get("second", &v));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, "");
  std::vector<std::string> keys, values;
  EXPECT_EQ(t.keys(keys), 1);
  EXPECT_EQ(keys, std::vector<std::string>{"second"});
  EXPECT_EQ(t.values(values), 1);
  // Replacing with no value makes the absent value an empty text.
  ASSERT_TRUE(t.set("first", std::nullopt));
  ASSERT_TRUE(t.get("first", &v));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, "");
  // Not found: false, and the out value is cleared.
  v = &sentinel;
  EXPECT_FALSE(t.get("third", &v));
  EXPECT_EQ(v, nullptr);
}

TEST(HashTable, KeysEndAtNul) {
  hash_table t;
  ASSERT_TRUE(t.set(std::string_view("ab\0cd", 5), "v"));
  EXPECT_TRUE(t.get("ab"));
  EXPECT_EQ(t.bucket_of(std::string_view("ab\0zz", 5)), t.bucket_of("ab"));
  EXPECT_EQ(walk(t), std::vector<std::string>{"ab"});
}

// Keys that differ only in letter case are distinct entries, even when they share
// a bucket: cn and cN both land in bucket 99 of 250.
TEST(HashTable, LookupAndRemovalAreExact) {
  hash_table t;
  ASSERT_EQ(t.bucket_of("cn"), 99u);
  ASSERT_EQ(t.bucket_of("cN"), 99u);
  ASSERT_TRUE(t.set("cN", "upper"));
  EXPECT_FALSE(t.get("cn"));
  EXPECT_EQ(t.find("cn"), nullptr);
  EXPECT_FALSE(t.remove("cn"));
  EXPECT_EQ(t.count(), 1);

  ASSERT_TRUE(t.set("cn", "lower"));
  EXPECT_EQ(t.count(), 2);
  const std::string* v = nullptr;
  ASSERT_TRUE(t.get("cn", &v));
  EXPECT_EQ(*v, "lower");
  ASSERT_TRUE(t.get("cN", &v));
  EXPECT_EQ(*v, "upper");

  EXPECT_TRUE(t.remove("cn"));
  ASSERT_TRUE(t.get("cN", &v));
  EXPECT_EQ(*v, "upper");
  EXPECT_FALSE(t.get("cn"));
  EXPECT_EQ(t.count(), 1);
}

TEST(HashTable, ExactInSingleBucketToo) {
  hash_table t(1);
  t.set("AB", "1");
  t.set("Ab", "2");
  t.set("ab", "3");
  const std::string* v = nullptr;
  for (const auto& [key, value] : {std::pair{"AB", "1"}, {"Ab", "2"}, {"ab", "3"}}) {
    ASSERT_TRUE(t.get(key, &v)) << key;
    EXPECT_EQ(*v, value) << key;
  }
  EXPECT_FALSE(t.get("aB"));
  EXPECT_TRUE(t.remove("Ab"));
  EXPECT_EQ(walk(t), (std::vector<std::string>{"AB", "ab"}));
}

// The case-insensitive lookups take the first match in iteration order, wherever
// its bucket is.
TEST(HashTable, CaseInsensitiveLookupOnRequest) {
  hash_table t;
  t.set("January", "1");  // bucket 49
  t.set("a", "x");        // bucket 19
  ASSERT_NE(t.find_nocase("JANUARY"), nullptr);
  EXPECT_EQ(t.find_nocase("JANUARY")->key, "January");
  EXPECT_EQ(t.find_nocase("Februar"), nullptr);
  EXPECT_EQ(t.find("JANUARY"), nullptr);

  const std::string* v = nullptr;
  EXPECT_TRUE(t.find_key_scan("A", &v, true));
  EXPECT_EQ(*v, "x");
  EXPECT_FALSE(t.find_key_scan("A", &v, false));
  EXPECT_EQ(v, nullptr);
  EXPECT_TRUE(t.find_key_scan("a", &v, false));
  EXPECT_FALSE(t.find_key_scan("", &v, true));

  EXPECT_FALSE(t.remove("JANUARY"));
  EXPECT_TRUE(t.remove_nocase("JANUARY"));
  EXPECT_FALSE(t.remove_nocase("JANUARY"));
  EXPECT_EQ(walk(t), std::vector<std::string>{"a"});
  EXPECT_EQ(t.used_buckets(), 1);

  hash_table binary(10, true);
  binary.set("a", "x");
  EXPECT_FALSE(binary.find_key_scan("a", &v, false));
}

TEST(HashTable, RemoveKeepsChainAndCounts) {
  hash_table t;
  t.set("k141", "A");
  t.set("k787", "B");
  t.set("k906", "C");
  t.set("a", "x");
  ASSERT_EQ(t.used_buckets(), 2);

  // The first node goes: the next one becomes first with the count one lower.
  EXPECT_TRUE(t.remove("k141"));
  ASSERT_NE(t.buckets()[0], nullptr);
  EXPECT_EQ(t.buckets()[0]->key, "k906");
  EXPECT_EQ(t.buckets()[0]->chain_count, 2);
  EXPECT_EQ(t.used_buckets(), 2);
  EXPECT_EQ(t.count(), 3);
  EXPECT_EQ(t.total_nodes(), 3);
  EXPECT_EQ(t.max_depth(), 3);  // never lowered by remove

  // A missing key changes nothing.
  EXPECT_FALSE(t.remove("k141"));
  EXPECT_EQ(t.count(), 3);

  // A middle / last node.
  t.set("k141", "A");  // after the first node: k906, k141, k787
  EXPECT_EQ(walk(t), (std::vector<std::string>{"k906", "k141", "k787", "a"}));
  EXPECT_TRUE(t.remove("k787"));
  EXPECT_EQ(t.buckets()[0]->chain_count, 2);
  EXPECT_EQ(walk(t), (std::vector<std::string>{"k906", "k141", "a"}));

  // Emptying a bucket lowers the used buckets.
  EXPECT_TRUE(t.remove("k906"));
  EXPECT_TRUE(t.remove("k141"));
  EXPECT_EQ(t.buckets()[0], nullptr);
  EXPECT_EQ(t.used_buckets(), 1);
  EXPECT_EQ(t.count(), 1);
  EXPECT_EQ(walk(t), std::vector<std::string>{"a"});

  // The bucket opens again as a fresh chain.
  t.set("k787", "B");
  EXPECT_EQ(t.buckets()[0]->chain_count, 1);
  EXPECT_EQ(t.used_buckets(), 2);
}

TEST(HashTable, GrowthDecisionNeedsLargeBusyTable) {
  hash_table small(199);
  for (int i = 0; i < 2000; ++i) small.set(key_n(i), "v");
  EXPECT_EQ(small.size(), 199);
  EXPECT_EQ(small.growth_decision(), 0);

  hash_table fresh(200);
  EXPECT_EQ(fresh.growth_decision(), 0);
}

// In a 200-bucket table filled with k0, k1, ..., the first growth happens when
// k441 is set (used buckets above half, mean chain above 2.5); the used-bucket
// counter is not recomputed, so growth repeats quickly, and chains are re-formed.
TEST(HashTable, GrowthAddsHundredBucketsAndReorders) {
  hash_table t(200);
  for (int i = 0; i < 441; ++i) ASSERT_TRUE(t.set(key_n(i), std::to_string(i)));
  EXPECT_EQ(t.size(), 200);
  ASSERT_TRUE(t.set("k441", "441"));
  EXPECT_EQ(t.size(), 300);
  EXPECT_EQ(t.used_buckets(), 177);
  EXPECT_EQ(t.total_nodes(), 442);
  EXPECT_EQ(t.count(), 442);
  EXPECT_EQ(t.max_depth(), 5);
  std::vector<std::string> head(walk(t));
  head.resize(8);
  EXPECT_EQ(head, (std::vector<std::string>{"k156", "k95", "k302", "k365", "k287", "k22",
                                            "k400", "k113"}));

  for (int i = 442; i < 1000; ++i) ASSERT_TRUE(t.set(key_n(i), std::to_string(i)));
  EXPECT_EQ(t.size(), 700);
  EXPECT_EQ(t.used_buckets(), 338);
  EXPECT_EQ(t.count(), 1000);
  EXPECT_EQ(t.max_depth(), 8);
  head = walk(t);
  head.resize(8);
  EXPECT_EQ(head, (std::vector<std::string>{"k118", "k141", "k965", "k573", "k533", "k249",
                                            "k811", "k922"}));
  // Every entry is still reachable by its bucket.
  for (int i = 0; i < 1000; ++i) {
    const std::string* v = nullptr;
    ASSERT_TRUE(t.get(key_n(i), &v)) << i;
    EXPECT_EQ(*v, std::to_string(i));
  }
}

// A model of the placement rules, apart from the table's own code: an entry opens an
// empty bucket or goes directly after the bucket's first entry; a growth (under the
// same decision) walks the old buckets in order and re-places every entry the same way.
struct ChainModel {
  std::vector<std::vector<std::string>> buckets = std::vector<std::vector<std::string>>(250);
  std::map<std::string, bool> present;
  int used = 0, total = 0;

  void place(std::vector<std::vector<std::string>>& into, const std::string& key) {
    auto& chain = into[hash_table::hash_value(key) % into.size()];
    if (chain.empty())
      chain.push_back(key);
    else
      chain.insert(chain.begin() + 1, key);
  }
  void set(const std::string& key) {
    const int64_t size = static_cast<int64_t>(buckets.size());
    if (size >= 200 && size < 2 * static_cast<int64_t>(used) && double(total) / used > 2.5) {
      std::vector<std::vector<std::string>> grown(buckets.size() + 100);
      for (const auto& chain : buckets)
        for (const auto& k : chain) place(grown, k);
      buckets.swap(grown);
    }
    if (present[key]) return;
    present[key] = true;
    if (buckets[hash_table::hash_value(key) % buckets.size()].empty()) used++;
    total++;
    place(buckets, key);
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (const auto& chain : buckets) out.insert(out.end(), chain.begin(), chain.end());
    return out;
  }
};

// A table far past its last growth has long chains; setting a key again replaces its
// value in place, and the walk order is the one the placement rules give.
TEST(HashTable, LargeTableKeepsOrderAndReplacesInPlace) {
  hash_table t;
  ChainModel model;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(t.set(std::to_string(i), "v"));
    model.set(std::to_string(i));
  }
  for (int i = 0; i < 20000; i += 7) {
    ASSERT_TRUE(t.set(std::to_string(i), "again"));
    model.set(std::to_string(i));
  }
  EXPECT_EQ(t.count(), 20000);
  EXPECT_EQ(t.total_nodes(), 20000);
  EXPECT_EQ(static_cast<size_t>(t.size()), model.buckets.size());
  EXPECT_EQ(walk(t), model.order());
  const std::string* v = nullptr;
  ASSERT_TRUE(t.get("14", &v));
  EXPECT_EQ(*v, "again");
  ASSERT_TRUE(t.get("15", &v));
  EXPECT_EQ(*v, "v");
}

TEST(HashTable, RebuildDirections) {
  hash_table t(250);
  t.set("a", "x");
  t.set("January", "y");
  t.rebuild(0);
  EXPECT_EQ(t.size(), 250);
  t.rebuild(-1);
  EXPECT_EQ(t.size(), 125);  // half
  t.rebuild(-1);
  EXPECT_EQ(t.size(), 100);  // never below the growth step
  // a: 69 of 100, January: 99 of 100.
  EXPECT_EQ(walk(t), (std::vector<std::string>{"a", "January"}));
  EXPECT_EQ(t.max_depth(), 1);  // recounted by the rebuild
  t.rebuild(+1);
  EXPECT_EQ(t.size(), 200);
  EXPECT_EQ(t.count(), 2);
  EXPECT_EQ(t.used_buckets(), 2);
}

TEST(HashTable, ClearKeepsSize) {
  hash_table t(7);
  for (int i = 0; i < 20; ++i) t.set(key_n(i), "v");
  t.clear();
  EXPECT_EQ(t.size(), 7);
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(t.used_buckets(), 0);
  EXPECT_EQ(t.total_nodes(), 0);
  EXPECT_EQ(t.max_depth(), 0);
  EXPECT_TRUE(walk(t).empty());
  EXPECT_FALSE(t.get("k3"));
  EXPECT_TRUE(t.set("k3", "again"));
  EXPECT_EQ(t.count(), 1);
}

TEST(HashTable, DestroyedTableRefusesEverything) {
  hash_table t;
  t.set("a", "x");
  t.destroy();
  EXPECT_FALSE(t.is_built());
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(t.node_size(), 0);
  EXPECT_TRUE(t.ignore_case());
  EXPECT_FALSE(t.set("a", "x"));
  EXPECT_FALSE(t.get("a"));
  EXPECT_FALSE(t.remove("a"));
  EXPECT_EQ(t.find_nocase("a"), nullptr);
  EXPECT_EQ(t.growth_decision(), 0);
  std::vector<std::string> keys;
  EXPECT_EQ(t.keys(keys), 0);
}

TEST(HashTable, BinaryTableHidesValuesFromTextWalks) {
  hash_table t(10, true);
  t.set("a", "x");
  std::vector<std::string> keys, values;
  EXPECT_EQ(t.keys(keys), 0);
  EXPECT_EQ(t.values(values), 0);
  EXPECT_EQ(t.keys_and_values(keys, values), 0);
  EXPECT_EQ(t.find_by_value("x", false, 0, 0), nullptr);
  EXPECT_TRUE(t.get("a"));
  t.destroy();
  EXPECT_FALSE(t.is_binary());
}

TEST(HashTable, KeysAndValuesWantEmptyVectors) {
  hash_table t;
  t.set("a", "x");
  std::vector<std::string> keys{"old"}, values;
  EXPECT_EQ(t.keys_and_values(keys, values), 0);
  EXPECT_EQ(keys, std::vector<std::string>{"old"});
  EXPECT_TRUE(values.empty());
}

TEST(HashTable, FindByValue) {
  // Walk order: a (19), hello (116), Dec (202), 1 (220).
  hash_table t;
  t.set("1", "January");    // bucket 220
  t.set("a", "JANUARY");    // bucket 19
  t.set("Dec", "Jan");      // bucket 202
  t.set("hello", "Other");  // bucket 116
  struct Row {
    const char* value;
    bool nocase;
    int32_t length;
    int32_t occurrence;
    const char* key;  // null: none
  };
  const Row rows[] = {
      {"Jan", true, 3, 0, "a"},       // first in order: a (19), Dec (202), 1 (220)
      {"Jan", true, 3, 1, "a"},       // occurrence 1 is the first as well
      {"Jan", true, 3, 2, "Dec"},
      {"Jan", true, 3, 3, "1"},
      {"Jan", true, 3, 4, nullptr},
      {"Jan", false, 3, 0, "Dec"},    // exact: JANUARY does not match
      {"Jan", false, 0, 0, "Dec"},    // whole value
      {"jan", true, 0, 0, "Dec"},     // whole value, any case
      {"January", false, 0, 0, "1"},
      {"Janu", false, 0, 0, nullptr},  // a prefix is not the whole value
      {"Ja", false, 3, 0, nullptr},   // the text sought is shorter than the length
      {"Janx", false, 3, 0, "Dec"},   // only three characters count
      {"Oth", true, 3, 0, "hello"},
      {"", true, 3, 0, nullptr},      // empty value finds nothing
  };
  for (const Row& r : rows) {
    const std::string* key = t.find_by_value(r.value, r.nocase, r.length, r.occurrence);
    if (r.key == nullptr) {
      EXPECT_EQ(key, nullptr) << r.value << " " << r.occurrence;
    } else {
      ASSERT_NE(key, nullptr) << r.value << " " << r.occurrence;
      EXPECT_EQ(*key, r.key) << r.value << " " << r.occurrence;
    }
  }
  t.set("x", std::nullopt);  // absent values are skipped, not compared
  EXPECT_EQ(t.find_by_value("", false, 0, 0), nullptr);
}

TEST(HashTable, TransformValues) {
  struct Row {
    const char* chars;
    int mode;
    const char* expected;
  };
  const Row rows[] = {
      {"", 0, "a b"},       {"", 1, "a b \t"},  {"", 2, "\t  a b"},
      {"\t ab", 0, ""},     {"x", 0, "\t  a b \t"}, {" \t", 2, "\t  a b"},
  };
  for (const Row& r : rows) {
    hash_table t;
    t.set("k", "\t  a b \t");
    t.transform_values(r.chars, r.mode);
    const std::string* v = nullptr;
    ASSERT_TRUE(t.get("k", &v));
    EXPECT_EQ(*v, r.expected) << "'" << r.chars << "' mode " << r.mode;
  }
  hash_table absent(1);
  absent.set("k", std::nullopt);
  absent.transform_values("", 0);
  EXPECT_EQ(absent.find("k")->value_or_null(), nullptr);
}

std::string empty_histogram_lines() {
  std::string s;
  for (int i = 0; i <= 10; ++i) {
    s += "Buckets with ";
    s += i < 10 ? " " + std::to_string(i) : std::to_string(i);
    s += i == 0 ? " or more entries: 250\t(Total: 0)\n" : " or more entries: 0\t(Total: 0)\n";
  }
  return s;
}

TEST(HashTable, StatisticsOfEmptyTable) {
  hash_table t;
  Capture c;
  t.statistics(c.output());
  EXPECT_EQ(c.text, "0 entries in table, 250 bucket(s) (0.00% use)\n" + empty_histogram_lines() +
                        "Mean search distance per entry: 0.00\n");
}

TEST(HashTable, StatisticsHistogram) {
  hash_table t;
  t.set("k141", "A");  // bucket 0, chain of 3
  t.set("k787", "B");
  t.set("k906", "C");
  t.set("a", "x");  // bucket 19, chain of 1
  Capture c;
  t.statistics(c.output());
  EXPECT_EQ(c.text,
            "4 entries in table, 250 bucket(s) (0.80% use)\n"
            "Buckets with  0 or more entries: 248\t(Total: 0)\n"
            "Buckets with  1 or more entries: 1\t(Total: 1)\n"
            "Buckets with  2 or more entries: 0\t(Total: 0)\n"
            "Buckets with  3 or more entries: 1\t(Total: 3)\n"
            "Buckets with  4 or more entries: 0\t(Total: 0)\n"
            "Buckets with  5 or more entries: 0\t(Total: 0)\n"
            "Buckets with  6 or more entries: 0\t(Total: 0)\n"
            "Buckets with  7 or more entries: 0\t(Total: 0)\n"
            "Buckets with  8 or more entries: 0\t(Total: 0)\n"
            "Buckets with  9 or more entries: 0\t(Total: 0)\n"
            "Buckets with 10 or more entries: 0\t(Total: 0)\n"
            "Mean search distance per entry: 2.00\n");

  // Chains of ten or more fall into the last slot, which shows the remaining total.
  hash_table one(1);
  for (int i = 0; i < 12; ++i) one.set(key_n(i), "v");
  Capture c1;
  one.statistics(c1.output());
  EXPECT_NE(c1.text.find("12 entries in table, 1 bucket(s) (100.00% use)\n"), std::string::npos);
  EXPECT_NE(c1.text.find("Buckets with  0 or more entries: 0\t(Total: 0)\n"), std::string::npos);
  EXPECT_NE(c1.text.find("Buckets with 10 or more entries: 1\t(Total: 12)\n"), std::string::npos);
  EXPECT_NE(c1.text.find("Mean search distance per entry: 12.00\n"), std::string::npos);
}

TEST(HashTable, DumpOfOneChain) {
  hash_table t(1);
  t.set("first", std::nullopt);
  t.set("long", "abcdefghijklmnopqrstuvwxyz0123456789");
  t.set("short", "tiny");
  Capture c;
  t.dump(0, false, false, c.output());
  EXPECT_EQ(c.text, "<14>" + kRule + "\nhash_table object:0xabc size:1\n" + kRule + "\n<r>" +
                        "<11>Bucket(0) Node: 0xabc chained nodes:3\n<r>"
                        "   1: 0xabc key:'first' => '[null]'\n"
                        "   2: 0xabc key:'short' => 'tiny'\n"
                        "   3: 0xabc key:'long' => 'abcdefghijklmnopqrstuvwxyz0123...'\n"
                        "<14>\nHash Table Statistics:\n"
                        "Root size:1 Found:1 (100.00%) Max depth:3 Nodes:3\n" +
                        kRule + "\n<r>");

  Capture quiet;
  t.dump(0, true, true, quiet.output());
  EXPECT_EQ(quiet.text,
            "<pre>\n"
            "first \n"
            "short tiny\n"
            "long abcdefghijklmnopqrstuvwxyz0123456789\n"
            "</pre>\n");
}

// A binary table's values are opaque: the dump shows them as numbers.
TEST(HashTable, DumpOfBinaryTable) {
  hash_table t(1, true);
  t.set("a", "x");
  Capture c;
  t.dump(0, false, false, c.output());
  EXPECT_NE(c.text.find("   1: 0xabc key:'a' => '2748\n<14>"), std::string::npos) << c.text;
}

TEST(HashTable, DumpLimitAndEscape) {
  hash_table t;
  t.set("a", "x");        // bucket 19
  t.set("January", "y");  // bucket 49

  Capture limited;
  t.dump(20, false, true, limited.output());
  EXPECT_EQ(limited.text, "a x\n");

  // Escape is read before bucket 20: a is shown, January is not.
  Capture escaped;
  escaped.escape_at = 21;
  t.dump(0, false, false, escaped.output());
  EXPECT_NE(escaped.text.find("key:'a' => 'x'"), std::string::npos);
  EXPECT_EQ(escaped.text.find("January"), std::string::npos);
  EXPECT_NE(escaped.text.find("Root size:250 Found:1 (0.40%) Max depth:0 Nodes:2\n"),
            std::string::npos);
  EXPECT_EQ(escaped.key_calls, 21);
}

TEST(HashTable, DebugDump) {
  hash_table t(3);
  t.set("January", "y");  // 291201799 % 3 = 1
  Capture c;
  t.debug_dump(10, c.output());
  EXPECT_EQ(c.text,
            "table array:\t0xabc\n"
            "table size:\t3\n"
            "bucket_count:\t1\n"
            "total nodes:\t1\n"
            "max_depth:\t0\n"
            "is_binary:\tFalse\n"
            "ignore_case:\tTrue\n"
            "root node: 0->0x0 ''\n"
            "root node: 1->0xabc 'January'\n"
            "root node: 2->0x0 ''\n");
  t.destroy();
  Capture gone;
  t.debug_dump(10, gone.output());
  EXPECT_EQ(gone.text, "table:\t\tNULL\ntable size:\t0\n");
}

TEST(HashTable, ForEachStopsWhenAsked) {
  hash_table t;
  for (const char* k : {"Jan", "Feb", "Mar"}) t.set(k, k);
  std::vector<std::string> seen;
  t.for_each([&](const hash_table::node& n) {
    seen.push_back(n.key);
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Feb", "Mar"}));  // buckets 58, 74, 166
}

// Lookups, replacements and removals agree with a plain map through growth, removal
// down to a few entries and clear, in tables of one bucket, of the default size and
// of a growable size; every entry stays in the bucket its key hashes to.
TEST(HashTable, AgreesWithAMapThroughChanges) {
  for (int32_t size : {1, 250, 200}) {
    hash_table t(size);
    std::map<std::string, std::string> model;
    std::mt19937 rng(static_cast<uint32_t>(size));
    auto key_of = [&](uint32_t r) {
      std::string k = key_n(static_cast<int>(r % 700));
      if (r % 5 == 0) k[0] = 'K';  // keys that differ only in case stay apart
      return k;
    };
    auto check = [&](int step) {
      ASSERT_EQ(t.count(), static_cast<int32_t>(model.size())) << "size " << size << " step " << step;
      for (int probe = 0; probe < 20; ++probe) {
        const std::string k = key_of(rng());
        const std::string* value = nullptr;
        const bool found = t.get(k, &value);
        const auto it = model.find(k);
        ASSERT_EQ(found, it != model.end()) << k << " size " << size << " step " << step;
        if (found) {
          ASSERT_EQ(*value, it->second) << k;
        }
      }
    };
    for (int step = 0; step < 6000; ++step) {
      const uint32_t r = rng();
      const std::string k = key_of(rng());
      // Mostly inserts, then mostly removals, then a clear and inserts again.
      const bool growing = step < 2500 || step >= 4000;
      if (step == 4000) {
        t.clear();
        model.clear();
      } else if (r % 10 < (growing ? 7u : 2u)) {
        const std::string v = "v" + std::to_string(step);
        ASSERT_TRUE(t.set(k, v));
        model[k] = v;
      } else {
        EXPECT_EQ(t.remove(k), model.erase(k) == 1) << k;
      }
      if (step % 97 == 0) check(step);
    }
    // Down to a handful of entries, then up again.
    while (model.size() > 3) {
      const std::string k = model.begin()->first;
      ASSERT_TRUE(t.remove(k));
      model.erase(k);
    }
    check(-1);
    for (int k = 0; k < 50; ++k) {
      t.set(key_n(k), "again");
      model[key_n(k)] = "again";
    }
    check(-2);
    std::map<std::string, std::string> walked;
    for (uint32_t b = 0; b < static_cast<uint32_t>(t.size()); ++b) {
      for (const hash_table::node* n = t.buckets()[b].get(); n != nullptr; n = n->next.get()) {
        EXPECT_EQ(t.bucket_of(n->key), b) << n->key;
        walked[n->key] = n->value;
      }
    }
    EXPECT_EQ(walked, model) << "size " << size;
  }
}

}  // namespace
