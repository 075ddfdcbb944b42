#pragma once
// The filter run of the combination page (常规过滤 and 过滤后…) without its
// window: refusal while a forecast row exists, the bound check, the back-test
// cut, the bankers, the cold/warm/hot classes, the history hash, the
// generator, the bookkeeping and the restore point. The window shows the
// banner and the status texts it is handed and lists the results.
//
// draw_store is exactly what it was after every run, whatever ends it: the
// cut draws come back and no test row stays behind.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/random_picks.h"
#include "combine/restore_points.h"
#include "combine/wheels.h"

namespace tesmira {

struct app_context;
class t_s_dm;

inline constexpr std::string_view no_cut_issue_text = "未开奖期";
inline constexpr std::string_view forecast_refusal_message =
    "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。预测区已清除，请你重新设置条件。";
inline constexpr std::string_view deviation_bounds_message = "标准差还未确定范围";
inline constexpr std::string_view variation_bounds_message = "离散系数还未确定范围";
inline constexpr std::string_view filtering_banner_text = "正在过滤中，请稍候...";
inline constexpr std::string_view filtering_status_text = "超强组号   正在过滤中,请稍候";
inline constexpr std::string_view run_memory_message = "内存不足，过滤已停止。请缩小可选号码范围后再试。";

// 组号类型.
enum class run_kind : std::uint8_t { regular, wheel, random_pick };
// The button that started the run: b_filter or b_xzsgl.
enum class run_button : std::uint8_t { filter, filter_then };

struct run_options {
  run_kind kind = run_kind::regular;
  run_button button = run_button::filter;
  // Text of cb_glqh: an issue, or "未开奖期" for no cut.
  std::string back_test_issue = std::string(no_cut_issue_text);
  // The restore-point ring and the program folder; the point is written only
  // when both are given.
  tjlq* restore_ring = nullptr;
  std::string app_dir;
  // The test to run; null = the reference test.
  combination_test* test = nullptr;
  // Banner and status-bar texts as the run sets them (before the work starts
  // and at the end).
  std::function<void(std::string_view)> on_status;
  // 旋转矩阵: cb_xzjz's text, and the question before a wheel over more than
  // 20 numbers (true: go on); no question means go on.
  std::string wheel_text = "中六保五";
  std::function<bool()> confirm_wide_wheel;
  // The routine that builds the wheel (the plain one for the tests that
  // compare the two).
  wheel_routine wheel_by = wheel_routine::fast;
  // 机选组号: me_jxzh's text (blank: 10) and the generator; null = one seeded
  // from the clock for this run.
  std::string pick_count_text;
  random_source* random = nullptr;
};

struct filter_run_result {
  enum class outcome : std::uint8_t {
    completed,
    forecast_refused,   // the forecast row was removed; no run
    bounds_missing,     // 标准差 / 离散系数 checked without both bounds
    not_available,      // a wheel for a kind without six main numbers, or no wheel type
    cancelled,          // the wide wheel was not wanted; the results stay
    conversion_failed,  // a text that is no integer (issue, band, bound, formula); the earlier list stays
    capacity_exceeded,  // the list is full: the rows found so far stay; a wheel whose subsets no
                        // longer fit in memory: the earlier list stays
  } result = outcome::completed;
  // The message shown through ctx.messages (empty when none was shown).
  std::string message;
  // The final status text of a completed run.
  std::string status;
  std::int64_t tested = 0;
  std::int32_t kept = 0;
  std::int32_t elapsed_ms = 0;
  // The restore point written, when one was.
  std::string restore_point;
  // The wheel that was built, and what the page tells about it after the
  // result page is shown (empty: nothing).
  std::optional<wheel_report> wheel;
  std::string notice;
};

// Tf_zh.cut_history: with an issue text other than "未开奖期" the draws from
// that issue on move into held_draw_store (an issue not in the history cuts
// nothing); held_draw_store is emptied first in every case. A text that is no
// integer raises conversion_error with nothing moved.
void cut_history(app_context& ctx, std::string_view issue_text);
// Tf_zh.restore_cut_draws: appends the held draws back, all fields; the held
// store keeps them until the next cut.
void restore_cut_draws(app_context& ctx);
// Tf_zh.n_clearpredictClick without the window: deletes the forecast row
// (issue 9999999), without saving; true when there was one.
bool clear_forecast_row(app_context& ctx);
// Every run refuses while a forecast row is in the history: it shows the
// refusal, removes the row and marks the result refused; false when there is
// no forecast row.
bool refuse_forecast_row(app_context& ctx, filter_run_result& result);
// The runs' shared first steps. A ticked 标准差 or 离散系数 needs both bounds:
// true, with the message shown and the result marked, when one is blank.
bool refuse_missing_bounds(app_context& ctx, const main_conditions& m, filter_run_result& result);
// A back-test issue text other than "未开奖期" must be an integer: true,
// with the platform's conversion message shown and the result marked, when
// it is none.
bool refuse_issue_text(app_context& ctx, std::string_view issue_text, filter_run_result& result);
// Shows a run's message and keeps it in the result.
void show_run_message(app_context& ctx, filter_run_result& result, std::string_view text);
// After a completed run with a ring and a program folder: its restore point.
// One that cannot be written costs the point, not the results: its message
// is shown and the run stays completed.
void write_run_restore_point(app_context& ctx, const condition_model& snapshot, const run_options& options,
                             filter_run_result& result);
// selectable_list := the selectable numbers 1 .. n_max, ascending.
void fill_selectable_list(combination_engine& engine, const main_conditions& m, int n_max);
// Every draw of the store into the history hash, for 不允许与历史开奖号码相同.
void fill_history_hash(combination_engine& engine, const t_s_dm& ds, int k);

// Tf_zh.b_filterClick. `snapshot` is the conditions as the run found them;
// it must outlive the call. Every refusal (forecast row, blank bound, an
// issue or 机选 count that is no integer, a wheel the kind or the type text
// cannot have, a wide wheel not wanted) comes before the banner text and
// leaves the result list as it was.
filter_run_result run_filter(app_context& ctx, combination_engine& engine, const condition_model& snapshot,
                             const run_options& options);

}  // namespace tesmira
