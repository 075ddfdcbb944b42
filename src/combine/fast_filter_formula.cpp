// Population counts carry the count conditions; without the instruction
// every one of them is a library call. Every x86-64 processor of the last
// fifteen years has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("popcnt")
#endif

#include "combine/fast_filter_parts.h"

#include <algorithm>
#include <bit>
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
#include "core/series.h"
#include "platform/conversion.h"

namespace tesmira {

// Values of a walk's formula at records 1 .. history; every walk inside it
// is read off the run's memo, so nesting costs linearly.
std::vector<std::int32_t> fast_filter::impl::series_of_formula(const fast_formula& f, const std::string& text) {
  if (resolve_key(text) != nullptr) return series_of(*ctx, text, 1, hist.history, memo.get());
  return series_of(*ctx, f.program, 1, hist.history, memo.get());
}

int fast_filter::impl::formula_walk(walk_kind w, const std::string& text, int depth) {
  if (has_forward_offset(text)) return -1;
  const int fi = formula_for(text);
  if (!formulas[static_cast<std::size_t>(fi)].empty) analyse(formulas[static_cast<std::size_t>(fi)], depth + 1);
  // Analysing may have added formulas: look the entry up again.
  const fast_formula& f = formulas[static_cast<std::size_t>(fi)];
  if (!f.fast) return -1;
  std::vector<std::int32_t> series;
  try {
    series = series_of_formula(f, text);
  } catch (...) {
    return -1;
  }
  return walk_over(w, -1, fi, series);
}

int fast_filter::impl::formula_for(const std::string& text) {
  fast_formula f;
  f.program = ctx->formula_evaluator->parse(text);
  f.empty = f.program.empty;
  f.forward = has_forward_offset(text);
  formulas.push_back(std::move(f));
  return static_cast<int>(formulas.size()) - 1;
}

// Resolves a formula's keys and walks, and tables what it reads of earlier
// draws by running it once in the preparing mode.
void fast_filter::impl::analyse(fast_formula& f0, int depth) {
  const std::size_t index = static_cast<std::size_t>(&f0 - formulas.data());
  auto F = [&]() -> fast_formula& { return formulas[index]; };  // formulas may grow below
  if (depth > 8) {
    F().fast = false;
    return;
  }
  const std::size_t steps = F().program.code.size();
  F().key_of_step.assign(steps, -1);
  F().walk_of_call.assign(F().program.calls.size(), -1);
  F().cached.assign(steps, 0);
  F().has_cache.assign(steps, 0);
  for (std::size_t s = 0; s < steps && F().fast; ++s) {
    const tgs_step st = F().program.code[s];
    if (st.code == tgs_step::raise || st.code == tgs_step::too_deep) F().fast = false;
  }
  if (!F().fast) return;
  const auto& by_fn = key_text_by_function();
  auto key_text = [&](const resolved_key& rk, std::string& out) {
    if (rk.function() == nullptr) {
      out = rk.key();
      return true;
    }
    const auto it = by_fn.find(rk.function());
    if (it == by_fn.end()) return false;
    out = it->second;
    return true;
  };
  for (std::size_t s = 0; s < steps && F().fast; ++s) {
    const tgs_step st = F().program.code[s];
    if (st.code == tgs_step::key) {
      std::string text;
      if (!key_text(F().program.keys[static_cast<std::size_t>(st.index)], text)) {
        F().fast = false;
        break;
      }
      const int ki = key_for(text);
      if (ki < 0) F().fast = false;
      else F().key_of_step[s] = ki;
    }
  }
  for (std::size_t ci = 0; ci < F().program.calls.size() && F().fast; ++ci) {
    const tgs_call c = F().program.calls[ci];
    if (c.function == fn_getzb) {
      std::string text;
      if (!key_text(F().program.keys[static_cast<std::size_t>(c.last)], text)) {
        F().fast = false;
        break;
      }
      const int ki = key_for(text);
      if (ki < 0) F().fast = false;
      else F().walk_of_call[ci] = ki;
    } else if (c.function >= fn_getylz) {
      const std::string text = F().program.texts[static_cast<std::size_t>(c.last)];
      walk_kind w = walk_kind::omission;
      if (c.function == fn_getzf) w = walk_kind::amplitude;
      else if (c.function == fn_getylzzf) w = walk_kind::omission_amplitude;
      else if (c.function == fn_getzfylz) w = walk_kind::amplitude_omission;
      const int ki = formula_walk(w, text, depth);
      if (ki < 0) F().fast = false;
      else F().walk_of_call[ci] = ki;
    }
  }
  if (!F().fast) return;
  // The preparing run tables every key and call met at an earlier draw.
  try {
    bool ok = false;
    (void)run<true>(F(), F().program.entry, row, ok, false);
  } catch (...) {
    F().fast = false;
  }
}

// The evaluator's run over a parsed formula, with the cursor kept as a
// record number: at the test row every key is its fast form, at an earlier
// draw it is the value tabled by the preparing run (`prep`), which evaluates
// those through the store itself. In the preparing mode faults do not stop
// the run, so that every step is visited once.
template <bool prep>
std::int32_t fast_filter::impl::run(fast_formula& f, std::int32_t begin, int start, bool& ok, bool away_context) {
  // The cursor is a record number; the test row is record `row`.
  struct tables_source {
    impl& p;
    fast_formula& f;
    const int start;
    const bool away_context;
    int pos = start;
    bool away = false;
    std::int32_t key(std::int32_t i, const tgs_step& s) {
      const std::size_t at = static_cast<std::size_t>(i);
      if (pos == p.row) {
        if constexpr (prep) {
          if (away_context) f.fast = false;  // an earlier draw's value would read the test row
          return 0;
        } else {
          return p.eval_key(f.key_of_step[at]);
        }
      }
      if constexpr (prep) {
        p.ctx->draw_store.go_to(pos);
        f.cached[at] = p.memo_value(f.program.keys[static_cast<std::size_t>(s.index)], pos);
        f.has_cache[at] = 1;
      }
      return f.cached[at];
    }
    std::int32_t call(std::int32_t i, const tgs_step& s) {
      return p.call<prep>(f, i, f.program.calls[static_cast<std::size_t>(s.index)], pos, away_context);
    }
    void offset(std::int32_t n) {
      // move_by stops at the first and the last record (the test row).
      pos = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(pos) + n, 1, p.row));
      away = true;
    }
    void come_back() {
      if (away) pos = start;
      away = false;
    }
    // The preparing run visits every step once, faults or not.
    bool fault(std::string_view) { return !prep; }
    void stop(const tgs_step&) {}
  } source{*this, f, start, away_context};
  return run_tgs_program(f.program, begin, stack, source, ok);
}

