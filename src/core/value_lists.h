#pragma once
// Three small shared containers with fixed capacities:
//   tseqlist      - integers in the order added (every allowed-value list of a
//                   filter condition, the cold/warm/hot classes, page lists);
//   tsortseqlist  - entries {seq, key, data} reordered by a float key;
//   thash         - an open-addressing set of 2^20 (or more) integers with a mark state,
//                   used by the coverage wheel;
// and rank_by_frequency, which reorders values by how often they occur.

#include <cstdint>
#include <span>
#include <vector>

namespace tesmira {

// A list of at most 2001 integers, read 1-based. The program keeps 1403 of
// them alive at once, almost all empty, so the storage is a vector that grows
// on demand instead of a fixed 8 KB block each; after the first fill a clear
// keeps the storage, so the filter's refills allocate nothing.
class tseqlist {
 public:
  static constexpr int capacity = 2001;

  int count() const { return static_cast<int>(items_.size()); }
  // Appends v. A list that already holds `capacity` values refuses it (false):
  // past the limit nothing is stored, rather than writing beyond it.
  bool add(std::int32_t v) {
    if (items_.size() >= static_cast<std::size_t>(capacity)) return false;
    if (items_.capacity() == 0) items_.reserve(first_reserve);
    items_.push_back(v);
    return true;
  }
  void clear() { items_.clear(); }
  // Value i for 1 <= i <= count, else -1 (also for 0 and negative i).
  std::int32_t item(int i) const {
    const auto k = static_cast<std::size_t>(static_cast<unsigned>(i) - 1u);
    return k < items_.size() ? items_[k] : -1;
  }

  // The values in the order added, for loops that walk the whole list.
  const std::int32_t* begin() const { return items_.data(); }
  const std::int32_t* end() const { return items_.data() + items_.size(); }

 private:
  static constexpr std::size_t first_reserve = 64;
  std::vector<std::int32_t> items_;
};

struct tsortseqlist_entry {
  std::int32_t seq = -1;  // 1-based position at which the entry was added
  float key = -1.0f;      // sort key
  std::int32_t data = 0;  // payload
};

// At most 2001 entries, sortable by key; equal keys keep the order in which
// they were added, and seq travels with its entry, so after a sort seq still
// tells where an entry came from.
class tsortseqlist {
 public:
  static constexpr int capacity = 2001;

  int count() const { return static_cast<int>(entries_.size()); }
  // Appends {seq = new length, key, data}; refused (false) when full.
  bool add(std::int32_t data, float key);
  // Appends {seq = new length, key} with data 0 (callers read only seq and key).
  bool add_key(float key) { return add(0, key); }
  void clear() { entries_.clear(); }
  // Stable sort by key, ascending or descending.
  void sort(bool descending);
  // Entry i for 1 <= i <= count, else {seq -1, key -1.0, data 0}.
  tsortseqlist_entry item(int i) const {
    const auto k = static_cast<std::size_t>(static_cast<unsigned>(i) - 1u);
    return k < entries_.size() ? entries_[k] : tsortseqlist_entry{};
  }

 private:
  std::vector<tsortseqlist_entry> entries_;
};

// A set of 2^20 integer slots with linear probing (about 5 MB, created once).
// A slot is free (state 0, value -1), used (1) or marked (2); nothing is ever
// removed, so a probe ends at the first free slot. -1 stands for "empty" and
// is therefore never stored.
class thash {
 public:
  static constexpr std::int32_t slot_count = 1 << 20;

  thash();
  // Every slot free again; cheaper than allocating a new table per wheel.
  void clear();
  // Every slot free, with at least twice `entries` slots (never fewer than
  // 2^20), so that a probe for an absent value ends at a free slot after a
  // few steps. A full table would make every lookup walk all of it.
  void clear_for(std::int64_t entries);
  std::int32_t table_size() const { return static_cast<std::int32_t>(mask_ + 1u); }
  // Probes from start (any int32, reduced modulo the slot count, a power of
  // two, to 0 .. slots - 1, also when negative). 1 or 2: the value is present with that state, slot = its
  // slot; 0: absent, slot = the first free slot met; -1: the table is full
  // and the value absent (slot unchanged).
  std::int32_t find(std::int32_t start, std::int32_t value, std::int32_t& slot) const;
  // Stores the value with state 1 when it is absent and there is room.
  // False when present, when the table is full, and for -1.
  bool add(std::int32_t start, std::int32_t value);
  // add() that also tells where the value is afterwards: its state there
  // (1 when just stored) and its slot; -1 when it is not there (the table
  // full, or the value -1).
  std::int32_t add_or_find(std::int32_t start, std::int32_t value, std::int32_t& slot);
  // Used -> marked; false when absent, already marked, full, or for -1.
  bool mark(std::int32_t start, std::int32_t value);

  std::int32_t value_at(std::int32_t slot) const { return values_[static_cast<std::size_t>(slot)]; }
  std::uint8_t state_at(std::int32_t slot) const { return states_[static_cast<std::size_t>(slot)]; }

 private:
  std::vector<std::int32_t> values_;
  std::vector<std::uint8_t> states_;
  std::uint32_t mask_ = static_cast<std::uint32_t>(slot_count) - 1u;
};

// Replaces the values by their distinct values ordered by how often they
// occurred: order 1 ascending frequency (低到高), any other order descending
// (高到低); values of equal frequency stay in ascending value order. Only
// 0 .. 999 are counted: anything else (a failed formula's -1, say) is left
// out. The distinct values are written to the front of `values`; the result
// is their number.
int rank_by_frequency(std::span<std::int32_t> values, int order);
// The same on a vector, which ends holding exactly the distinct values.
void rank_by_frequency(std::vector<std::int32_t>& values, int order);

}  // namespace tesmira
