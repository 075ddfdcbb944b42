// The fast routine of the coverage wheels and the fast guarantee check.
//
// Every subset of the selectable numbers that holds every banker is named by
// the colex rank of its free numbers' places in the selectable list. The
// generator lists the candidates in exactly the reverse colex order of those
// places, so a candidate's place in the generator's list follows from its
// numbers without a lookup table.
//
// The plain scan visits every live candidate for every pick. Most visits do
// nothing: a candidate that is neither to be discarded nor better than the
// best so far is passed over. The fast routine keeps, for every list
// position, the number the scan would compare (its count of uncovered
// targets, or a mark above every count when the scan would discard it) in a
// tree of maxima, and jumps straight to the next position whose number beats
// the best so far. What the scan does there (discard and pull the last
// candidate in, test, take as the best, stop) the fast routine does the same
// way, so the list, the tests and the picks stay those of the scan.

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "combine/combination_engine.h"
#include "combine/continue_filter.h"
#include "combine/wheels.h"

namespace tesmira {

namespace {

using count_t = std::int64_t;

// Enough for the subsets of 64 numbers of up to 7.
struct binomial_table {
  std::array<std::array<count_t, 8>, 65> c{};
  constexpr binomial_table() {
    for (std::size_t n = 0; n <= 64; ++n) {
      c[n][0] = 1;
      for (std::size_t k = 1; k < 8; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
  }
};
constexpr binomial_table binomials{};

inline count_t choose(int n, int k) {
  if (n < 0 || k < 0 || k > 7 || n > 64) return 0;
  return binomials.c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// Rank of ascending places among all sets of as many places.
inline count_t colex_rank(const int* places, int k) {
  count_t r = 0;
  for (int i = 0; i < k; ++i) r += choose(places[i], i + 1);
  return r;
}

void colex_places(count_t rank, int k, int* places) {
  for (int i = k - 1; i >= 0; --i) {
    int x = i;
    while (choose(x + 1, i + 1) <= rank) ++x;
    places[i] = x;
    rank -= choose(x, i + 1);
  }
}

// The next set of k ascending places below m in colex order; false after the last.
bool next_colex(int* places, int k, int m) {
  for (int i = 0; i < k; ++i) {
    const int limit = i + 1 < k ? places[i + 1] : m;
    if (places[i] + 1 < limit) {
      ++places[i];
      for (int j = 0; j < i; ++j) places[j] = j;
      return true;
    }
  }
  return false;
}

// Maxima over the list positions, a power of two wide. A leaf past the live
// candidates may keep an old value: every query asks for the first position
// from somewhere on, and one past the live ones means none.
class position_maxima {
 public:
  void build(const std::vector<std::int8_t>& leaves) {
    width_ = 1;
    while (width_ < leaves.size()) width_ *= 2;
    tree_.assign(2 * width_, std::int8_t{-1});
    std::copy(leaves.begin(), leaves.end(), tree_.begin() + static_cast<std::ptrdiff_t>(width_));
    for (std::size_t i = width_ - 1; i >= 1; --i) tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
  }
  std::int8_t at(std::size_t position) const { return tree_[width_ + position]; }
  void set(std::size_t position, std::int8_t value) {
    std::size_t node = width_ + position;
    tree_[node] = value;
    for (node /= 2; node >= 1; node /= 2) {
      const std::int8_t m = std::max(tree_[2 * node], tree_[2 * node + 1]);
      if (tree_[node] == m) break;
      tree_[node] = m;
    }
  }
  // The first position from `from` on whose value is above `floor`; the
  // width when there is none.
  std::size_t first_above(std::size_t from, std::int8_t floor) const {
    if (from >= width_) return width_;
    std::size_t node = width_ + from;
    while (tree_[node] <= floor) {
      while (node & 1u) node /= 2;
      if (node == 0) return width_;
      ++node;
    }
    while (node < width_) {
      node *= 2;
      if (tree_[node] <= floor) ++node;
    }
    return node - width_;
  }

 private:
  std::size_t width_ = 1;
  std::vector<std::int8_t> tree_;
};

// The scan discards a candidate at this mark; above every count of targets.
constexpr std::int8_t discard_mark = 127;

// The selectable numbers that are no bankers, in list order, and their
// places; the bankers. Not usable when a number is listed twice or a banker
// is unflagged or twice: the ranks would not name the generator's subsets.
struct free_list {
  std::array<int, number_capacity + 1> place_of{};
  std::vector<int> numbers;
  std::array<std::uint8_t, 6> bankers{};
  int banker_count = 0;
  bool usable = false;
};

free_list free_list_of(const combination_engine& e) {
  free_list f;
  f.place_of.fill(-1);
  for (const std::int32_t n : e.selectable_list) {
    if (n < 0 || n > number_capacity || e.main_banker[static_cast<std::size_t>(n)] != 0) continue;
    if (f.place_of[static_cast<std::size_t>(n)] >= 0) return f;
    f.place_of[static_cast<std::size_t>(n)] = static_cast<int>(f.numbers.size());
    f.numbers.push_back(n);
  }
  if (e.work_count < 0 || e.work_count > 6 || f.numbers.size() > 64) return f;
  for (int i = 0; i < e.work_count; ++i) {
    const std::uint8_t n = e.work_combination[static_cast<std::size_t>(i)];
    if (n > number_capacity || e.main_banker[n] == 0) return f;
    for (int j = 0; j < i; ++j)
      if (f.bankers[static_cast<std::size_t>(j)] == n) return f;
    f.bankers[static_cast<std::size_t>(i)] = n;
  }
  f.banker_count = e.work_count;
  f.usable = true;
  return f;
}

// The free places of a candidate, ascending (the list's order need not be
// the numbers' order); how many there are.
int free_places(const wheel_builder::row& c, int size, const std::array<int, number_capacity + 1>& place_of,
                std::array<int, 6>& places) {
  int n = 0;
  for (int q = 0; q < size; ++q) {
    const int place = place_of[c[static_cast<std::size_t>(q)]];
    if (place < 0) continue;
    int j = n++;
    for (; j > 0 && places[static_cast<std::size_t>(j - 1)] > place; --j)
      places[static_cast<std::size_t>(j)] = places[static_cast<std::size_t>(j - 1)];
    places[static_cast<std::size_t>(j)] = place;
  }
  return n;
}

// Calls f(rank) for every subset of kt of the ascending places.
template <class F>
void for_each_subset_rank(const std::array<int, 6>& places, int n, int kt, F&& f) {
  if (kt == n - 1) {
    // Each place left out in turn: the places below keep their rank terms,
    // those above move one down.
    std::array<count_t, 7> below{}, above{};
    for (int i = 0; i < n; ++i)
      below[static_cast<std::size_t>(i + 1)] = below[static_cast<std::size_t>(i)] + choose(places[static_cast<std::size_t>(i)], i + 1);
    for (int i = n - 1; i >= 0; --i)
      above[static_cast<std::size_t>(i)] = above[static_cast<std::size_t>(i + 1)] + choose(places[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < n; ++i) f(below[static_cast<std::size_t>(i)] + above[static_cast<std::size_t>(i + 1)]);
    return;
  }
  std::array<int, 7> pick_of{}, subset{};
  for (int i = 0; i < kt; ++i) pick_of[static_cast<std::size_t>(i)] = i;
  do {
    for (int i = 0; i < kt; ++i)
      subset[static_cast<std::size_t>(i)] = places[static_cast<std::size_t>(pick_of[static_cast<std::size_t>(i)])];
    f(colex_rank(subset.data(), kt));
  } while (next_colex(pick_of.data(), kt, n));
}

// The subsets' states by rank: the entry each rank belongs to (-1: the hash
// holds no such target) and each entry's state.
class entry_states final : public wheel_builder::subset_states {
 public:
  entry_states(const std::vector<std::int32_t>& entry_of, std::vector<std::uint8_t>& state,
               const std::array<int, number_capacity + 1>& place_of, int candidate_size, int kt, bool one_to_one)
      : entry_of_(entry_of), state_(state), place_of_(place_of), candidate_size_(candidate_size), kt_(kt),
        one_to_one_(one_to_one) {}

  void count(const wheel_builder::row& c, int& uncovered, int& covered) override {
    uncovered = covered = 0;
    std::array<int, 6> places{};
    const int n = free_places(c, candidate_size_, place_of_, places);
    if (one_to_one_) {
      for_each_subset_rank(places, n, kt_, [&](count_t u) {
        if (state_[static_cast<std::size_t>(u)] == 1)
          ++uncovered;
        else
          ++covered;
      });
      return;
    }
    for_each_subset_rank(places, n, kt_, [&](count_t u) {
      const std::int32_t entry = entry_of_[static_cast<std::size_t>(u)];
      if (entry < 0) return;
      if (state_[static_cast<std::size_t>(entry)] == 1)
        ++uncovered;
      else
        ++covered;
    });
  }
  std::int64_t mark(const wheel_builder::row& c) override {
    std::int64_t marked = 0;
    std::array<int, 6> places{};
    const int n = free_places(c, candidate_size_, place_of_, places);
    for_each_subset_rank(places, n, kt_, [&](count_t u) {
      const std::int32_t entry = entry_of_[static_cast<std::size_t>(u)];
      if (entry < 0 || state_[static_cast<std::size_t>(entry)] != 1) return;
      state_[static_cast<std::size_t>(entry)] = 2;
      ++marked;
    });
    return marked;
  }

 private:
  const std::vector<std::int32_t>& entry_of_;
  std::vector<std::uint8_t>& state_;
  const std::array<int, number_capacity + 1>& place_of_;
  int candidate_size_;
  int kt_;
  bool one_to_one_;
};

}  // namespace

bool wheel_builder::list_subsets_by_rank(std::vector<row>& list, int size) const {
  const free_list f = free_list_of(engine_);
  if (!f.usable) return false;
  const int k = size - f.banker_count;
  if (k < 0) return true;
  const int m = static_cast<int>(f.numbers.size());
  const count_t total = choose(m, k);
  if (total >= (count_t{1} << 31)) return false;
  const std::size_t base = list.size();
  list.resize(base + static_cast<std::size_t>(total));
  std::array<int, 7> places{};
  for (int i = 0; i < k; ++i) places[static_cast<std::size_t>(i)] = i;
  // The generator's order is the reverse of the ranks' order.
  for (count_t rank = 0; rank < total; ++rank) {
    row r{};
    int n = 0;
    auto put = [&](std::uint8_t number) {
      int j = n++;
      for (; j > 0 && r[static_cast<std::size_t>(j - 1)] > number; --j) r[static_cast<std::size_t>(j)] = r[static_cast<std::size_t>(j - 1)];
      r[static_cast<std::size_t>(j)] = number;
    };
    for (int i = 0; i < f.banker_count; ++i) put(f.bankers[static_cast<std::size_t>(i)]);
    for (int i = 0; i < k; ++i)
      put(static_cast<std::uint8_t>(f.numbers[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])]));
    list[base + static_cast<std::size_t>(total - 1 - rank)] = r;
    next_colex(places.data(), k, m);
  }
  return true;
}

std::optional<bool> wheel_builder::build_wheel_fast(wheel_type type, combination_test* test) {
  combination_engine& e = engine_;
  const int bankers = e.work_count;
  const int t = target_size_;
  if (bankers < 0 || bankers > t || t >= candidate_size_) return std::nullopt;

  const free_list f = free_list_of(e);
  if (!f.usable) return std::nullopt;
  const std::array<int, number_capacity + 1>& place_of = f.place_of;
  const std::vector<int>& free_numbers = f.numbers;
  const std::array<std::uint8_t, 6>& banker_numbers = f.bankers;
  const int m = static_cast<int>(free_numbers.size());
  const int k = candidate_size_ - bankers;  // free numbers of a candidate
  const int kt = t - bankers;               // free numbers of a target
  const count_t candidate_total = choose(m, k);
  if (m > 64 || candidate_total != static_cast<count_t>(candidates_.size()) || live_ != candidate_total ||
      candidate_total >= (count_t{1} << 31))
    return std::nullopt;

  const bool tested = test != nullptr && type != wheel_type::five_four;
  const bool stage_one = type == wheel_type::five_four;
  const bool discard_touching =
      type == wheel_type::six_five || type == wheel_type::six_four || type == wheel_type::five_four;

  // 1. The targets into the hash as the scan has them, and every subset a
  // candidate can hold named by the slot where the scan would find it. Sets
  // the hash finds at one slot are one target for the scan, so they are one
  // entry here, named by the first of them; `more_members` keeps the others.
  const count_t subset_total = choose(m, kt);
  std::vector<std::int32_t> entry_of(static_cast<std::size_t>(subset_total), -1);
  std::vector<std::uint8_t> entry_state(static_cast<std::size_t>(subset_total), 0);
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> more_members;
  count_t entries_found = 0;
  {
    std::vector<std::int32_t> owner(static_cast<std::size_t>(hash_.table_size()), -1);
    auto found_at = [&](count_t u, std::int32_t state, std::int32_t slot) {
      if (state != 1 && state != 2) return;
      ++entries_found;
      std::int32_t& first = owner[static_cast<std::size_t>(slot)];
      if (first < 0) {
        first = static_cast<std::int32_t>(u);
        entry_state[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(state);
      } else {
        more_members[first].push_back(static_cast<std::int32_t>(u));
      }
      entry_of[static_cast<std::size_t>(u)] = first;
    };
    if (type != wheel_type::five_four_second) {
      // The targets are every subset a candidate can hold: where each one's
      // add leaves it is where every later lookup finds it.
      std::array<int, 6> places{};
      for (const row& r : targets_) {
        std::int32_t slot = 0;
        const std::int32_t state = hash_.add_or_find(slot_sum(r.data(), t), key_sum(r.data(), t), slot);
        free_places(r, t, place_of, places);
        found_at(colex_rank(places.data(), kt), state, slot);
      }
    } else {
      // The targets are a first stage's tickets; the other subsets are
      // looked up once the hash holds them all.
      for (const row& r : targets_) hash_.add(slot_sum(r.data(), t), key_sum(r.data(), t));
      std::int32_t banker_slot = 0, banker_key = 0;
      for (int i = 0; i < bankers; ++i) {
        banker_slot += e.slot_weight[banker_numbers[static_cast<std::size_t>(i)]];
        banker_key += e.key_weight[banker_numbers[static_cast<std::size_t>(i)]];
      }
      std::array<int, 7> places{};
      for (int i = 0; i < kt; ++i) places[static_cast<std::size_t>(i)] = i;
      for (count_t u = 0; u < subset_total; ++u) {
        std::int32_t s = banker_slot, key = banker_key;
        for (int i = 0; i < kt; ++i) {
          const int n = free_numbers[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])];
          s += e.slot_weight[static_cast<std::size_t>(n)];
          key += e.key_weight[static_cast<std::size_t>(n)];
        }
        std::int32_t slot = 0;
        const std::int32_t state = hash_.find(s, key, slot);
        found_at(u, state, slot);
        if (u + 1 < subset_total) next_colex(places.data(), kt, m);
      }
    }
  }
  // Every subset its own entry: the states by rank need no indirection.
  const bool one_to_one = entries_found == subset_total && more_members.empty();

