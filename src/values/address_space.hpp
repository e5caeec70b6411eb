// The script address space: the made-up addresses scripts see for the blocks the
// interpreter owns (struct blocks, malloc blocks, variable texts and records), and
// the checked reads and writes through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"

// What a block of the address space is.
enum class BlockKind : uint8_t {
  Struct,  // the data block of a struct variable
  Heap,    // a block from malloc, released by free
  Text,    // the value text of a variable
  Record,  // a variable record (addressof): no bytes, only ofaddress reads it
};

// The registry of live blocks. An address is a number below 2^31, 16-byte aligned;
// addresses are handed out in rising order and come round again only when the top
// is reached, so a released address is not met again while space remains.
//
// A text block maps its address to the variable (held weakly) and an offset, never
// to the variable's buffer: a write goes through the variable's write path, which
// makes the text the variable's own (a text shared with other holders is copied
// first) and drops every reading kept with it, and the address stays good when the
// text is reallocated. The block's bytes are those of the current value (at most the
// room reserved when the address was handed out); when the variable goes, so does
// the block.
//
// Every access must fall entirely inside one live block, else nothing is read or
// written and the call returns false.
class AddressSpace {
 public:
  static AddressSpace& get();

  // Lowest address handed out and the limit all addresses stay below.
  static constexpr uint32_t kFirst = 0x10000;
  static constexpr uint32_t kLimit = 0x80000000u;
  // Largest struct or malloc block.
  static constexpr size_t kMaxBlock = 64u << 20;

  // A new zero-filled Struct or Heap block of `size` bytes (1 or more); 0 when the
  // size is too large or no address is left.
  uint32_t allocate(BlockKind kind, size_t size);
  // Releases the block that starts exactly at `address` and is of `kind`; false
  // (nothing released) otherwise.
  bool release(uint64_t address, BlockKind kind);
  // The address of v's value text, the same for v's whole life (0 when no address is
  // left).
  uint32_t text_address(const std::shared_ptr<Var>& v);
  // The address of v's record, the same for v's whole life.
  uint32_t record_address(const std::shared_ptr<Var>& v);
  // The variable whose record address is exactly `address`, or null.
  std::shared_ptr<Var> record_at(uint64_t address);

  bool read(uint64_t address, size_t n, std::string& out);
  bool write(uint64_t address, const void* bytes, size_t n);
  bool fill(uint64_t address, unsigned char c, size_t n);
  // The text at `address`: its bytes up to the first NUL, the end of its block or
  // `max` bytes (no limit when max is 0), whichever comes first.
  bool read_text(uint64_t address, size_t max, std::string& out);

  // The live blocks (for tests and dumps).
  size_t block_count();
  bool is_block_start(uint64_t address, BlockKind kind);

 private:
  struct Block {
    BlockKind kind;
    uint32_t reserved;                 // address range taken, a multiple of 16
    std::vector<unsigned char> bytes;  // Struct and Heap
    std::weak_ptr<Var> var;            // Text and Record
  };
  struct Place {
    Block* block = nullptr;
    std::shared_ptr<Var> var;  // a Text block's variable, kept while it is used
    size_t offset = 0;
    size_t live = 0;  // bytes from offset to the end of the block
  };
  uint32_t take_range(size_t size);
  uint32_t add(BlockKind kind, size_t reserve, Block&& b);
  bool locate(uint64_t address, Place& out);
  void sweep();

  std::map<uint32_t, Block> blocks_;
  uint32_t next_ = kFirst;
  size_t handed_since_sweep_ = 0;
};

// The layout of a struct variable, kept in its `list`: the block and the member
// records in field order. A struct's block is released when the struct is released
// (struct unset, unset) or, at the latest, when the layout goes with the variable
// (the release of its frame).
struct StructLayout {
  uint32_t block = 0;
  std::vector<std::weak_ptr<Var>> members;
  StructLayout() = default;
  StructLayout(const StructLayout&) = delete;
  StructLayout& operator=(const StructLayout&) = delete;
  ~StructLayout();
  void release_block();
};

// The layout of a struct variable, or null when v is none.
StructLayout* struct_layout(const Var* v);

// An address word: the C library's decimal reading; 0 for a non-number.
int64_t read_address(const char* word);

// Reports an access the address space refused ("CMD: Invalid memory access at N")
// and returns ORVEL_ERROR; nothing was read or written.
ReturnCode report_bad_access(Interp* i, const char* cmd, uint64_t address);
