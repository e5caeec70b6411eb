// hash_table: the keyed text store behind arrays, dictionaries and the macro table.
// Buckets are chosen from the MD5 digest of the key, so the order in which the
// entries are walked (bucket 0 upwards, then chain order) is visible to scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Where the reports of statistics(), dump() and debug_dump() go. Only `write`
// is required; the others default to no colour, no key waiting and the low
// 32 bits of a pointer.
struct hash_table_output {
  std::function<void(std::string_view)> write;
  std::function<void(int attribute)> set_colour;  // console attribute, e.g. 14 yellow
  std::function<void()> restore_colour;
  std::function<int()> poll_key;  // the key waiting (consumed), or -1 when none
  std::function<uint32_t(const void*)> address;
};

class hash_table {
 public:
  struct node {
    std::unique_ptr<node> next;
    int32_t chain_count = 0;  // meaningful in a bucket's first node only
    uint32_t hash = 0;        // hash_value(key), kept so that a rebuild needs no digest
    std::string key;
    std::string value;
    bool has_value = false;  // false: the value is absent (not even empty)
    uint32_t mix = 0;        // key_mix(key), the place of the node in the key index

    // The value, or null when it is absent.
    const std::string* value_or_null() const { return has_value ? &value : nullptr; }
  };
  using bucket_array = std::vector<std::unique_ptr<node>>;

  static constexpr int32_t kDefaultSize = 250;
  static constexpr int32_t kGrowthStep = 100;
  static constexpr double kGrowthThreshold = 2.5;
  static constexpr int32_t kMinGrowableSize = 200;
  // The most buckets a table may have; a larger bucket array is refused like a failed
  // allocation (the 32-bit program could not have held much more either).
  static constexpr int32_t kMaxSize = 1 << 24;

  hash_table() : hash_table(kDefaultSize, false) {}
  // A table of `size` buckets (250 when size < 1); a binary table keeps opaque
  // values: they are hidden from the text walks and dumped as numbers.
  explicit hash_table(int32_t size, bool is_binary = false);
  ~hash_table();
  hash_table(const hash_table&) = delete;
  hash_table& operator=(const hash_table&) = delete;

  // The hash of a key: MD5 digest as 32 hex digits folded by h = (h << 1) ^ digit.
  static uint32_t hash_value(std::string_view key);
  // The bucket the key belongs to in this table; 0 for a destroyed table.
  uint32_t bucket_of(std::string_view key) const;
  // A cheap hash of a key for the key index (it decides no placement).
  static uint32_t key_mix(std::string_view key);

  // Releases every entry and the bucket array; afterwards nothing is found or set.
  void destroy();

  // Inserts or replaces. A null value is stored as absent when the key opens an
  // empty bucket and as an empty text otherwise (and on replacement). False on a
  // destroyed table or an allocation failure (the table is then unchanged).
  bool set(std::string_view key, std::optional<std::string_view> value,
           bool check_resize = true);

  // Hash lookup with exact key comparison.
  node* find(std::string_view key);
  const node* find(std::string_view key) const;
  // Exact hash lookup; value receives the value or null (absent value or not found).
  bool get(std::string_view key, const std::string** value = nullptr) const;

  // Case-insensitive (ASCII) lookup for callers that ask for it: the first entry in
  // iteration order whose key matches. Keys differing in case hash apart, so this scans.
  node* find_nocase(std::string_view key);
  const node* find_nocase(std::string_view key) const;
  // Linear scan in iteration order, exact or case-insensitive. An empty key or a
  // binary table finds nothing.
  bool find_key_scan(std::string_view key, const std::string** value, bool nocase) const;

  // Removes the entry whose key equals `key` exactly.
  bool remove(std::string_view key);
  // Removes the entry find_nocase(key) gives.
  bool remove_nocase(std::string_view key);

  // Drops every entry and zeroes the counts; the bucket count stays.
  void clear();

  // Number of entries.
  int32_t count() const { return bucket_count_; }