  // The types that discard every candidate touching a covered target leave
  // no candidate passed over: every live one has all its targets uncovered,
  // so the scan stops at the first it keeps (or, once, runs through the list
  // discarding). The page's scan with the states by rank is as fast as it gets.
  if (discard_touching) {
    entry_states states(entry_of, entry_state, place_of, candidate_size_, kt, one_to_one);
    return scan_wheel(type, test, states);
  }

  // Calls f(generator index) for every candidate that holds the subset of
  // these free places (ascending, kt of them).
  const int extra = k - kt;
  auto for_each_holder = [&](const int* places, auto&& f) {
    std::array<int, 8> merged{};
    // Ranks of the candidates holding the subset and one more place x; with
    // two more, first x then every y above it.
    auto with_one = [&](const int* s, int size, int from, auto&& g) {
      std::array<count_t, 8> below{}, above{};
      for (int i = 0; i < size; ++i)
        below[static_cast<std::size_t>(i + 1)] = below[static_cast<std::size_t>(i)] + choose(s[i], i + 1);
      for (int i = size - 1; i >= 0; --i)
        above[static_cast<std::size_t>(i)] = above[static_cast<std::size_t>(i + 1)] + choose(s[i], i + 2);
      int j = 0;
      while (j < size && s[j] < from) ++j;
      for (int x = from; x < m; ++x) {
        if (j < size && s[j] == x) {
          ++j;
          continue;
        }
        g(x, j, below[static_cast<std::size_t>(j)] + choose(x, j + 1) + above[static_cast<std::size_t>(j)]);
      }
    };
    if (extra == 1) {
      with_one(places, kt, 0, [&](int, int, count_t rank) { f(static_cast<std::int32_t>(candidate_total - 1 - rank)); });
      return;
    }
    with_one(places, kt, 0, [&](int x, int j, count_t) {
      for (int i = 0; i < j; ++i) merged[static_cast<std::size_t>(i)] = places[i];
      merged[static_cast<std::size_t>(j)] = x;
      for (int i = j; i < kt; ++i) merged[static_cast<std::size_t>(i + 1)] = places[i];
      with_one(merged.data(), kt + 1, x + 1,
               [&](int, int, count_t rank) { f(static_cast<std::int32_t>(candidate_total - 1 - rank)); });
    });
  };

