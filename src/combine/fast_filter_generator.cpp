// Population counts carry the count conditions; without the instruction
// every one of them is a library call. Every x86-64 processor of the last
// fifteen years has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("popcnt")
#endif

#include "combine/fast_filter_parts.h"
#include "combine/condition_verdict.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combine/fast_filter_parts.h"
#include "combine/fast_filter_keys.h"
#include "core/app_context.h"
#include "core/compound.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "platform/conversion.h"

namespace tesmira {

namespace {
// A piece of at most this many combinations (32 KB of rows) keeps its
// survivors in a buffer of its own.
constexpr std::size_t piece_rows = 4096;
// Tests after which the checks are put in the order of how often each rejected.
constexpr std::uint32_t reorder_after = 4096;
}  // namespace

// --- the test -------------------------------------------------------------------------------

bool fast_filter::impl::test_loaded() {
  marker = 0;
  int fails = 0;
  scratch_ready = false;
  auto tolerated = [&](std::uint8_t code, bool tolerance) {
    if (!tolerance) return false;
    if (fails < 255) ++fails;
    marker = code;
    return true;
  };
  const auto& a = cur.a;
  // Cheapest first; the order changes neither the outcome nor the marker's
  // zero / non-zero.
  if (++tests == reorder_after) reorder();
  for (count_check& cc : counts) {
    const int v = std::popcount(cur.mask & cc.mask);
    if (((cc.allowed >> v) & 1u) == 0 && !tolerated(cc.marker, cc.tolerance)) {
      ++cc.rejects;
      return false;
    }
  }
  // The numbers themselves only for a combination the counts let through.
  if (!numbers_ready) {
    std::uint64_t bits = cur.mask;
    for (int i = 1; i <= k; ++i) {
      cur.a[static_cast<std::size_t>(i)] = std::countr_zero(bits);
      bits &= bits - 1;
    }
    numbers_ready = true;
  }
  // The exclusions after the counts, which reject most combinations for a
  // popcount each: no tolerance, nothing to count.
  if (not_equal_dist && k > 2) {
    const std::int32_t d = a[2] - a[1];
    bool equal = true;
    for (int i = 3; i <= k && equal; ++i) equal = a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)] == d;
    if (equal) return false;
  }
  if (spec_next && k >= 6) {
    // On the six largest numbers, d1 > ... > d6.
    const std::int32_t d1 = a[static_cast<std::size_t>(k)], d2 = a[static_cast<std::size_t>(k - 1)],
                       d3 = a[static_cast<std::size_t>(k - 2)], d4 = a[static_cast<std::size_t>(k - 3)],
                       d5 = a[static_cast<std::size_t>(k - 4)], d6 = a[static_cast<std::size_t>(k - 5)];
    if ((d1 - d3 == 2 && d4 - d6 == 2) || (d1 - d2 == 1 && d3 - d4 == 1 && d5 - d6 == 1) || d1 - d4 == 3 ||
        d2 - d5 == 3 || d3 - d6 == 3)
      return false;
  }

  for (mask_check& mc : masks) {
    std::int32_t v;
    if (mc.tails_once) {
      v = 0;
      for (int d = 0; d <= 9; ++d)
        if ((mc.digits >> d) & 1u) v += (cur.mask & mc.digit_numbers[static_cast<std::size_t>(d)]) != 0;
    } else {
      v = std::popcount(cur.mask & mc.mask);
    }
    if (!mc.values.contains(v) && !tolerated(mc.marker, mc.tolerance)) {
      ++mc.rejects;
      return false;
    }
  }
  if (gap) {
    std::int32_t v = 1;
    if (k >= 3) {
      std::uint64_t seen = 0;
      for (int i = 2; i <= k; ++i) seen |= bit((a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]) & 63);
      v = std::popcount(seen);
    }
    if (!gap_values.contains(v) && !tolerated(distinct_gap_slot, gap_tolerance)) return false;
  }
  for (classic_check& c : classic) {
    const std::int32_t v = c.reference ? reference_classic(c) : eval_key(c.key);
    if (!c.values.contains(v) && !tolerated(c.marker, c.tolerance)) {
      ++c.rejects;
      return false;
    }
  }
  if (bzc && !lsxs && k > 0) {
    // Away from the bounds the exact variance decides: Q / K² with Q = K·Σn² − (Σn)².
    // The single-float deviation differs from the exact one by far less than
    // one unit of Q near any two-digit bound, so only |Q − b²K²| <= 2 needs
    // the float arithmetic itself.
    std::int64_t squares = 0;
    for (int i = 1; i <= k; ++i) squares += static_cast<std::int64_t>(a[static_cast<std::size_t>(i)]) * a[static_cast<std::size_t>(i)];
    const std::int64_t q = k * squares - static_cast<std::int64_t>(cur.sum) * cur.sum;
    const std::int64_t kk = static_cast<std::int64_t>(k) * k;
    int low = 1, high = 1;  // 1 holds, 0 fails, -1 undecided
    if (bzc_from_i > 0) {
      const std::int64_t d = q - static_cast<std::int64_t>(bzc_from_i) * bzc_from_i * kk;
      low = d > 2 ? 1 : d < -2 ? 0 : -1;
    }
    if (bzc_to_i < 0) {
      high = 0;
    } else {
      const std::int64_t d = q - static_cast<std::int64_t>(bzc_to_i) * bzc_to_i * kk;
      high = d < -2 ? 1 : d > 2 ? 0 : -1;
    }
    if (low >= 0 && high >= 0) {
      if (!(low && high) && !tolerated(standard_deviation_slot, bzc_tolerance)) return false;
      goto deviation_done;
    }
  }
  if (bzc || lsxs) {
    // The reference's own arithmetic on the same numbers.
    float mean = 0.0f, deviation = 0.0f;
    std::array<std::uint8_t, max_main_count + 1> bytes{};
    for (int i = 1; i <= k; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(a[static_cast<std::size_t>(i)]);
    zb_mean_stddev(*ctx, mean, deviation, bytes.data(), k);
    if (bzc && !(bzc_from <= deviation && deviation <= bzc_to) && !tolerated(standard_deviation_slot, bzc_tolerance))
      return false;
    if (lsxs) {
      const float coefficient = coefficient_of_variation(mean, deviation);
      if (!(lsxs_from <= coefficient && coefficient <= lsxs_to) && !tolerated(variation_slot, lsxs_tolerance))
        return false;
    }
  }
deviation_done:
  // A probe costs more than the other checks, so it comes after them; but
  // before the custom indicators, whose evaluation may raise and must not
  // be reached by a combination the reference rejects here.
  if (not_history && past_has(cur.mask)) return false;
  // Custom indicators in their order: the first that fails to evaluate, or
  // has no values, ends them.
  for (const custom_check& c : custom) {
    const fast_formula& f = formulas[static_cast<std::size_t>(c.formula)];
    bool ok = true;
    const std::int32_t v =
        f.fast ? formula_value(c.formula, ok) : with_label(c.label, [&] { return reference_formula(f, ok); });
    if (!ok || c.list->count() == 0) break;
    if (!c.values.contains(v) && !tolerated(custom_indicator_marker, c.tolerance)) return false;
  }
  if (band && (fails < band_from || fails > band_to)) return false;
  ++passes;
  return true;
}

