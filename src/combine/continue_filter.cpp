#include "combine/continue_filter.h"

#include "combine/condition_file.h"
#include "combine/run_scope.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/zones.h"
#include "platform/conversion.h"
#include "platform/message_sink.h"
#include "platform/record_file.h"
#include "platform/ticks.h"

namespace tesmira {

std::string row_length_message(int row_length, int main_count) {
  return "第1条组号有" + std::to_string(row_length) + "个号码，当前彩种每组有" + std::to_string(main_count) +
         "个主号，不能继续过滤。请重新过滤，或载入当前彩种的组号结果文件。";
}

void result_partition::place(result_store& results, std::int32_t r, std::uint8_t marker) {
  if (marker != 0) {
    results.set_marker(r, marker);
    return;
  }
  while (p_ < r && results.marker(p_) == 0) ++p_;
  if (p_ == r) {
    results.set_marker(r, 0);
    return;
  }
  // Row p_ is the first tolerated row: the clean row takes its place.
  const int k = results.main_count();
  result_store::row_type& a = results.row(p_);
  result_store::row_type& b = results.row(r);
  for (int q = 0; q < k; ++q) std::swap(a[static_cast<std::size_t>(q)], b[static_cast<std::size_t>(q)]);
  results.set_marker(r, results.marker(p_));
  results.set_marker(p_, 0);
  ++p_;
}

std::int32_t continue_filter_rows(combination_engine& engine, combination_test& test) {
  result_store& results = engine.main_results;
  const int k = results.main_count();
  const std::int32_t start_count = results.count();
  result_partition partition;
  std::int32_t r = 1;
  for (std::int32_t n = 0; n < start_count; ++n) {
    engine.load_test_array(results.row(r).data(), k);
    ++engine.tested_count;
    if (!test.test_combination(1)) {
      // The last row fills the gap and is tested next.
      const std::int32_t last = results.count();
      if (r != last) {
        results.row(r) = results.row(last);
        results.set_marker(r, results.marker(last));
      }
      results.truncate(last - 1);
      continue;
    }
    partition.place(results, r, engine.tolerance_marker);
    ++r;
  }
  return start_count;
}

filter_run_result run_continue_filter(app_context& ctx, combination_engine& engine, const condition_model& snapshot,
                                      const run_options& options) {
  filter_run_result result;
  t_s_dm& ds = ctx.draw_store;
  const main_conditions& m = snapshot.main;
  auto status = [&](std::string_view text) {
    if (options.on_status) options.on_status(text);
  };

  const int k = ctx.kind.main_count;
  engine.hits_valid = false;
  if (refuse_forecast_row(ctx, result)) return result;
  // Every refusal before the banner, so that none of their boxes lies under it.
  if (refuse_missing_bounds(ctx, m, result)) return result;
  if (refuse_issue_text(ctx, options.back_test_issue, result)) return result;
  if (engine.main_result_count() > 0 && engine.main_results.main_count() != k) {
    // Rows made (or loaded) under a kind of another length cannot be tested.
    show_run_message(ctx, result, row_length_message(engine.main_results.main_count(), k));
    result.result = filter_run_result::outcome::not_available;
    return result;
  }
  status(continue_banner_text);
  const std::uint64_t start = tick_count_ms();
  engine.work_count = 0;
  run_scope scope(ctx, ds.recno());

  reference_test reference;
  combination_test& test = options.test ? *options.test : reference;
  result_store earlier;
  bool kept_earlier = false;
  try {
    // The test counts the banker flags when it is prepared.
    engine.pass_count = 0;
    engine.tested_count = 0;
    engine.main_count = k;
    engine.main_banker = m.main_banker;
    cut_history(ctx, options.back_test_issue);
    scope.cut_done();
    ds.last();
    if (ds.count() > 0) zb_fill_coldhot_lists(ctx, ds.field(0));
    status(continue_status_text);
    engine.history.clear();
    if (m.not_history) fill_history_hash(engine, ds, k);
    fill_selectable_list(engine, m, std::min(ctx.kind.main_max, number_capacity));
    // An empty list may still carry another kind's length: nothing to test.
    if (k >= 1 && k <= max_main_count && engine.main_results.main_count() == k) {
      test.prepare(ctx, engine, snapshot);
      // The rows are tested in place: a run that fails part-way (a formula
      // that raises at the first row to reach it) gives the list back whole.
      earlier = engine.main_results;
      kept_earlier = true;
      continue_filter_rows(engine, test);
    }
  } catch (const conversion_error& e) {
    scope.finish();
    if (kept_earlier) engine.main_results = std::move(earlier);
    show_run_message(ctx, result, e.what());
    result.result = filter_run_result::outcome::conversion_failed;
  }
  result.tested = engine.tested_count;
  result.kept = engine.main_result_count();
  engine.elapsed_ms = static_cast<std::int32_t>(tick_count_ms() - start);
  result.elapsed_ms = engine.elapsed_ms;
  if (result.result != filter_run_result::outcome::completed) return result;

  // 11 before 9: the cut draws are back in draw_store before anything is
  // written, so a restore point that cannot be written loses no draw.
  scope.restore();
  write_run_restore_point(ctx, snapshot, options, result);
  engine.page_number = 1;
  result.status = "超强组号  筛选耗时" + std::to_string(engine.elapsed_ms) + "毫秒  已得到符合条件的红号组有" +
                  std::to_string(engine.pass_count) + "个" + "  系统保留的记录个数" +
                  std::to_string(engine.main_result_count());
  status(result.status);
  scope.finish();
  return result;
}

}  // namespace tesmira
