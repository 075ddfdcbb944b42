#pragma once
// main_results: the main-zone result list of the combination page, one row
// of 8 bytes per combination (positions 1 .. K the numbers ascending,
// position K + 1 the hit byte of the last prize check, 199 while the row is
// marked for removal), with one tolerance marker per row (result_markers).
//
// Both grow with the results: kinds reach C(49,7) combinations, far beyond
// any fixed array. Growth stops at `row_limit` rows or when memory runs
// out: append then raises result_capacity_error and the rows so far stay.

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesmira {

inline constexpr int result_row_bytes = 8;
inline constexpr std::uint8_t removal_mark = 199;
// 100,000,000 rows (800 MB of rows and 100 MB of markers): more than C(49,7)
// = 85,900,584, so only memory can stop a run of any kind.
inline constexpr std::int32_t default_result_row_limit = 100'000'000;

// Blocks of this size and above come from large_block_allocate.
inline constexpr std::size_t large_block_bytes = std::size_t{4} << 20;
// A block of `bytes` on large pages where the system has them: the first
// touch of a run's 700 MB of rows then faults a few hundred times instead of
// some 170,000. std::bad_alloc when there is no memory.
void* large_block_allocate(std::size_t bytes);
void large_block_free(void* p, std::size_t bytes) noexcept;

// Growing the lists by n elements writes nothing: pages of a large run are
// first touched by whoever fills them (the filter's threads), once.
template <class T>
struct uninitialized_allocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = uninitialized_allocator<U>;
  };
  uninitialized_allocator() = default;
  template <class U>
  uninitialized_allocator(const uninitialized_allocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (n * sizeof(T) < large_block_bytes) return std::allocator<T>::allocate(n);
    return static_cast<T*>(large_block_allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < large_block_bytes)
      std::allocator<T>::deallocate(p, n);
    else
      large_block_free(p, n * sizeof(T));
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

class result_capacity_error : public std::runtime_error {
 public:
  explicit result_capacity_error(std::int32_t kept);
  std::int32_t kept() const { return kept_; }

 private:
  std::int32_t kept_;
};

class result_store {
 public:
  using row_type = std::array<std::uint8_t, result_row_bytes>;

  // Empties the rows and markers for combinations of main_count numbers
  // (the storage is kept for the next run).
  void clear(int main_count);
  int main_count() const { return main_count_; }
  // main_result_count.
  std::int32_t count() const { return static_cast<std::int32_t>(rows_.size()); }

  // Room for about n rows (at most the row limit); growth continues past it
  // as results come, and a reservation that cannot be had is no error.
  void reserve_for(std::int64_t n);
  // Appends the numbers (ascending, main_count of them) with hit byte 0 and
  // marker 0; result_capacity_error at the row limit or when memory runs out.
  // Inline while the storage has room, since the filter run appends up to a
  // million rows per run; growth and the limit take the out-of-line path.
  void append(const std::uint8_t* ascending) {
    if (rows_.size() < rows_.capacity() && markers_.size() < markers_.capacity() && count() < row_limit) {
      row_type& r = rows_.emplace_back(row_type{});
      for (int p = 0; p < main_count_; ++p) r[static_cast<std::size_t>(p)] = ascending[p];
      markers_.push_back(0);
      return;
    }
    append_growing(ascending);
  }

  // A whole row as the fused generator builds it (numbers, hit byte 0, zeros).
  void append_row(const row_type& r) {
    if (rows_.size() < rows_.capacity() && markers_.size() < markers_.capacity() && count() < row_limit) {
      rows_.push_back(r);
      markers_.push_back(0);
      return;
    }
    append_growing(r.data());
  }
  // n more rows and markers, their bytes unwritten: the caller writes every
  // byte of each row and each marker before anything reads them. Null (and
  // nothing added) when they cannot fit under the limit or in memory.
  struct extension {
    row_type* rows = nullptr;
    std::uint8_t* markers = nullptr;
  };
  extension extend_unwritten(std::size_t n);

  // Row i (1 .. count): bytes 0 .. K-1 the numbers, byte K the hit byte.
  const row_type& row(std::int32_t i) const { return rows_[static_cast<std::size_t>(i - 1)]; }
  row_type& row(std::int32_t i) { return rows_[static_cast<std::size_t>(i - 1)]; }
  std::uint8_t number(std::int32_t i, int position) const { return row(i)[static_cast<std::size_t>(position - 1)]; }
  std::uint8_t hit(std::int32_t i) const { return row(i)[static_cast<std::size_t>(main_count_)]; }
  void set_hit(std::int32_t i, std::uint8_t v) { row(i)[static_cast<std::size_t>(main_count_)] = v; }

  // result_markers, one per row.
  std::uint8_t marker(std::int32_t i) const { return markers_[static_cast<std::size_t>(i - 1)]; }
  void set_marker(std::int32_t i, std::uint8_t v) { markers_[static_cast<std::size_t>(i - 1)] = v; }
  void clear_markers();
  // Keeps the first n rows and their markers (n at or above count: nothing changes).
  void truncate(std::int32_t n) {
    if (n < 0) n = 0;
    if (n >= count()) return;
    rows_.resize(static_cast<std::size_t>(n));
    markers_.resize(static_cast<std::size_t>(n));
  }

  // Gives the memory past the last row back to the system (the storage
  // stays reserved): after a run that wrote far more than it kept.
  void release_unused();

  std::int32_t row_limit = default_result_row_limit;

 private:
  void append_growing(const std::uint8_t* ascending);

  std::vector<row_type, uninitialized_allocator<row_type>> rows_;
  std::vector<std::uint8_t, uninitialized_allocator<std::uint8_t>> markers_;
  int main_count_ = 6;
};

}  // namespace tesmira
