#include "core/value_lists.h"

#include <algorithm>
#include <array>

namespace tesmira {

bool tsortseqlist::add(std::int32_t data, float key) {
  if (entries_.size() >= static_cast<std::size_t>(capacity)) return false;
  if (entries_.capacity() == 0) entries_.reserve(64);
  entries_.push_back({static_cast<std::int32_t>(entries_.size()) + 1, key, data});
  return true;
}

void tsortseqlist::sort(bool descending) {
  // Insertion sort: stable like the bubble sort the lists were designed
  // around (an entry moves only past strictly smaller/greater keys), no
  // allocation, and linear on lists that are already in order.
  const std::size_t n = entries_.size();
  for (std::size_t i = 1; i < n; ++i) {
    const tsortseqlist_entry e = entries_[i];
    std::size_t j = i;
    if (descending) {
      while (j > 0 && e.key > entries_[j - 1].key) {
        entries_[j] = entries_[j - 1];
        --j;
      }
    } else {
      while (j > 0 && e.key < entries_[j - 1].key) {
        entries_[j] = entries_[j - 1];
        --j;
      }
    }
    entries_[j] = e;
  }
}

thash::thash()
    : values_(static_cast<std::size_t>(slot_count), -1), states_(static_cast<std::size_t>(slot_count), 0) {}

void thash::clear() {
  std::fill(values_.begin(), values_.end(), -1);
  std::fill(states_.begin(), states_.end(), std::uint8_t{0});
}

void thash::clear_for(std::int64_t entries) {
  std::int64_t want = slot_count;
  // Slots stay an int32 count: 2^30 is far above any wheel's targets.
  while (want < 2 * entries && want < (std::int64_t{1} << 30)) want *= 2;
  if (want != static_cast<std::int64_t>(values_.size())) {
    values_.assign(static_cast<std::size_t>(want), -1);
    states_.assign(static_cast<std::size_t>(want), 0);
    mask_ = static_cast<std::uint32_t>(want - 1);
    return;
  }
  clear();
}

std::int32_t thash::find(std::int32_t start, std::int32_t value, std::int32_t& slot) const {
  const std::uint32_t mask = mask_;
  // The unsigned mask is the non-negative residue modulo the slot count for
  // every start, so a negative start can never give a negative index.
  std::uint32_t s = static_cast<std::uint32_t>(start) & mask;
  const std::uint32_t slots = mask + 1u;
  for (std::uint32_t i = 0; i < slots; ++i) {
    const std::int32_t v = values_[s];
    if (v == value && value != -1) {
      slot = static_cast<std::int32_t>(s);
      return states_[s];
    }
    if (v == -1) {
      slot = static_cast<std::int32_t>(s);
      return 0;
    }
    s = (s + 1u) & mask;
  }
  return -1;
}

bool thash::add(std::int32_t start, std::int32_t value) {
  // -1 marks a free slot: storing it would make a used slot look free and let
  // a later add overwrite it.
  if (value == -1) return false;
  std::int32_t slot = 0;
  if (find(start, value, slot) != 0) return false;
  values_[static_cast<std::size_t>(slot)] = value;
  states_[static_cast<std::size_t>(slot)] = 1;
  return true;
}

std::int32_t thash::add_or_find(std::int32_t start, std::int32_t value, std::int32_t& slot) {
  if (value == -1) return -1;
  const std::int32_t state = find(start, value, slot);
  if (state != 0) return state;
  values_[static_cast<std::size_t>(slot)] = value;
  states_[static_cast<std::size_t>(slot)] = 1;
  return 1;
}

bool thash::mark(std::int32_t start, std::int32_t value) {
  std::int32_t slot = 0;
  if (find(start, value, slot) != 1) return false;
  states_[static_cast<std::size_t>(slot)] = 2;
  return true;
}

int rank_by_frequency(std::span<std::int32_t> values, int order) {
  constexpr int value_range = 1000;
  std::array<std::int32_t, value_range> counts{};
  for (const std::int32_t v : values)
    if (v >= 0 && v < value_range) ++counts[static_cast<std::size_t>(v)];

  // Added in ascending value order; the stable sort keeps that order among
  // equal frequencies.
  tsortseqlist ranked;
  for (int v = 0; v < value_range; ++v)
    if (counts[static_cast<std::size_t>(v)] > 0) ranked.add(v, static_cast<float>(counts[static_cast<std::size_t>(v)]));
  ranked.sort(order != 1);

  const int n = ranked.count();
  for (int i = 1; i <= n; ++i) values[static_cast<std::size_t>(i - 1)] = ranked.item(i).data;
  return n;
}

void rank_by_frequency(std::vector<std::int32_t>& values, int order) {
  values.resize(static_cast<std::size_t>(rank_by_frequency(std::span<std::int32_t>(values), order)));
}

}  // namespace tesmira
