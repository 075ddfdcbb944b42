#include "core/hand_over.h"

#include <algorithm>
#include <exception>

#include "core/app_context.h"
#include "core/formula.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/ticks.h"

namespace tesmira {

namespace {

void set_range(analysis_handover& h, const series_bounds& b, std::int32_t main_count,
               const std::optional<range_override>& range) {
  if (range) {
    h.range_low = range->low;
    h.range_high = range->high;
  } else {
    default_range(b, main_count, h.range_low, h.range_high);
  }
}

}  // namespace

void default_range(const series_bounds& b, std::int32_t main_count, std::int32_t& low, std::int32_t& high) {
  low = b.low;
  high = b.high;
  // No value at all leaves low above high; it is treated like a constant
  // series so that every tab gets a range of main_count values.
  if (low >= high) high = low + main_count - 1;
}

series_bounds write_test_column(t_s_dm& store, const std::vector<std::int32_t>& values) {
  series_bounds b;
  const int n = std::min<int>(store.count(), static_cast<int>(values.size()));
  for (int i = 1; i <= n; ++i) {
    const std::int32_t v = values[static_cast<std::size_t>(i - 1)];
    b.low = std::min(b.low, v);
    b.high = std::max(b.high, v);
    store.go_to(i);
    store.edit();
    store.set_work_field(test_column, v);
  }
  store.set_key();
  return b;
}

void place_analysis_cursor(t_s_dm& store) {
  store.last();
  store.move_by(-36);
}

series_result evaluate_series(app_context& ctx, const std::string& formula, const slow_work& notice) {
  series_result r;
  t_s_dm& ds = ctx.draw_store;
  cursor_guard keep(ds);
  const std::uint64_t started = tick_count_ms();
  bool told = !notice.slow;
  const tgs_program program = ctx.formula_evaluator->parse(formula);
  // One memo for the whole history: every omission or amplitude walk inside
  // the formula is filled once, and the error check below reads the same
  // walks instead of stepping back from every draw.
  series_memo memo(ctx);
  const int count = ds.count();
  r.values.reserve(static_cast<std::size_t>(count));
  constexpr int chunk = 256;
  for (int first = 1; first <= count; first += chunk) {
    const int last = std::min(count, first + chunk - 1);
    const std::vector<std::int32_t> part = series_of(ctx, program, first, last, &memo);
    r.values.insert(r.values.end(), part.begin(), part.end());
    if (!told && tick_count_ms() - started >= notice.slow_after_ms) {
      told = true;
      notice.slow();
    }
  }
  // The series gives the value an evaluation reaches even where it fails; a
  // formula that fails on any draw is refused with the evaluator's text.
  tgs& ev = *ctx.formula_evaluator;
  struct memo_reset {
    tgs& ev;
    ~memo_reset() { ev.set_series_memo(nullptr); }
  } reset{ev};
  ev.set_series_memo(&memo);
  for (int i = 1; i <= count; ++i) {
    ds.go_to(i);
    bool ok = true;
    ev.evaluate(program, ok);
    if (!ok) {
      r.values.clear();
      r.message = "公式有误:" + ev.error_text;
      return r;
    }
  }
  r.ok = true;
  return r;
}

std::optional<range_override> range_from_edits(const std::string& from, const std::string& to) {
  const std::string a = trimmed(from), b = trimmed(to);
  if (a.empty() || b.empty()) return std::nullopt;
  return range_override{to_int(a), to_int(b)};
}

// --- the scratch history ----------------------------------------------------------

scratch_history::scratch_history(app_context& ctx) : ctx_(ctx), saved_(ctx.draw_store) {
  t_s_dm& ds = ctx_.draw_store;
  // The rows replace the history in memory only: the scratch file's name is
  // what the store shows meanwhile, but it is neither read nor written.
  ds.set_file_name(scratch_draw_file_path(ctx_.app_dir));
  ds.set_count(0);
  ds.set_key();
}

scratch_history::~scratch_history() { restore(); }

void scratch_history::add_row(const scratch_row& row) {
  t_s_dm& ds = ctx_.draw_store;
  if (ds.count() > 0 && row.issue <= ds.record(ds.count())[0]) {
    ++dropped_;
    return;
  }
  ds.append();
  // A slot reused from earlier keeps its old fields; a scratch row holds only
  // what it was given.
  ds.record(ds.count()) = draw_record{};
  ds.set_field(0, row.issue);
  const int fields = std::min<int>(static_cast<int>(row.numbers.size()), ds.number_fields());
  for (int i = 0; i < fields; ++i) ds.set_field(i + 1, row.numbers[static_cast<std::size_t>(i)]);
  ds.set_work_field(test_column, row.value);
  bounds_.low = std::min(bounds_.low, row.value);
  bounds_.high = std::max(bounds_.high, row.value);
  ds.set_key();
}

analysis_handover scratch_history::finish(const std::string& caption, std::optional<range_override> range) {
  analysis_handover h;
  set_range(h, bounds_, ctx_.kind.main_count, range);
  place_analysis_cursor(ctx_.draw_store);
  h.caption = caption;
  return h;
}

void scratch_history::restore() {
  if (restored_) return;
  restored_ = true;
  ctx_.draw_store = saved_;
}

// --- the one hand-over -----------------------------------------------------------

namespace {

// The values of a per-draw source, draw by draw from the first.
std::vector<std::int32_t> values_per_draw(app_context& ctx, const per_draw_series& value) {
  t_s_dm& ds = ctx.draw_store;
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(ds.count()));
  for (int i = 1; i <= ds.count(); ++i) {
    ds.go_to(i);
    out.push_back(value ? value(ctx) : 0);
  }
  return out;
}

void name_series(const analysis_window_port& window, const analysis_handover& h) {
  if (h.names_series && window.name_series) window.name_series(h.indicator_code, h.formula);
}

void show(const analysis_window_port& window, analysis_show how, const analysis_handover& h) {
  const auto& fn = how == analysis_show::embedded ? window.show_embedded : window.show_modal;
  if (fn) fn(h);
}

}  // namespace

