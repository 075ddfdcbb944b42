#include "core/series.h"

#include <algorithm>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/wrapping.h"

namespace tesmira {

namespace {

// Omissions of a series, extended record by record: the records passed
// walking back from r - 1 before one holds the value at r, all r - 1 of them
// when none does.
struct omission_track {
  std::vector<std::int32_t> values;
  std::unordered_map<std::int32_t, int> last_seen;

  // The omission at r of value v from the records before r alone (all of
  // them taken in), without taking r in.
  std::int32_t peek(int r, std::int32_t v) const {
    const auto it = last_seen.find(v);
    return it == last_seen.end() ? r - 1 : r - 1 - it->second;
  }

  template <class At>
  void extend_to(int r, At at) {
    for (int j = static_cast<int>(values.size()) + 1; j <= r; ++j) {
      const std::int32_t v = at(j);
      const auto [it, fresh] = last_seen.try_emplace(v, j);
      values.push_back(fresh ? j - 1 : j - 1 - it->second);
      it->second = j;
    }
  }
};

}  // namespace

struct series_memo::source {
  // A formula's program, or a row function; a walk key's function reads its
  // base's series instead of walking.
  tgs_program program;
  // Each formula has an evaluator of its own: a fill of one formula runs
  // inside the evaluation of the formula around it.
  std::unique_ptr<tgs> evaluator;
  bool formula = false;
  indicator_fn fn = nullptr;
  key_walk walk;
  source* base = nullptr;
  // values[r - 1]: the value at record r, filled from record 1 on.
  std::vector<std::int32_t> values;
  omission_track omissions;
  omission_track amplitude_omissions;
};

series_memo::series_memo(app_context& ctx) : ctx_(ctx) {}

series_memo::~series_memo() = default;

series_memo::source& series_memo::function_source(indicator_fn fn) {
  if (const auto it = by_function_.find(fn); it != by_function_.end()) return *it->second;
  source& s = sources_.emplace_back();
  s.fn = fn;
  s.walk = walk_of(fn);
  by_function_.emplace(fn, &s);
  if (s.walk.walk != history_walk::none) s.base = &function_source(s.walk.base);
  return s;
}

series_memo::source& series_memo::formula_source(std::string_view text) {
  if (const auto it = by_text_.find(text); it != by_text_.end()) return *it->second;
  // A formula that is exactly an exact key is that key (a bare name).
  if (const indicator_fn fn = resolve_key(text)) {
    source& k = function_source(fn);
    by_text_.emplace(std::string(text), &k);
    return k;
  }
  source& s = sources_.emplace_back();
  s.formula = true;
  s.evaluator = std::make_unique<tgs>(ctx_);
  s.evaluator->set_series_memo(this);
  s.program = s.evaluator->parse(text);
  by_text_.emplace(std::string(text), &s);
  return s;
}

std::int32_t series_memo::fresh(source& s, int j) {
  if (s.base != nullptr) return derived(*s.base, s.walk.walk, j);
  t_s_dm& ds = ctx_.draw_store;
  ds.go_to(j);
  if (s.formula) {
    bool ok = false;  // the walks take the value reached, error or not
    return s.evaluator->evaluate(s.program, ok);
  }
  return s.fn(ctx_);
}

void series_memo::fill(source& s, int r) {
  for (int j = static_cast<int>(s.values.size()) + 1; j <= r; ++j) s.values.push_back(fresh(s, j));
}

std::int32_t series_memo::derived(source& s, history_walk walk, int r) {
  auto at = [&](int j) {
    if (j == changing_) return fresh(s, j);
    fill(s, j);
    return s.values[static_cast<std::size_t>(j - 1)];
  };
  if (r == changing_) {
    // Everything before r is kept; r itself is looked up, never taken in.
    const std::int32_t v = at(r);
    auto amplitude_at = [&](int j) { return wrapped_abs_diff(j == r ? v : at(j), j > 1 ? at(j - 1) : 0); };
    switch (walk) {
      case history_walk::none: return v;
      case history_walk::amplitude: return amplitude_at(r);
      case history_walk::omission:
        s.omissions.extend_to(r - 1, at);
        return s.omissions.peek(r, v);
      case history_walk::omission_amplitude:
        s.omissions.extend_to(r - 1, at);
        return wrapped_abs_diff(s.omissions.peek(r, v), r > 1 ? s.omissions.values[static_cast<std::size_t>(r - 2)] : 0);
      case history_walk::amplitude_omission:
        s.amplitude_omissions.extend_to(r - 1, [&](int j) { return wrapped_abs_diff(at(j), j > 1 ? at(j - 1) : 0); });
        return s.amplitude_omissions.peek(r, amplitude_at(r));
    }
    return 0;
  }
  switch (walk) {
    case history_walk::none: return at(r);
    case history_walk::amplitude: return wrapped_abs_diff(at(r), r > 1 ? at(r - 1) : 0);
    case history_walk::omission:
      s.omissions.extend_to(r, at);
      return s.omissions.values[static_cast<std::size_t>(r - 1)];
    case history_walk::omission_amplitude: {
      s.omissions.extend_to(r, at);
      const auto& om = s.omissions.values;
      return wrapped_abs_diff(om[static_cast<std::size_t>(r - 1)], r > 1 ? om[static_cast<std::size_t>(r - 2)] : 0);
    }
    case history_walk::amplitude_omission:
      s.amplitude_omissions.extend_to(r, [&](int j) { return wrapped_abs_diff(at(j), j > 1 ? at(j - 1) : 0); });
      return s.amplitude_omissions.values[static_cast<std::size_t>(r - 1)];
  }
  return 0;
}

std::int32_t series_memo::walk(history_walk w, std::string_view text, int r) {
  t_s_dm& ds = ctx_.draw_store;
  if (r < 1 || r > ds.count()) {
    // No record under the cursor: the walks' own answer on the spare record.
    switch (w) {
      case history_walk::omission: return gs_omission(ctx_, text);
      case history_walk::amplitude: return gs_amplitude(ctx_, text);
      case history_walk::omission_amplitude: return gs_omission_amplitude(ctx_, text);
      case history_walk::amplitude_omission: return gs_amplitude_omission(ctx_, text);
      case history_walk::none: break;
    }
    return 0;
  }
  const cursor_guard keep(ds);
  return derived(formula_source(text), w, r);
}

std::int32_t series_memo::walk(history_walk w, indicator_fn base, int r) {
  t_s_dm& ds = ctx_.draw_store;
  if (r < 1 || r > ds.count()) {
    switch (w) {
      case history_walk::omission: return zb_omission_of(ctx_, base);
      case history_walk::amplitude: return zb_amplitude_of(ctx_, base);
      case history_walk::omission_amplitude: return zb_omission_amplitude_of(ctx_, base);
      case history_walk::amplitude_omission: return 0;  // the omission at the only record there is
      case history_walk::none: break;
    }
    return base(ctx_);
  }
  const cursor_guard keep(ds);
  return derived(function_source(base), w, r);
}

std::int32_t series_memo::value(indicator_fn fn, int r) {
  t_s_dm& ds = ctx_.draw_store;
  if (r < 1 || r > ds.count()) return fn(ctx_);
  const cursor_guard keep(ds);
  return derived(function_source(fn), history_walk::none, r);
}

std::int32_t series_memo::key(const resolved_key& k, int r) {
  if (k.walk().walk != history_walk::none) return value(k.function(), r);
  if (changing_ == 0 || r < 1 || r >= changing_) return k(ctx_);
  auto& points = k.function() != nullptr ? points_by_function_[k.function()] : points_by_text_[k.key()];
  if (const auto it = points.find(r); it != points.end()) return it->second;
  const std::int32_t v = k(ctx_);
  points.emplace(r, v);
  return v;
}

std::int32_t series_memo::number_omission(int m, std::int32_t v, int r) {
  const t_s_dm& ds = ctx_.draw_store;
  // A changing record is read where it stands, never taken in.
  if (changing_ != 0 && r > changing_) {
    std::int32_t k = 0;
    for (int j = r - 1; j >= 1; --j, ++k) {
      const draw_record& rec = ds.record(j);
      for (int i = 1; i <= m; ++i)
        if (rec[i] == v) return k;
    }
    return k;
  }
  number_track& t = numbers_;
  if (t.m != m) {
    t = number_track{};
    t.m = m;
  }
  for (int j = t.taken + 1; j <= r - 1; ++j) {
    const draw_record& rec = ds.record(j);
    for (int i = 1; i <= m; ++i) {
      std::vector<int>& seen = t.at[rec[i]];
      if (seen.empty() || seen.back() != j) seen.push_back(j);
    }
    t.taken = j;
  }
  const auto it = t.at.find(v);
  if (it == t.at.end()) return r - 1;
  const auto after = std::lower_bound(it->second.begin(), it->second.end(), r);
  if (after == it->second.begin()) return r - 1;
  return r - 1 - *(after - 1);
}

namespace {

// One fill runs at a time on a thread; a c_ key finds it by its context.
thread_local const app_context* active_ctx = nullptr;
thread_local series_memo* active_memo = nullptr;

}  // namespace

series_memo* active_series_memo(const app_context& ctx) { return active_ctx == &ctx ? active_memo : nullptr; }

active_fill::active_fill(series_memo& memo) : ctx_before_(active_ctx), memo_before_(active_memo) {
  active_ctx = &memo.context();
  active_memo = &memo;
}

active_fill::~active_fill() {
  active_ctx = ctx_before_;
  active_memo = memo_before_;
}

namespace {

std::pair<int, int> cut(const t_s_dm& ds, int first, int last) {
  return {std::max(first, 1), std::min(last, ds.count())};
}

}  // namespace

std::vector<std::int32_t> series_of(app_context& ctx, std::string_view key, int first, int last, series_memo* memo) {
  t_s_dm& ds = ctx.draw_store;
  const auto [from, to] = cut(ds, first, last);
  std::vector<std::int32_t> out;
  if (from > to) return out;
  out.reserve(static_cast<std::size_t>(to - from + 1));
  const cursor_guard keep(ds);
  const indicator_fn fn = resolve_key(key);
  series_memo local(ctx);
  series_memo& m = memo ? *memo : local;
  if (fn != nullptr && walk_of(fn).walk != history_walk::none) {
    for (int r = from; r <= to; ++r) out.push_back(m.value(fn, r));
    return out;
  }
  // A c_ key reads the history before each record through the memo.
  const active_fill running(m);
  for (int r = from; r <= to; ++r) {
    ds.go_to(r);
    out.push_back(fn ? fn(ctx) : zb_value_by_key(ctx, key));
  }
  return out;
}

std::vector<std::int32_t> series_of(app_context& ctx, const tgs_program& formula, int first, int last,
                                    series_memo* memo) {
  t_s_dm& ds = ctx.draw_store;
  const auto [from, to] = cut(ds, first, last);
  std::vector<std::int32_t> out;
  if (from > to) return out;
  out.reserve(static_cast<std::size_t>(to - from + 1));
  const cursor_guard keep(ds);
  std::unique_ptr<series_memo> local;
  if (!memo) {
    local = std::make_unique<series_memo>(ctx);
    memo = local.get();
  }
  tgs evaluator(ctx);
  evaluator.set_series_memo(memo);
  const active_fill running(*memo);
  for (int r = from; r <= to; ++r) {
    ds.go_to(r);
    bool ok = false;
    out.push_back(evaluator.evaluate(formula, ok));
  }
  return out;
}

}  // namespace tesmira
