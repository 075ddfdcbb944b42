/*
 * Builds sets of six-number tickets from the engine's selectable numbers and then measures how
 * well they keep a wheel's promise about matched numbers. A run lists every candidate ticket and
 * every target subset, clears the hash, and greedily picks the candidate that covers the most
 * uncovered targets until all are covered or no candidate is left. The hash holds the covered
 * state of the targets, while live_ marks how many rows at the front of candidates_ are still in
 * play. The engine must already hold the bankers in work_combination, since every listed subset is
 * grown from them. The final check counts draws on the tickets themselves and does not rely on the
 * hash.
 */
#include "combine/wheels.h"

#include <algorithm>
#include <unordered_set>

#include "combine/combination_engine.h"
#include "combine/continue_filter.h"

namespace tesmira {

namespace {

struct type_name {
  wheel_type type;
  std::string_view text;
};
// five_four_second has no entry, because it is only the inner second pass of five_four; parsing a
// text can therefore never yield it.
constexpr type_name type_names[] = {
    {wheel_type::six_five, "中六保五"},  {wheel_type::five_five, "中五保五"}, {wheel_type::five_four, "中五保四"},
    {wheel_type::six_four, "中六保四"},  {wheel_type::four_four, "中四保四"},
};

// For these types a candidate is dropped as soon as one of its subsets is already covered, so
// chosen tickets share no target. The other types accept overlap as long as something new is
// covered.
bool discards_touching(wheel_type type) {
  return type == wheel_type::six_five || type == wheel_type::six_four || type == wheel_type::five_four;
}

// Size of the targets, which must agree with target_size_ when the hash is filled and probed.
// five_four works on 4-number subsets in its first pass and on 5-number ones in its second.
int subset_size(wheel_type type) {
  switch (type) {
    case wheel_type::six_five:
    case wheel_type::five_five:
    case wheel_type::five_four_second:
      return 5;
    default:
      return 4;
  }
}

// The position subsets of `size` out of `of` positions, as bit masks.
std::vector<std::uint8_t> position_subsets(int of, int size) {
  std::vector<std::uint8_t> out;
  for (unsigned m = 0; m < (1u << of); ++m)
    if (__builtin_popcount(m) == size) out.push_back(static_cast<std::uint8_t>(m));
  return out;
}

// Calls f(mask) for every subset of `size` of the numbers, each or-ed with `base`.
template <class F>
void for_each_subset(const std::vector<int>& numbers, int size, std::uint64_t base, F&& f) {
  const int n = static_cast<int>(numbers.size());
  if (size < 0 || size > n) return;
  std::vector<int> idx(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) idx[static_cast<std::size_t>(i)] = i;
  while (true) {
    std::uint64_t m = base;
    for (int i : idx) m |= std::uint64_t{1} << numbers[static_cast<std::size_t>(i)];
    if (!f(m)) return;
    // Advances like an odometer: find the rightmost index not yet at its last place, raise it, and
    // restart those after it just behind. With n = 4 and size = 2, {0,3} has its second index at
    // the limit 3, so the first goes to 1 and the next subset is {1,2}.
    int i = size - 1;
    while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - size + i) --i;
    if (i < 0) return;
    ++idx[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < size; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
  }
}

}  // namespace

std::optional<wheel_type> wheel_type_of(std::string_view text) {
  for (const type_name& t : type_names)
    if (t.text == text) return t.type;
  return std::nullopt;
}

std::string_view wheel_type_text(wheel_type type) {
  if (type == wheel_type::five_four_second) type = wheel_type::five_four;
  for (const type_name& t : type_names)
    if (t.type == type) return t.text;
  return {};
}

// Read together with wheel_kept, this gives the promise: six_four means that out of 6 drawn
// numbers some ticket holds at least 4.
int wheel_drawn(wheel_type type) {
  switch (type) {
    case wheel_type::six_five:
    case wheel_type::six_four:
      return 6;
    case wheel_type::four_four:
      return 4;
    default:
      return 5;
  }
}

int wheel_kept(wheel_type type) {
  return type == wheel_type::six_five || type == wheel_type::five_five ? 5 : 4;
}

// An empty string means there is nothing to report.
std::string wheel_notice(const wheel_report& r) {
  // Uncovered targets alone say nothing: the packings of 中六保五 and
  // 中六保四 leave most of them uncovered and still keep their promise.
  if (r.guarantee_holds()) return {};
  const std::string drawn = std::to_string(wheel_drawn(r.type));
  const std::string kept = std::to_string(wheel_kept(r.type));
  return std::string(wheel_type_text(r.type)) + "的保证不成立：共" + std::to_string(r.guarantee_sets) + "组" + drawn +
         "个号码中，有" + std::to_string(r.guarantee_missed) + "组开出时没有一注含其中" + kept + "个（" +
         std::to_string(r.tickets) + "注）。";
}

std::string wheel_status_suffix(const wheel_report& r) {
  return "  覆盖目标" + std::to_string(r.targets_covered) + "/" + std::to_string(r.targets);
}

// Tries every possible draw that contains all the bankers. With six_five, a pool of 10 and one
// banker, that is 5 of the 9 free numbers, or 126 draws. A draw is missed when none of its
// `kept`-subsets lies in a ticket. Pool and banker numbers must be in 0..63.
void check_wheel_guarantee_plain(wheel_report& report, const std::vector<int>& pool, const std::vector<int>& bankers,
                                 const std::vector<std::array<std::uint8_t, 6>>& tickets) {
  const int drawn = wheel_drawn(report.type);
  const int kept = wheel_kept(report.type);
  report.guarantee_sets = 0;
  report.guarantee_missed = 0;
  std::uint64_t banker_mask = 0;
  for (int b : bankers) banker_mask |= std::uint64_t{1} << b;
  std::vector<int> free_numbers;
  for (int n : pool)
    if ((banker_mask >> n & 1u) == 0) free_numbers.push_back(n);
  const int need = drawn - static_cast<int>(bankers.size());
  // More bankers than drawn numbers leaves no draw to examine, so both counters stay 0.
  if (need < 0) return;

  // Every `kept`-subset some ticket holds.
  std::unordered_set<std::uint64_t> held;
  // A six-number ticket has 6 or 15 subsets of the sizes wheel_kept returns, so 20 per ticket
  // avoids rehashing.
  held.reserve(tickets.size() * 20 + 1);
  for (const auto& t : tickets) {
    std::vector<int> nums(t.begin(), t.end());
    for_each_subset(nums, kept, 0, [&](std::uint64_t m) {
      held.insert(m);
      return true;
    });
  }
  for_each_subset(free_numbers, need, banker_mask, [&](std::uint64_t drawn_mask) {
    ++report.guarantee_sets;
    std::vector<int> nums;
    for (int n = 0; n < 64; ++n)
      if (drawn_mask >> n & 1u) nums.push_back(n);
    bool found = false;
    // One held subset is enough, so the search stops at the first hit.
    for_each_subset(nums, kept, 0, [&](std::uint64_t m) {
      found = held.count(m) != 0;
      return !found;
    });
    if (!found) ++report.guarantee_missed;
    return true;
  });
}

// --- the builder ------------------------------------------------------------------

wheel_builder::wheel_builder(combination_engine& engine, wheel_routine routine)
    : engine_(engine), routine_(routine) {}

// Only the free numbers vary, because the bankers already fill work_count places of each subset.
void wheel_builder::reserve_subsets(std::vector<row>& list, int size) const {
  int free_numbers = 0;
  for (const std::int32_t n : engine_.selectable_list)
    if (n >= 0 && n <= number_capacity && engine_.main_banker[static_cast<std::size_t>(n)] == 0) ++free_numbers;
  const int pick = size - engine_.work_count;
  if (pick < 0 || pick > free_numbers) return;
  std::int64_t count = 1;
  // The division is exact at each step, since the running value is itself a binomial coefficient:
  // for 6 out of 10 it goes 10, 45, 120, 210, 252, 210.
  for (int i = 0; i < pick; ++i) count = count * (free_numbers - i) / (i + 1);
  list.reserve(list.size() + static_cast<std::size_t>(count));
}

// A sum does not depend on the order of the numbers, so a target and the same subset found inside
// a candidate give the same slot and key sums.
std::int32_t wheel_builder::slot_sum(const std::uint8_t* numbers, int n) const {
  std::int32_t s = 0;
  for (int i = 0; i < n; ++i) s += engine_.slot_weight[numbers[i]];
  return s;
}

std::int32_t wheel_builder::key_sum(const std::uint8_t* numbers, int n) const {
  std::int32_t s = 0;
  for (int i = 0; i < n; ++i) s += engine_.key_weight[numbers[i]];
  return s;
}

// Call this after targets_ is filled and before building, as the size is taken from the list. It
// also rearms the shortcut for the first pick.
void wheel_builder::reset_hash() {
  // Sized by the targets: over 44 numbers and more their 5-number subsets
  // outnumber the page's 2^20 slots.
  hash_.clear_for(static_cast<std::int64_t>(targets_.size()));
  first_pick_pending_ = true;
}

// Walks the selectable list from its end, first taking each number and then leaving it out.
// `index` is one past the next item, so index - 1 items remain. The resulting order matters: the
// first candidate is picked first, and later ties go to the earlier row.
void wheel_builder::enumerate_subsets(int index, int size, bool target) {
  combination_engine& e = engine_;
  const int c = e.work_count;
  // Stops when the bankers alone exceed the size, or when the remaining items cannot fill the
  // subset.
  if (c > size || (index - 1) + c < size) return;
  if (c == size) {
    // Loops, not std::copy and std::sort: over millions of subsets their
    // library calls to move a few bytes cost more than the rest of the visit.
    row r{};
    for (int i = 0; i < c; ++i) {
      const std::uint8_t n = e.work_combination[static_cast<std::size_t>(i)];
      int j = i;
      for (; j > 0 && r[static_cast<std::size_t>(j - 1)] > n; --j) r[static_cast<std::size_t>(j)] = r[static_cast<std::size_t>(j - 1)];
      r[static_cast<std::size_t>(j)] = n;
    }
    (target ? targets_ : candidates_).push_back(r);
    return;
  }
  if (index == 1) return;
  const std::int32_t n = e.selectable_list.item(index - 1);
  if (n >= 0 && n <= number_capacity && e.main_banker[static_cast<std::size_t>(n)] == 0) {
    e.work_combination[static_cast<std::size_t>(e.work_count++)] = static_cast<std::uint8_t>(n);
    enumerate_subsets(index - 1, size, target);
    // Restoring the count leaves only the bankers in work_combination once the walk is over, which
    // the next listing and run both rely on.
    --e.work_count;
  }
  enumerate_subsets(index - 1, size, target);
}

void wheel_builder::collect_subsets(int index, int size, bool target) {
  std::vector<row>& list = target ? targets_ : candidates_;
  // When the ranked listing returns false, the recursive walk fills the list instead.
  if (routine_ == wheel_routine::fast && list_subsets_by_rank(list, size)) return;
  reserve_subsets(list, size);
  enumerate_subsets(index, size, target);
}

void wheel_builder::prepare_wheel(wheel_type type) {
  candidates_.clear();
  targets_.clear();
  const int index = engine_.selectable_list.count() + 1;
  candidate_size_ = 6;
  collect_subsets(index, 6, false);
  target_size_ = subset_size(type);
  collect_subsets(index, target_size_, true);
  live_ = static_cast<std::int32_t>(candidates_.size());
}

// Moves the last live row into the gap, so removal is constant time but changes the order. Whoever
// is scanning must look at position i again, and live_ must be at least 1.
void wheel_builder::remove_candidate(std::int32_t i) {
  candidates_[static_cast<std::size_t>(i)] = candidates_[static_cast<std::size_t>(live_ - 1)];
  --live_;
}

// Callers that need engine_.tolerance_marker read it right after this call, before another
// candidate is tested.
bool wheel_builder::passes(const row& candidate, combination_test& test) {
  engine_.load_test_array(candidate.data(), candidate_size_);
  ++engine_.tested_count;
  return test.test_combination(0);
}

bool wheel_builder::build_wheel(wheel_type type, combination_test* test) {
  if (routine_ == wheel_routine::fast)
    if (const std::optional<bool> done = build_wheel_fast(type, test)) return *done;
  return build_wheel_plain(type, test);
}

namespace {

// The candidates' subsets as the page looks them up: by their weight sums in
// the wheel's hash.
class hash_states final : public wheel_builder::subset_states {
 public:
  hash_states(const combination_engine& engine, thash& hash, int candidate_size, int subset_size)
      : engine_(engine), hash_(hash), candidate_size_(candidate_size),
        subsets_(position_subsets(candidate_size, subset_size)) {}

