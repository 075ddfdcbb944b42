#pragma once
// What the fast combination test needs of the history, taken once per run:
// every indicator of the test row that reads earlier draws reads only the
// draws before it, and those do not change while a run enumerates, so the
// answers can be tabled by number (or by value) before the loop starts.
//
// All tables describe the test row as it would stand after record `history`
// (the last record of draw_store when the snapshot is built).

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/value_lists.h"

namespace tesmira {

struct app_context;

// Membership in a value list as a lookup: a 64-bit mask when every value is
// in 0 .. 63 (the counts of most conditions), a byte table over the list's
// range when that is small, a sorted vector otherwise.
class value_set {
 public:
  value_set() = default;
  explicit value_set(const tseqlist& list);

  bool contains(std::int32_t v) const {
    if (small_) return static_cast<std::uint32_t>(v) < 64u && ((bits_ >> v) & 1u) != 0;
    const auto i = static_cast<std::uint64_t>(static_cast<std::int64_t>(v) - low_);
    if (dense_) return i < flags_.size() && flags_[static_cast<std::size_t>(i)] != 0;
    return contains_sorted(v);
  }
  bool empty() const { return empty_; }
  // The values in 0 .. 63 as a mask (only meaningful for callers that know
  // the measured value cannot leave that range).
  bool is_small() const { return small_; }
  std::uint64_t bits() const { return bits_; }

 private:
  bool contains_sorted(std::int32_t v) const;

  bool empty_ = true;
  bool small_ = true;
  bool dense_ = false;
  std::uint64_t bits_ = 0;
  std::int64_t low_ = 0;
  std::vector<std::uint8_t> flags_;
  std::vector<std::int32_t> sorted_;
};

// The last index at which each value of a series occurred, for omissions: the
// omission of v at the test row is history − last(v), or history when v never
// occurred.
class last_seen_table {
 public:
  // series[0 .. n) are the values at records 1 .. n.
  void build(const std::vector<std::int32_t>& series);
  // Omission of v at the row after the series.
  std::int32_t omission(std::int32_t v) const {
    const auto i = static_cast<std::uint64_t>(static_cast<std::int64_t>(v) - low_);
    std::int32_t last = 0;
    if (dense_) {
      if (i < last_.size()) last = last_[static_cast<std::size_t>(i)];
    } else {
      last = lookup_sparse(v);
    }
    return n_ - last;
  }

 private:
  std::int32_t lookup_sparse(std::int32_t v) const;

  std::int32_t n_ = 0;
  bool dense_ = true;
  std::int64_t low_ = 0;
  std::vector<std::int32_t> last_;  // 1-based record of the last occurrence, 0 = never
  std::vector<std::pair<std::int32_t, std::int32_t>> sparse_;
};

struct history_snapshot {
  // Records before the test row.
  int history = 0;
  int main_count = 6;
  // Every main number of every record lies in 0 .. 63. The tables below are
  // exact either way (a number outside never equals a combination's); kept
  // for what wants to know.
  bool numbers_in_range = true;
  // Main numbers of the last record (the test row's previous draw), and the
  // numbers one away from one of them.
  std::uint64_t previous_mask = 0;
  std::uint64_t neighbour_mask = 0;
  // By number 0 .. 63, at the test row:
  //   omission    - draws walked back before one holds the number;
  //   heat        - 0 cold, 1 warm, 2 hot over the window before the test row;
  //   distance    - nearest distance to a number of the previous draw (from 255);
  std::array<std::int32_t, 64> omission{};
  std::array<std::uint8_t, 64> heat{};
  std::array<std::int32_t, 64> distance{};
  // Numbers by heat class, as masks.
  std::array<std::uint64_t, 3> heat_mask{};

  // Reads records 1 .. count of ctx.draw_store; the cursor is not moved.
  void build(const app_context& ctx);
};

}  // namespace tesmira