bool fast_filter::test_combination(int mode) {
  impl& p = *p_;
  if (p.delegate) return p.reference.test_combination(mode);
  combination_engine& e = *p.engine;
  const std::uint8_t* d = e.test_array.data();
  if (mode == 1) {
    const main_conditions& m = p.model->main;
    int bankers = 0;
    for (int i = 1; i <= p.k; ++i) {
      const int n = d[i];
      // A banker need not be selectable: generation puts it in every combination.
      if (n > number_capacity) return false;
      const bool banker = m.main_banker[static_cast<std::size_t>(n)] != 0;
      if (!banker && m.main_selectable[static_cast<std::size_t>(n)] == 0) return false;
      if (banker) ++bankers;
    }
    if (bankers != p.banker_flag_count) return false;
  }
  p.load(d);
  p.passes = 0;
  const bool kept = p.test_loaded();
  e.tolerance_marker = p.marker;
  e.pass_count += p.passes;
  return kept;
}

namespace {

using row_type = result_store::row_type;

// The walk's tables, shared read-only by every worker of a run.
struct walk_plan {
  int k = 0;
  int r = 0;   // places left after the bankers
  int nf = 0;  // free numbers
  std::array<std::int32_t, number_capacity + 1> free_numbers{};
  // below[i]: the free numbers before place i; prefix[i]: their sum.
  std::array<std::uint64_t, number_capacity + 2> below{};
  std::array<std::int32_t, number_capacity + 2> prefix{};
  std::array<std::array<std::int64_t, max_main_count + 1>, number_capacity + 2> binomial{};
  bool any_prune = false;
  // The numbers the place filled at each depth may take (the largest
  // first: depth 0 fills place K), and the sums a combination may have.
  std::array<std::uint64_t, max_main_count + 1> allowed_at_depth{};
  const std::uint8_t* sum_allowed = nullptr;
  bool may_stand(int depth, std::int32_t n) const {
    return ((allowed_at_depth[static_cast<std::size_t>(depth)] >> n) & 1u) != 0;
  }
};

struct frame {
  int index;  // next candidate place to try
  std::uint64_t mask;
  std::int32_t sum;
};

// Whether no combination below a node (q more places out of the first i)
// can meet a count or the sum that rejects without tolerance.
bool prunable(const fast_filter::impl& p, const walk_plan& w, std::uint64_t mask, std::int32_t sum, int i, int q) {
  if (!w.any_prune) return false;
  const std::uint64_t rest = w.below[static_cast<std::size_t>(i)];
  for (const auto& pc : p.prune_counts) {
    const int have = std::popcount(mask & pc.mask);
    const int can = std::popcount(rest & pc.mask);
    const int lo = have + std::max(0, q - (i - can));
    const int hi = have + std::min(q, can);
    // Allowed counts in lo .. hi (all below 64, hi at most 7 + 49).
    const std::uint64_t window = (hi >= 63 ? ~std::uint64_t{0} : (bit(hi + 1) - 1)) & ~(bit(lo) - 1);
    if ((pc.allowed & window) == 0) return true;
  }
  if (!p.sum_prefix.empty()) {
    const std::int32_t lo = sum + w.prefix[static_cast<std::size_t>(q)];
    const std::int32_t hi = sum + w.prefix[static_cast<std::size_t>(i)] - w.prefix[static_cast<std::size_t>(i - q)];
    if (hi < fast_filter::impl::sum_domain && lo >= 0 &&
        p.sum_prefix[static_cast<std::size_t>(hi + 1)] == p.sum_prefix[static_cast<std::size_t>(lo)])
      return true;
  }
  return false;
}

// Tests one completed combination on `p` and hands a survivor's row to `keep`.
template <class Keep>
inline void test_leaf(fast_filter::impl& p, int k, std::uint64_t mask, std::int32_t sum, Keep&& keep) {
  combo& c = p.cur;
  c.mask = mask;
  c.sum = sum;
  p.numbers_ready = false;
  if (p.test_loaded()) {
    // The numbers ascending, the hit byte and the rest zero: the row as stored.
    row_type row{};
    std::uint64_t bits = mask;
    for (int i = 0; i < k; ++i) {
      row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::countr_zero(bits));
      bits &= bits - 1;
    }
    keep(row);
  }
}