  // 2. Every candidate's count of uncovered targets (all of its subsets are
  // targets unless the targets are a first stage's tickets). Covered ones
  // do not discard here.
  const auto total = static_cast<std::size_t>(candidate_total);
  std::vector<std::int8_t> uncovered(total, 0);
  if (entries_found == subset_total) {
    std::fill(uncovered.begin(), uncovered.end(), static_cast<std::int8_t>(choose(k, kt)));
  } else {
    std::array<int, 7> places{};
    for (count_t u = 0; u < subset_total; ++u) {
      if (u == 0)
        for (int i = 0; i < kt; ++i) places[static_cast<std::size_t>(i)] = i;
      else
        next_colex(places.data(), kt, m);
      if (entry_of[static_cast<std::size_t>(u)] < 0) continue;
      for_each_holder(places.data(), [&](std::int32_t g) { ++uncovered[static_cast<std::size_t>(g)]; });
    }
  }
  auto mark_of = [&](std::int32_t g) -> std::int8_t {
    const std::int8_t j = uncovered[static_cast<std::size_t>(g)];
    return j == 0 ? discard_mark : j;
  };

  // The list: position -> candidate, candidate -> position (-1 once gone).
  std::vector<std::int32_t> at(total), where(total);
  std::vector<std::int8_t> marks(total);
  for (std::size_t i = 0; i < total; ++i) {
    at[i] = static_cast<std::int32_t>(i);
    where[i] = static_cast<std::int32_t>(i);
    marks[i] = mark_of(static_cast<std::int32_t>(i));
  }
  position_maxima maxima;
  maxima.build(marks);
  std::vector<std::int8_t>().swap(marks);