  // State 1 is a target still uncovered and state 2 one already covered; subsets in any other
  // state count for neither.
  void count(const wheel_builder::row& c, int& uncovered, int& covered) override {
    uncovered = covered = 0;
    const int n = sums(c);
    for (int q = 0; q < n; ++q) {
      std::int32_t slot = 0;
      const std::int32_t state = hash_.find(slot_[static_cast<std::size_t>(q)], key_[static_cast<std::size_t>(q)], slot);
      if (state == 1)
        ++uncovered;
      else if (state == 2)
        ++covered;
    }
  }
  std::int64_t mark(const wheel_builder::row& c) override {
    std::int64_t marked = 0;
    const int n = sums(c);
    for (int q = 0; q < n; ++q)
      if (hash_.mark(slot_[static_cast<std::size_t>(q)], key_[static_cast<std::size_t>(q)])) ++marked;
    return marked;
  }

 private:
  // The sums of the candidate's subsets that hold every banker.
  int sums(const wheel_builder::row& c) {
    // Every target contains all the bankers, so a subset lacking one cannot be a target and is
    // skipped. With a banker at position 0 of six, five of the six 5-number masks remain.
    unsigned banker_positions = 0;
    for (int q = 0; q < candidate_size_; ++q)
      if (engine_.main_banker[c[static_cast<std::size_t>(q)]] != 0) banker_positions |= 1u << q;
    int count = 0;
    for (const std::uint8_t m : subsets_) {
      if ((banker_positions & ~static_cast<unsigned>(m)) != 0) continue;
      std::int32_t s = 0, k = 0;
      for (int q = 0; q < candidate_size_; ++q)
        if (m >> q & 1u) {
          s += engine_.slot_weight[c[static_cast<std::size_t>(q)]];
          k += engine_.key_weight[c[static_cast<std::size_t>(q)]];
        }
      slot_[static_cast<std::size_t>(count)] = s;
      key_[static_cast<std::size_t>(count)] = k;
      ++count;
    }
    return count;
  }