handover_result hand_over(app_context& ctx, const handover_request& request, const analysis_window_port& window) {
  handover_result out;
  t_s_dm& ds = ctx.draw_store;
  analysis_handover& h = out.handover;
  h.names_series = !request.keep_analysed;

  if (const auto* rows = std::get_if<scratch_rows>(&request.series)) {
    // The copy of the history lives as long as the window shows the rows;
    // its destructor puts the history back also when the window throws.
    scratch_history scratch(ctx);
    for (const scratch_row& r : *rows) scratch.add_row(r);
    h = scratch.finish(request.caption, request.range);
    h.names_series = !request.keep_analysed;
    out.dropped = scratch.dropped();
    name_series(window, h);
    show(window, analysis_show::modal, h);
    out.ok = true;
    return out;
  }

  const bool on_draw = ds.count() > 0 && ds.recno() >= 1 && ds.recno() <= ds.count();
  const std::int32_t entry_issue = on_draw ? ds.field(0) : 0;
  // Until the window is up, any failure leaves the cursor where it stood.
  cursor_guard keep(ds);

  std::vector<std::int32_t> values;
  if (const auto* f = std::get_if<formula_series>(&request.series)) {
    series_result s = evaluate_series(ctx, f->text, request.notice);
    if (!s.ok) {
      out.message = std::move(s.message);
      return out;
    }
    values = std::move(s.values);
    (f->by_code ? h.indicator_code : h.formula) = f->text;
  } else if (const auto* fn = std::get_if<per_draw_series>(&request.series)) {
    values = values_per_draw(ctx, *fn);
  } else {
    values = std::get<values_series>(request.series);
  }
  const series_bounds b = write_test_column(ds, values);
  set_range(h, b, ctx.kind.main_count, request.range);
  place_analysis_cursor(ds);
  h.caption = request.caption;
  if (on_draw) h.entry_issue = entry_issue;
  keep.release();

  // A window that ends by an exception leaves the cursor on the entry draw
  // too, not somewhere in the middle of its own walks.
  struct back_to_entry {
    t_s_dm& ds;
    bool wanted;
    bool on_draw;
    std::int32_t issue;
    int exceptions = std::uncaught_exceptions();
    ~back_to_entry() {
      if (on_draw && (wanted || std::uncaught_exceptions() > exceptions)) ds.locate_issue(issue);
    }
  } back{ds, request.back_to_entry_draw, on_draw, entry_issue};
  name_series(window, h);
  show(window, request.show == analysis_show::embedded ? analysis_show::embedded : analysis_show::modal, h);
  out.ok = true;
  return out;
}

}  // namespace tesmira