  // The list's removal: the last live candidate moves into the place.
  auto remove_at = [&](std::int32_t p) {
    const std::int32_t gone = at[static_cast<std::size_t>(p)];
    const std::int32_t last = live_ - 1;
    const std::int32_t moved = at[static_cast<std::size_t>(last)];
    at[static_cast<std::size_t>(p)] = moved;
    where[static_cast<std::size_t>(moved)] = p;
    where[static_cast<std::size_t>(gone)] = -1;
    if (p != last) maxima.set(static_cast<std::size_t>(p), maxima.at(static_cast<std::size_t>(last)));
    --live_;
  };
  auto candidate = [&](std::int32_t p) -> const row& {
    return candidates_[static_cast<std::size_t>(at[static_cast<std::size_t>(p)])];
  };

  result_partition partition;
  std::int32_t stop_bound = 100000;
  covered_ = 0;
  const auto target_total = static_cast<std::int64_t>(targets_.size());
  const bool had_candidates = live_ > 0;
  while (covered_ < target_total && had_candidates) {
    // a.
    if (live_ == 0) return false;
    std::int32_t pick = -1;
    std::int32_t score = -1;
    std::uint8_t marker = 0;
    if (type != wheel_type::five_four_second && first_pick_pending_) {
      // b.
      first_pick_pending_ = false;
      if (tested) {
        while (!passes(candidate(0), *test)) {
          remove_at(0);
          if (live_ == 0) return false;
        }
        marker = e.tolerance_marker;
      }
      pick = 0;
      score = 6;
    } else {
      // c. Only the positions the scan acts on: a candidate to discard, or
      // one above the best so far.
      for (std::size_t i = 0;;) {
        const std::size_t p = maxima.first_above(i, static_cast<std::int8_t>(score));
        if (p >= static_cast<std::size_t>(live_)) break;
        const auto position = static_cast<std::int32_t>(p);
        bool discard = maxima.at(p) == discard_mark;
        if (!discard) {
          if (tested && !passes(candidate(position), *test)) {
            discard = true;
          } else {
            score = uncovered[static_cast<std::size_t>(at[p])];
            pick = position;
            marker = e.tolerance_marker;
            if (score == stop_bound) break;
            i = p + 1;
            continue;
          }
        }
        if (live_ == 1) return false;
        remove_at(position);
        i = p;
      }
      // d.
      if (score < 0) return false;
    }
    // e.
    stop_bound = score;
    const row chosen = candidate(pick);
    if (stage_one) {
      first_stage_.push_back(chosen);
    } else {
      e.main_results.append(chosen.data());
      if (tested) partition.place(e.main_results, e.main_results.count(), marker);
    }
    // f. Each newly covered entry lowers the count of every candidate that
    // holds one of its sets.
    std::array<int, 6> chosen_places{};
    int free_count = 0;
    for (int q = 0; q < candidate_size_; ++q) {
      const int place = place_of[chosen[static_cast<std::size_t>(q)]];
      if (place >= 0) chosen_places[static_cast<std::size_t>(free_count++)] = place;
    }
    // The list's order need not be the numbers' order.
    for (int i = 1; i < free_count; ++i)
      for (int j = i; j > 0 && chosen_places[static_cast<std::size_t>(j - 1)] > chosen_places[static_cast<std::size_t>(j)]; --j)
        std::swap(chosen_places[static_cast<std::size_t>(j - 1)], chosen_places[static_cast<std::size_t>(j)]);
    auto lower = [&](std::int32_t g) {
      const std::int32_t p = where[static_cast<std::size_t>(g)];
      if (p < 0) return;
      --uncovered[static_cast<std::size_t>(g)];
      const std::int8_t mark = mark_of(g);
      if (maxima.at(static_cast<std::size_t>(p)) != mark) maxima.set(static_cast<std::size_t>(p), mark);
    };
    std::array<int, 7> pick_of{}, places{};
    for (int i = 0; i < kt; ++i) pick_of[static_cast<std::size_t>(i)] = i;
    do {
      for (int i = 0; i < kt; ++i)
        places[static_cast<std::size_t>(i)] = chosen_places[static_cast<std::size_t>(pick_of[static_cast<std::size_t>(i)])];
      const std::int32_t entry = entry_of[static_cast<std::size_t>(colex_rank(places.data(), kt))];
      if (entry < 0 || entry_state[static_cast<std::size_t>(entry)] != 1) continue;
      entry_state[static_cast<std::size_t>(entry)] = 2;
      ++covered_;
      std::array<int, 7> member{};
      colex_places(entry, kt, member.data());
      for_each_holder(member.data(), lower);
      if (const auto more = more_members.find(entry); more != more_members.end())
        for (const std::int32_t u : more->second) {
          colex_places(u, kt, member.data());
          for_each_holder(member.data(), lower);
        }
    } while (next_colex(pick_of.data(), kt, free_count));
    // g.
    remove_at(pick);
  }
  return covered_ == target_total;
}

// --- the guarantee ------------------------------------------------------------------

void check_wheel_guarantee(wheel_report& report, const std::vector<int>& pool, const std::vector<int>& bankers,
                           const std::vector<std::array<std::uint8_t, 6>>& tickets) {
  const int drawn = wheel_drawn(report.type);
  const int kept = wheel_kept(report.type);
  // Places: the free numbers first, then the bankers, so that a drawn set's
  // places come out ascending. Anything the places cannot name (a number
  // twice, a ticket number outside the pool) goes to the plain check.
  std::array<int, 64> place_of{};
  place_of.fill(-1);
  std::vector<int> free_numbers;
  std::uint64_t banker_mask = 0;
  for (const int b : bankers) {
    if (b < 0 || b > 63 || (banker_mask >> b & 1u) != 0) return check_wheel_guarantee_plain(report, pool, bankers, tickets);
    banker_mask |= std::uint64_t{1} << b;
  }
  for (const int n : pool) {
    if (n < 0 || n > 63) return check_wheel_guarantee_plain(report, pool, bankers, tickets);
    if ((banker_mask >> n & 1u) != 0) continue;
    if (place_of[static_cast<std::size_t>(n)] >= 0) return check_wheel_guarantee_plain(report, pool, bankers, tickets);
    place_of[static_cast<std::size_t>(n)] = static_cast<int>(free_numbers.size());
    free_numbers.push_back(n);
  }
  const int f = static_cast<int>(free_numbers.size());
  for (std::size_t i = 0; i < bankers.size(); ++i) place_of[static_cast<std::size_t>(bankers[i])] = f + static_cast<int>(i);
  const int places_total = f + static_cast<int>(bankers.size());

  report.guarantee_sets = 0;
  report.guarantee_missed = 0;
  const int need = drawn - static_cast<int>(bankers.size());
  if (need < 0 || need > f) return;

  // Every `kept`-subset some ticket holds, by rank.
  std::vector<std::uint64_t> held(static_cast<std::size_t>(choose(places_total, kept) / 64 + 1), 0);
  std::array<int, 6> ticket_places{}, subset{};
  std::array<int, 7> pick_of{};
  for (const auto& ticket : tickets) {
    std::uint64_t seen = 0;
    for (std::size_t q = 0; q < 6; ++q) {
      const int n = ticket[q];
      const int place = n <= 63 ? place_of[static_cast<std::size_t>(n)] : -1;
      if (place < 0 || (seen >> place & 1u) != 0) return check_wheel_guarantee_plain(report, pool, bankers, tickets);
      seen |= std::uint64_t{1} << place;
      ticket_places[q] = place;
    }
    for (std::size_t i = 1; i < 6; ++i)
      for (std::size_t j = i; j > 0 && ticket_places[j - 1] > ticket_places[j]; --j) std::swap(ticket_places[j - 1], ticket_places[j]);
    for (int i = 0; i < kept; ++i) pick_of[static_cast<std::size_t>(i)] = i;
    do {
      for (int i = 0; i < kept; ++i)
        subset[static_cast<std::size_t>(i)] = ticket_places[static_cast<std::size_t>(pick_of[static_cast<std::size_t>(i)])];
      const count_t r = colex_rank(subset.data(), kept);
      held[static_cast<std::size_t>(r / 64)] |= std::uint64_t{1} << (r % 64);
    } while (next_colex(pick_of.data(), kept, 6));
  }

  std::array<int, 6> draw{};
  std::array<int, 7> free_pick{};
  for (std::size_t i = 0; i < bankers.size(); ++i) draw[static_cast<std::size_t>(need) + i] = f + static_cast<int>(i);
  for (int i = 0; i < need; ++i) free_pick[static_cast<std::size_t>(i)] = i;
  do {
    std::copy_n(free_pick.begin(), need, draw.begin());
    ++report.guarantee_sets;
    bool found = false;
    for_each_subset_rank(draw, drawn, kept, [&](count_t r) {
      found = found || (held[static_cast<std::size_t>(r / 64)] >> (r % 64) & 1u) != 0;
    });
    if (!found) ++report.guarantee_missed;
  } while (next_colex(free_pick.data(), need, f));
}

}  // namespace tesmira