  const combination_engine& engine_;
  thash& hash_;
  int candidate_size_;
  std::vector<std::uint8_t> subsets_;
  // Scratch space refilled by each call of sums; 20 entries are enough for the subsets of any one
  // size out of six positions.
  std::array<std::int32_t, 20> slot_{}, key_{};
};

}  // namespace

bool wheel_builder::build_wheel_plain(wheel_type type, combination_test* test) {
  for (const row& r : targets_) hash_.add(slot_sum(r.data(), target_size_), key_sum(r.data(), target_size_));
  hash_states states(engine_, hash_, candidate_size_, subset_size(type));
  return scan_wheel(type, test, states);
}

bool wheel_builder::scan_wheel(wheel_type type, combination_test* test, subset_states& states) {
  // The first pass of five_four produces intermediate 5-number rows, so the caller's test is
  // applied only to the tickets of its second pass.
  const bool tested = test != nullptr && type != wheel_type::five_four;
  const bool stage_one = type == wheel_type::five_four;
  const bool discard_touching = discards_touching(type);

  result_partition partition;
  std::int32_t stop_bound = 100000;
  covered_ = 0;
  const auto target_total = static_cast<std::int64_t>(targets_.size());

  // Starting without candidates skips the loop, and the result is then true only if there are no
  // targets either.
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
        while (!passes(candidates_[0], *test)) {
          remove_candidate(0);
          if (live_ == 0) return false;
        }
        marker = engine_.tolerance_marker;
      }
      // The first candidate that passes is taken without counting, as nothing is covered yet. The
      // score of 6 is the number of 5-number subsets in a six-number ticket.
      pick = 0;
      score = 6;
    } else {
      // c.
      for (std::int32_t i = 0; i < live_;) {
        int uncovered = 0, touched = 0;
        states.count(candidates_[static_cast<std::size_t>(i)], uncovered, touched);
        // A discard can be permanent: as tickets are added, a candidate's uncovered count only
        // falls and its touched count only rises.
        bool discard = uncovered == 0 || (touched > 0 && discard_touching);
        if (!discard && uncovered > score) {
          // The test runs only for a candidate that would become the new best, which spares
          // testing the rest.
          if (tested && !passes(candidates_[static_cast<std::size_t>(i)], *test)) {
            discard = true;
          } else {
            score = uncovered;
            pick = i;
            marker = engine_.tolerance_marker;
            // Once a full scan has set the bound, no later candidate can exceed it, because
            // uncovered counts never grow. The first one to equal it is as good as any, so the
            // scan ends.
            if (uncovered == stop_bound) break;
          }
        }
        if (discard) {
          // A pick made earlier in this scan would still be in the list, so discarding the sole
          // live row means that nothing can be chosen.
          if (live_ == 1) return false;
          remove_candidate(i);
          // i stays put because remove_candidate has just moved an unseen row into this place. An
          // earlier pick sits below i and keeps its index.
          continue;
        }
        ++i;
      }
      // d.
      if (score < 0) return false;
    }
    // e.
    stop_bound = score;
    const row chosen = candidates_[static_cast<std::size_t>(pick)];
    if (stage_one) {
      first_stage_.push_back(chosen);
    } else {
      engine_.main_results.append(chosen.data());
      if (tested) partition.place(engine_.main_results, engine_.main_results.count(), marker);
    }
    // f.
    covered_ += states.mark(chosen);
    // g.
    remove_candidate(pick);
  }
  // With no candidate at all nothing is covered, whatever the loop saw.
  return covered_ == target_total;
}