// The subtree under `start` (a node at `start_depth`, its chosen numbers in
// start.mask): largest chosen number first, "with" before "without", i.e.
// decreasing colex; pruned nodes count their combinations as tested.
template <class Keep>
std::int64_t walk_subtree(fast_filter::impl& p, const walk_plan& w, frame start, int start_depth, Keep&& keep) {
  const int r = w.r;
  std::int64_t tested = 0;
  std::array<frame, max_main_count + 1> stack{};
  int depth = start_depth;
  stack[static_cast<std::size_t>(depth)] = start;
  while (depth >= start_depth) {
    frame& f = stack[static_cast<std::size_t>(depth)];
    // Room for the places still to fill below this one.
    if (f.index < r - 1 - depth) {
      --depth;
      continue;
    }
    const int i = f.index--;
    const std::int32_t n = w.free_numbers[static_cast<std::size_t>(i)];
    const std::uint64_t mask = f.mask | bit(n);
    const std::int32_t sum = f.sum + n;
    if (!w.may_stand(depth, n)) {
      // The number may not stand at this place: every combination below is
      // rejected by a check without tolerance.
      tested += w.binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(r - 1 - depth)];
    } else if (depth == r - 1) {
      ++tested;
      if (!w.sum_allowed || w.sum_allowed[static_cast<std::size_t>(sum)]) test_leaf(p, w.k, mask, sum, keep);
    } else if (prunable(p, w, mask, sum, i, r - 1 - depth)) {
      // Every combination below fails a condition without tolerance: it is
      // tested and rejected, whatever else it would meet.
      tested += w.binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(r - 1 - depth)];
    } else {
      stack[static_cast<std::size_t>(depth + 1)] = {i - 1, mask, sum};
      ++depth;
    }
  }
  return tested;
}

