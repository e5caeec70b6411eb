// BlockPool: an allocator that keeps released blocks of one size on a per-thread
// list and hands them out again, for objects made and dropped at a high rate (the
// variables of every procedure call). A block of another size, or one released
// while the list is full, goes to the general heap.
#pragma once

#include <cstddef>
#include <new>

namespace block_pool {
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;
}  // namespace block_pool

template <class T>
struct BlockPool {
  using value_type = T;
  BlockPool() noexcept = default;
  template <class U>
  BlockPool(const BlockPool<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(block_pool::take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { block_pool::give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockPool<U>&) const noexcept { return true; }
};