// five_four is built in two passes, and its report describes the second: `complete` and the target
// figures then refer to first-pass tickets being covered, not to 4-number subsets.
wheel_report wheel_builder::run(wheel_type type, combination_test* test) {
  wheel_report report;
  report.type = type;
  first_stage_.clear();
  if (type == wheel_type::five_four) {
    // First stage: 5-number tickets over the 4-number subsets.
    candidates_.clear();
    targets_.clear();
    const int index = engine_.selectable_list.count() + 1;
    candidate_size_ = 5;
    collect_subsets(index, 5, false);
    target_size_ = 4;
    collect_subsets(index, 4, true);
    live_ = static_cast<std::int32_t>(candidates_.size());
    reset_hash();
    build_wheel(wheel_type::five_four, test);
    // Second stage: 6-number tickets over the first stage's tickets.
    engine_.main_results.truncate(0);
    // The 5-number tickets become the targets. A 4-number subset inside one of them is then also
    // inside whichever six-number ticket covers it, which carries the first pass's coverage over
    // to the final tickets.
    targets_ = first_stage_;
    target_size_ = 5;
    candidates_.clear();
    candidate_size_ = 6;
    collect_subsets(index, 6, false);
    live_ = static_cast<std::int32_t>(candidates_.size());
    reset_hash();
    report.complete = build_wheel(wheel_type::five_four_second, test);
  } else {
    prepare_wheel(type);
    reset_hash();
    report.complete = build_wheel(type, test);
  }
  report.targets = target_count();
  report.targets_covered = covered_;
  report.tickets = engine_.main_result_count();

  std::vector<int> pool, bankers;
  // work_combination holds just the bankers again here. They go into the pool as well, and the
  // check separates them out by mask.
  for (int i = 0; i < engine_.work_count; ++i) bankers.push_back(engine_.work_combination[static_cast<std::size_t>(i)]);
  pool = bankers;
  for (const std::int32_t n : engine_.selectable_list)
    if (n >= 0 && n <= number_capacity && engine_.main_banker[static_cast<std::size_t>(n)] == 0) pool.push_back(n);
  std::vector<row> tickets;
  tickets.reserve(static_cast<std::size_t>(report.tickets));
  // Result rows are numbered from 1, so the loop includes the count itself.
  for (std::int32_t i = 1; i <= engine_.main_result_count(); ++i) {
    row r{};
    std::copy_n(engine_.main_results.row(i).begin(), 6, r.begin());
    tickets.push_back(r);
  }
  check_wheel_guarantee(report, pool, bankers, tickets);
  return report;
}

}  // namespace tesmira