  // Raw bucket access for callers that walk the table themselves.
  const bucket_array& buckets() const { return table_; }
  int32_t size() const { return size_; }
  bool is_built() const { return !table_.empty(); }

  // Calls fn(const node&) for every entry in iteration order; when fn returns
  // bool, false stops the walk. The table must not change during the walk.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const auto& head : table_) {
      for (const node* n = head.get(); n != nullptr; n = n->next.get()) {
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const node&>, bool>) {
          if (!fn(*n)) return;
        } else {
          fn(*n);
        }
      }
    }
  }

  // Appends, in iteration order, the values / keys of entries with a present value;
  // nothing for a binary table. Return the number appended.
  int32_t values(std::vector<std::string>& out) const;
  int32_t keys(std::vector<std::string>& out) const;
  // Both at once; both vectors must be empty (else 0 and nothing appended).
  int32_t keys_and_values(std::vector<std::string>& keys_out,
                          std::vector<std::string>& values_out) const;

  // The key of the occurrence-th entry (0 and 1 both mean the first) whose value
  // equals `value`, or, when length > 0, whose first `length` characters equal those
  // of `value` (C text comparison). Null when none, for an empty value or a binary table.
  const std::string* find_by_value(std::string_view value, bool nocase, int32_t length,
                                   int32_t occurrence) const;

  // Trims every present value in place: mode 0 both ends, 1 left, 2 right; the
  // characters removed are those of `chars`, or tab and space when it is empty.
  void transform_values(std::string_view chars, int mode);

  // +1 grow, -1 shrink, 0 keep, from the used-bucket and node counters.
  int growth_decision() const;
  // Rebuilds the bucket array: direction +1 grows (or builds a table without buckets
  // with `requested` buckets), -1 shrinks, 0 does nothing. Chains are re-formed.
  void rebuild(int direction, int32_t requested = 0);

  // The bucket-usage report.
  void statistics(const hash_table_output& out) const;
  // The entries, walking `limit` buckets (all when limit <= 0); Escape stops the walk.
  void dump(int32_t limit, bool html, bool quiet, const hash_table_output& out) const;
  // The fields and the first min(size, limit) bucket heads.
  void debug_dump(int32_t limit, const hash_table_output& out) const;

  int32_t used_buckets() const { return used_buckets_; }
  int32_t total_nodes() const { return total_nodes_; }
  int32_t max_depth() const { return max_depth_; }
  int32_t growth_step() const { return growth_step_; }
  int32_t node_size() const { return node_size_; }
  double growth_threshold() const { return growth_threshold_; }
  bool ignore_case() const { return ignore_case_; }
  bool is_binary() const { return is_binary_; }

 private:
  // Links a fresh node into bucket b; returns the new chain count of the bucket.
  static int32_t link_node(bucket_array& table, uint32_t b, std::unique_ptr<node> n);
  // The node of bucket b whose key equals key exactly.
  node* find_in(uint32_t b, std::string_view key) const;
  void unlink(uint32_t b, node* target);
  void release_all();

  // The key index: every entry by its exact key, so that a lookup needs no digest.
  // Open addressing with linear probing over a power-of-two number of slots, at
  // most 70% full. It is built once the table holds kIndexFrom entries and then
  // holds every entry; while it is empty, lookups go through the buckets.
  static constexpr int32_t kIndexFrom = 8;
  node* index_find(std::string_view key, uint32_t mix) const;
  void index_add(node* n);
  void index_remove(const node* n);
  void index_build();
  std::vector<node*> index_;

  bucket_array table_;
  int32_t used_buckets_ = 0;
  int32_t total_nodes_ = 0;
  int32_t size_ = 0;
  int32_t bucket_count_ = 0;
  int32_t max_depth_ = 0;
  int32_t growth_step_ = kGrowthStep;
  int32_t node_size_ = 0;
  double growth_threshold_ = kGrowthThreshold;
  bool ignore_case_ = true;  // reported by debug_dump; lookups and removal are exact
  bool is_binary_ = false;
};
