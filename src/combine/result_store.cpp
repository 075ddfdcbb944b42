#include "combine/result_store.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tesmira {

void* large_block_allocate(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Whole large pages, so that the block's every page can be one.
  constexpr std::size_t page = std::size_t{2} << 20;
  const std::size_t rounded = (bytes + page - 1) / page * page;
  void* p = ::operator new(rounded, std::align_val_t{page});
  // Only advice: without large pages the block works as any other.
  ::madvise(p, rounded, MADV_HUGEPAGE);
  return p;
#else
  return ::operator new(bytes);
#endif
}

void large_block_free(void* p, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  (void)bytes;
  ::operator delete(p, std::align_val_t{std::size_t{2} << 20});
#else
  (void)bytes;
  ::operator delete(p);
#endif
}

result_capacity_error::result_capacity_error(std::int32_t kept)
    : std::runtime_error("组号结果太多，内存不足，过滤已停止。已保留前" + std::to_string(kept) + "个组号。"),
      kept_(kept) {}

void result_store::clear(int main_count) {
  rows_.clear();
  markers_.clear();
  main_count_ = std::clamp(main_count, 1, result_row_bytes - 1);
}

void result_store::reserve_for(std::int64_t n) {
  // Large reservations take address space only: a page is backed when a
  // row is first written to it, and whatever a run never reaches costs nothing.
  const std::int64_t want = std::clamp<std::int64_t>(n, 0, row_limit);
  try {
    rows_.reserve(static_cast<std::size_t>(want));
    markers_.reserve(static_cast<std::size_t>(want));
  } catch (const std::bad_alloc&) {
    // A reservation is only a hint; growth reports a real shortage.
  } catch (const std::length_error&) {
  }
}

void result_store::append_growing(const std::uint8_t* ascending) {
  if (count() >= row_limit) throw result_capacity_error(count());
  row_type r{};
  std::copy(ascending, ascending + main_count_, r.begin());
  try {
    rows_.push_back(r);
    try {
      markers_.push_back(0);
    } catch (...) {
      rows_.pop_back();
      throw;
    }
  } catch (const std::bad_alloc&) {
    throw result_capacity_error(count());
  } catch (const std::length_error&) {
    throw result_capacity_error(count());
  }
}

result_store::extension result_store::extend_unwritten(std::size_t n) {
  const std::size_t at = rows_.size();
  if (static_cast<std::int64_t>(n) > std::int64_t{row_limit} - count()) return {};
  try {
    rows_.resize(at + n);
    markers_.resize(at + n);
  } catch (const std::bad_alloc&) {
    rows_.resize(at);
    markers_.resize(at);
    return {};
  } catch (const std::length_error&) {
    rows_.resize(at);
    markers_.resize(at);
    return {};
  }
  return {rows_.data() + at, markers_.data() + at};
}

namespace {
// The whole pages between two addresses are dropped; they read zero when touched again.
void release_pages(const void* from, const void* to) {
#if defined(__linux__) && defined(MADV_DONTNEED)
  constexpr std::uintptr_t page = 4096;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)from;
  (void)to;
#endif
}
}  // namespace

void result_store::release_unused() {
  release_pages(rows_.data() + rows_.size(), rows_.data() + rows_.capacity());
  release_pages(markers_.data() + markers_.size(), markers_.data() + markers_.capacity());
}

void result_store::clear_markers() { std::fill(markers_.begin(), markers_.end(), std::uint8_t{0}); }

}  // namespace tesmira