template <bool prep>
std::int32_t fast_filter::impl::call(fast_formula& f, std::int32_t step, const tgs_call& c, int pos, bool away_context) {
  const std::size_t ci = static_cast<std::size_t>(&c - f.program.calls.data());
  const bool here = pos == row;
  if (!prep && !here) return f.cached[static_cast<std::size_t>(step)];
  if (c.function >= fn_getzb) {
    if (here) {
      if constexpr (prep) {
        if (away_context) f.fast = false;
        return 0;
      } else {
        return eval_key(f.walk_of_call[ci]);
      }
    }
    // At an earlier draw, through the store (its texts hold no forward offset).
    t_s_dm& ds = ctx->draw_store;
    ds.go_to(pos);
    std::int32_t v = 0;
    const std::string& text = f.program.texts.empty() || c.function == fn_getzb ? std::string() : f.program.texts[static_cast<std::size_t>(c.last)];
    switch (c.function) {
      case fn_getzb: v = memo_value(f.program.keys[static_cast<std::size_t>(c.last)], pos); break;
      case fn_getylz: v = memo->walk(history_walk::omission, text, pos); break;
      case fn_getzf: v = memo->walk(history_walk::amplitude, text, pos); break;
      case fn_getylzzf: v = memo->walk(history_walk::omission_amplitude, text, pos); break;
      default: v = memo->walk(history_walk::amplitude_omission, text, pos); break;
    }
    f.cached[static_cast<std::size_t>(step)] = v;
    f.has_cache[static_cast<std::size_t>(step)] = 1;
    return v;
  }
  const bool inner_away = away_context || !here;
  auto argument = [&](std::int32_t first, std::int32_t previous) {
    if (first < 0) return previous;
    bool ignored = false;
    return run<prep>(f, first, pos, ignored, inner_away);
  };
  call_accumulator acc(static_cast<tgs_function>(c.function), mids);
  std::int32_t v = 0;
  for (std::int32_t i = 0; i < c.argument_count; ++i) {
    v = argument(f.program.arguments[static_cast<std::size_t>(c.first_argument + i)], v);
    acc.take(v);
  }
  acc.take_last(argument(c.last, v));
  const std::int32_t result = acc.finish();
  if constexpr (prep) {
    if (!here) {
      f.cached[static_cast<std::size_t>(step)] = result;
      f.has_cache[static_cast<std::size_t>(step)] = 1;
    }
  }
  return result;
}

template std::int32_t fast_filter::impl::run<true>(fast_formula&, std::int32_t, int, bool&, bool);
template std::int32_t fast_filter::impl::run<false>(fast_formula&, std::int32_t, int, bool&, bool);

// --- the reference's own evaluation, for what has no fast form ----------------------------

namespace {
struct scoped_test_row {
  app_context& ctx;
  int row;
  scoped_test_row(app_context& c, const std::int32_t* ascending, int k) : ctx(c) {
    std::array<std::uint8_t, 8> bytes{};
    for (int i = 0; i < k; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ascending[i]);
    row = append_test_row(ctx, bytes.data(), k);
  }
  ~scoped_test_row() {
    if (ctx.draw_store.count() >= row) ctx.draw_store.set_count(row - 1);
  }
};
}  // namespace

std::int32_t fast_filter::impl::reference_formula(const fast_formula& f, bool& ok) {
  const scoped_test_row r(*ctx, &cur.a[1], k);
  ctx->draw_store.go_to(r.row);
  // Without a forward offset nothing it reads of earlier draws changes from
  // one combination to the next.
  if (!f.forward && row_evaluator) return row_evaluator->evaluate(f.program, ok);
  return ctx->formula_evaluator->evaluate(f.program, ok);
}

std::int32_t fast_filter::impl::reference_classic(const classic_check& c) {
  const scoped_test_row r(*ctx, &cur.a[1], k);
  ctx->draw_store.go_to(r.row);
  switch (c.ref_kind) {
    case slot_value_kind::amplitude: return row_memo->walk(history_walk::amplitude, c.ref_measured, r.row);
    case slot_value_kind::omission: return row_memo->walk(history_walk::omission, c.ref_measured, r.row);
    default: return row_memo->key(c.ref_key, r.row);
  }
}

}  // namespace tesmira