// One piece of a shared run: the survivors of a subtree, in generator order.
struct piece {
  // Survivors: the first few in `rows`; where there are more, all of them
  // in the piece's stretch of the list.
  std::vector<row_type> rows;
  bool in_stretch = false;
  std::size_t kept = 0;
  std::int64_t tested = 0;
  std::int32_t passes = 0;
  std::uint8_t marker = 0;
  std::exception_ptr error;
  std::atomic<bool> done{false};
};

}  // namespace

void fast_filter::set_threads(int threads) { threads_ = std::max(0, threads); }

int fast_filter::threads_for_run() const {
  if (threads_ > 0) return threads_;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void fast_filter::enumerate(combination_engine& engine) {
  impl& p = *p_;
  threads_used_ = 1;
  const int k = engine.main_count;
  walk_plan w;
  w.k = k;
  // The free numbers by their place in selectable_list, as the generator walks them.
  bool plain = !p.delegate && k == p.k;
  std::int32_t last = -1;
  for (const std::int32_t n : engine.selectable_list) {
    if (n <= last) plain = false;  // not strictly ascending: leave it to the generator
    last = n;
    if (n >= 0 && n <= number_capacity && engine.main_banker[static_cast<std::size_t>(n)] == 0 && w.nf <= number_capacity)
      w.free_numbers[static_cast<std::size_t>(w.nf++)] = n;
  }
  std::uint64_t banker_mask = 0;
  std::int32_t banker_sum = 0;
  for (int i = 0; i < engine.work_count; ++i) {
    const int n = engine.work_combination[static_cast<std::size_t>(i)];
    if (n > 63 || (banker_mask & bit(n))) plain = false;
    banker_mask |= bit(n & 63);
    banker_sum += n;
  }
  if (!plain) {
    engine.enumerate_combinations(engine.selectable_list.count() + 1, *this);
    return;
  }
  const int r = k - engine.work_count;
  if (r < 0 || r > w.nf) return;
  w.r = r;
  const int nf = w.nf;
  for (int i = 0; i < nf; ++i) {
    w.below[static_cast<std::size_t>(i + 1)] = w.below[static_cast<std::size_t>(i)] | bit(w.free_numbers[static_cast<std::size_t>(i)]);
    w.prefix[static_cast<std::size_t>(i + 1)] = w.prefix[static_cast<std::size_t>(i)] + w.free_numbers[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i <= number_capacity + 1; ++i) {
    w.binomial[static_cast<std::size_t>(i)][0] = 1;
    for (int q = 1; q <= max_main_count; ++q)
      w.binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(q)] =
          i == 0 ? 0 : w.binomial[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(q - 1)] +
                           w.binomial[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(q)];
  }
  w.any_prune = !p.prune_counts.empty() || !p.sum_prefix.empty();
  // The checks the walk enforces leave the per-combination test for the
  // run: the sum's always, a place's where no banker shifts the places.
  const bool places = banker_mask == 0 && r == k;
  w.allowed_at_depth.fill(~std::uint64_t{0});
  if (places)
    for (int depth = 0; depth < r; ++depth)
      w.allowed_at_depth[static_cast<std::size_t>(depth)] = p.place_allowed[static_cast<std::size_t>(k - depth)];
  w.sum_allowed = p.sum_allowed.empty() ? nullptr : p.sum_allowed.data();
  std::vector<classic_check> all_classic = p.classic;
  std::erase_if(p.classic, [&](const classic_check& c) {
    return c.walk_enforced == classic_check::by_sum || (places && c.walk_enforced == classic_check::by_place);
  });
  struct restore_checks {
    fast_filter::impl& p;
    std::vector<classic_check>& all;
    ~restore_checks() { p.classic = std::move(all); }
  } restore{p, all_classic};
  result_store& results = engine.main_results;
  p.passes = 0;
  // The combination's fields past K read zero, as on the test row.
  p.cur.k = k;
  for (int i = k + 1; i <= 8; ++i) p.cur.a[static_cast<std::size_t>(i)] = 0;
  auto finish = [&](std::int64_t tested) {
    engine.tested_count += tested;
    engine.pass_count += p.passes;
    engine.tolerance_marker = p.marker;
  };
  if (r == 0) {
    std::int64_t tested = 1;
    try {
      if (!w.sum_allowed || w.sum_allowed[static_cast<std::size_t>(banker_sum)])
        test_leaf(p, k, banker_mask, banker_sum, [&](const row_type& row) { results.append_row(row); });
    } catch (...) {
      finish(tested);
      throw;
    }
    finish(tested);
    return;
  }

  // Anything measured on the shared store's test row keeps the run on one
  // thread; so does a run that could reach the row limit, which stops at
  // the combination where the limit falls.
  const int threads = threads_for_run();
  const bool shared = threads > 1 && p.fallbacks == 0 && r >= 2 &&
                      engine.combination_bound() <= static_cast<std::int64_t>(results.row_limit) - results.count();
  auto run_alone = [&] {
    std::int64_t tested = 0;
    try {
      tested = walk_subtree(p, w, {nf - 1, banker_mask, banker_sum}, 0,
                            [&](const row_type& row) { results.append_row(row); });
    } catch (...) {
      finish(tested);
      throw;
    }
    finish(tested);
  };
  if (!shared) {
    run_alone();
    return;
  }

  // The subtrees under the first one or two chosen numbers, in generator
  // order; a pruned node's combinations are counted here.
  const int split = r >= 3 ? 2 : 1;
  std::vector<frame> starts;
  std::int64_t tested = 0;
  for (int i = nf - 1; i >= r - 1; --i) {
    const std::int32_t n = w.free_numbers[static_cast<std::size_t>(i)];
    const std::uint64_t mask = banker_mask | bit(n);
    const std::int32_t sum = banker_sum + n;
    if (!w.may_stand(0, n) || prunable(p, w, mask, sum, i, r - 1)) {
      tested += w.binomial[static_cast<std::size_t>(i)][static_cast<std::size_t>(r - 1)];
      continue;
    }
    if (split == 1) {
      starts.push_back({i - 1, mask, sum});
      continue;
    }
    for (int j = i - 1; j >= r - 2; --j) {
      const std::int32_t n2 = w.free_numbers[static_cast<std::size_t>(j)];
      const std::uint64_t mask2 = mask | bit(n2);
      const std::int32_t sum2 = sum + n2;
      if (!w.may_stand(1, n2) || prunable(p, w, mask2, sum2, j, r - 2)) {
        tested += w.binomial[static_cast<std::size_t>(j)][static_cast<std::size_t>(r - 2)];
        continue;
      }
      starts.push_back({j - 1, mask2, sum2});
    }
  }
  const std::size_t count = starts.size();
  // Where each piece's rows would start if it kept every combination under
  // it. A piece that may keep more than a small buffer writes straight to
  // its own stretch of the list, extended by that bound, so that each page
  // of a run that keeps millions is first touched by the thread that fills
  // it, once; the stretches then close up in generator order. Where that
  // much cannot be had, the run goes on one thread, growing the list as it
  // goes.
  std::vector<std::size_t> bound_at(count + 1, 0);
  bool any_large = false;
  for (std::size_t at = 0; at < count; ++at) {
    const auto under = static_cast<std::size_t>(
        w.binomial[static_cast<std::size_t>(starts[at].index + 1)][static_cast<std::size_t>(r - split)]);
    bound_at[at + 1] = bound_at[at] + under;
    any_large = any_large || under > piece_rows;
  }
  const std::int32_t base = results.count();
  result_store::extension direct{};
  if (any_large) {
    direct = results.extend_unwritten(bound_at[count]);
    if (!direct.rows) {
      run_alone();
      return;
    }
  }
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), count));
  // Each worker tests on its own copy of the prepared test (its own
  // combination, formula stacks, scratch record and reject counts), made by
  // its thread at its first piece: nothing writes the original meanwhile.
  std::vector<std::unique_ptr<impl>> copies(static_cast<std::size_t>(workers));
  auto worker_of = [&](int t) -> impl& {
    std::unique_ptr<impl>& copy = copies[static_cast<std::size_t>(t)];
    if (!copy) {
      copy = std::make_unique<impl>(p);
      copy->scratch = p.make_scratch();
      copy->scratch_ready = false;
      copy->passes = 0;
    }
    return *copy;
  };
  threads_used_ = workers;
  const auto pieces = std::make_unique<piece[]>(count);
  // Runs job(worker, piece) for every piece on `workers` threads, each
  // thread taking the next piece as it finishes one.
  auto spread = [&](std::size_t pieces_count, auto&& job) {
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(workers));
    for (int t = 0; t < workers; ++t)
      pool.emplace_back([&, t] {
        for (std::size_t at = next.fetch_add(1, std::memory_order_relaxed); at < pieces_count;
             at = next.fetch_add(1, std::memory_order_relaxed))
          job(t, at);
      });
  };
  std::atomic<bool> stop{false};
  spread(count, [&](int t, std::size_t at) {
    if (stop.load(std::memory_order_relaxed)) return;
    piece& out = pieces[at];
    try {
      impl& worker = worker_of(t);
      worker.passes = 0;
      // Without a stretch no piece has more combinations than the buffer holds.
      row_type* const stretch = direct.rows ? direct.rows + bound_at[at] : nullptr;
      out.rows.reserve(std::min(piece_rows, bound_at[at + 1] - bound_at[at]));
      out.tested = walk_subtree(worker, w, starts[at], split, [&](const row_type& row) {
        if (!out.in_stretch) {
          if (out.rows.size() < piece_rows || !stretch) {
            out.rows.push_back(row);
            return;
          }
          std::memcpy(static_cast<void*>(stretch), out.rows.data(), out.rows.size() * sizeof(row_type));
          out.kept = out.rows.size();
          out.in_stretch = true;
          std::vector<row_type>().swap(out.rows);
        }
        stretch[out.kept++] = row;
      });
      if (!out.in_stretch) out.kept = out.rows.size();
      out.passes = worker.passes;
      out.marker = worker.marker;
    } catch (...) {
      out.error = std::current_exception();
      stop.store(true, std::memory_order_relaxed);
    }
    out.done.store(true, std::memory_order_release);
  });
  // The survivors join in generator order, up to the first piece that failed.
  std::size_t joined = 0;
  std::size_t total = 0;
  while (joined < count && pieces[joined].done.load(std::memory_order_acquire) && !pieces[joined].error) {
    total += pieces[joined].kept;
    ++joined;
  }
  std::vector<std::size_t> offsets(joined + 1, 0);
  for (std::size_t at = 0; at < joined; ++at) offsets[at + 1] = offsets[at] + pieces[at].kept;
  result_store::extension place = direct;
  if (!direct.rows) {
    place = results.extend_unwritten(total);
    if (total > 0 && !place.rows) {
      finish(tested);
      throw result_capacity_error(results.count());
    }
  }
  // In order, each piece's rows move down onto the end of the piece before:
  // what they land on was moved already, what lies above them is not read yet.
  for (std::size_t at = 0; at < joined; ++at) {
    const piece& in = pieces[at];
    if (in.in_stretch && offsets[at] != bound_at[at])
      std::memmove(static_cast<void*>(place.rows + offsets[at]), place.rows + bound_at[at], in.kept * sizeof(row_type));
    else if (!in.in_stretch && in.kept > 0)
      std::memcpy(static_cast<void*>(place.rows + offsets[at]), in.rows.data(), in.kept * sizeof(row_type));
  }
  if (direct.rows) {
    results.truncate(base + static_cast<std::int32_t>(total));
    results.release_unused();
  }
  // The markers of millions of rows are cleared by the threads at once.
  constexpr std::size_t marker_chunk = std::size_t{1} << 22;
  const std::size_t chunks = (total + marker_chunk - 1) / marker_chunk;
  auto clear_markers = [&](int, std::size_t c) {
    const std::size_t from = c * marker_chunk;
    std::memset(place.markers + from, 0, std::min(marker_chunk, total - from));
  };
  if (chunks > 1) {
    spread(chunks, clear_markers);
  } else if (chunks == 1) {
    clear_markers(0, 0);
  }
  for (std::size_t at = 0; at < joined; ++at) {
    tested += pieces[at].tested;
    p.passes += pieces[at].passes;
    p.marker = pieces[at].marker;
  }
  finish(tested);
  if (joined < count && pieces[joined].error) {
    try {
      std::rethrow_exception(pieces[joined].error);
    } catch (const std::bad_alloc&) {
      throw result_capacity_error(results.count());
    }
  }
}

}  // namespace tesmira
