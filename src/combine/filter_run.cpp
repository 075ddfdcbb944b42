/*
 * Runs one filtering pass over the draw history and fills the engine's result list. run_filter
 * first goes through the refusals, which return before a result is touched. It then opens a
 * run_scope, moves the draws from the back-test issue on into held_draw_store, prepares the test,
 * sets the old list aside and lets the engine, a wheel builder or the random picker write the new
 * one. The helpers share ctx.draw_store and its cursor, so locating a row must come directly
 * before working on it. Failures inside the run become a message and an outcome in
 * filter_run_result.
 */
#include "combine/filter_run.h"

#include <new>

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

namespace {

// An empty text counts as blank too, because find_first_not_of then returns npos.
bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Record to_n must already exist in the target store; both callers append it just before.
void copy_record(t_s_dm& to, int to_n, const t_s_dm& from, int from_n) {
  to.record(to_n) = from.record(from_n);
  // The work columns live apart for kinds with many numbers; they are part of
  // what the store held, so they travel too.
  for (int col = first_work_column; col <= last_work_column; ++col) to.work_ref(to_n, col) = from.work_at(from_n, col);
}

}  // namespace

void show_run_message(app_context& ctx, filter_run_result& result, std::string_view text) {
  result.message = std::string(text);
  ctx.messages->show_message(result.message);
}

// Only these three exception types are turned into messages; others pass on to the caller. The
// outcome is not touched here.
void write_run_restore_point(app_context& ctx, const condition_model& snapshot, const run_options& options,
                             filter_run_result& result) {
  if (!options.restore_ring || options.app_dir.empty()) return;
  try {
    result.restore_point = write_restore_point(*options.restore_ring, snapshot, ctx.kind.main_max, options.app_dir);
  } catch (const io_error& e) {
    show_run_message(ctx, result, e.what());
  } catch (const conversion_error& e) {
    show_run_message(ctx, result, e.what());
  } catch (const float_conversion_error& e) {
    show_run_message(ctx, result, e.what());
  }
}

// With 100 draws and the issue at record 98, records 98 to 100 become held records 1 to 3 and the
// store keeps 97.
void cut_history(app_context& ctx, std::string_view issue_text) {
  t_s_dm& held = ctx.held_draw_store;
  held.reset();
  if (issue_text == no_cut_issue_text) return;
  const std::int32_t issue = to_int(issue_text);
  t_s_dm& ds = ctx.draw_store;
  if (!ds.locate_issue(issue)) return;
  // locate_issue has put the cursor on the found draw, so recno is the first record to move.
  const int r = ds.recno();
  const int last = ds.count();
  for (int j = r; j <= last; ++j) {
    held.append();
    copy_record(held, held.count(), ds, j);
  }
  // The store is shortened only after the copy loop, which still reads the records from r on.
  ds.set_count(r - 1);
}

// Appending in held order rebuilds the old sequence, provided the store still ends where the cut
// left it. Calling this twice after one cut would append the same draws twice.
void restore_cut_draws(app_context& ctx) {
  t_s_dm& held = ctx.held_draw_store;
  t_s_dm& ds = ctx.draw_store;
  for (int j = 1; j <= held.count(); ++j) {
    ds.append();
    copy_record(ds, ds.count(), held, j);
  }
}

bool clear_forecast_row(app_context& ctx) {
  t_s_dm& ds = ctx.draw_store;
  if (!ds.locate_issue(forecast_issue)) return false;
  // delete_record works on the cursor's record, which locate_issue has just set to the forecast
  // row.
  ds.delete_record(false);
  return true;
}

bool refuse_forecast_row(app_context& ctx, filter_run_result& result) {
  // A forecast row would be measured as the last draw before the test row.
  if (!ctx.draw_store.locate_issue(forecast_issue)) return false;
  show_run_message(ctx, result, forecast_refusal_message);
  clear_forecast_row(ctx);
  result.result = filter_run_result::outcome::forecast_refused;
  return true;
}

// The deviation is checked first, so when both conditions lack a bound only its message appears.
// An unticked condition may have blank bounds. A bound that is filled in but is no integer passes
// here and is refused later by test.prepare.
bool refuse_missing_bounds(app_context& ctx, const main_conditions& m, filter_run_result& result) {
  if (m.classic[standard_deviation_slot].enabled && (blank(m.bzc_from) || blank(m.bzc_to))) {
    show_run_message(ctx, result, deviation_bounds_message);
    result.result = filter_run_result::outcome::bounds_missing;
    return true;
  }
  if (m.classic[variation_slot].enabled && (blank(m.lsxs_from) || blank(m.lsxs_to))) {
    show_run_message(ctx, result, variation_bounds_message);
    result.result = filter_run_result::outcome::bounds_missing;
    return true;
  }
  return false;
}

// main_selectable is indexed by the number itself, so slot 0 is not read.
void fill_selectable_list(combination_engine& engine, const main_conditions& m, int n_max) {
  engine.selectable_list.clear();
  for (int n = 1; n <= n_max; ++n)
    if (m.main_selectable[static_cast<std::size_t>(n)] != 0) engine.selectable_list.add(n);
}

// Field 0 of a record is the issue, so the k main numbers are read from f[1] on.
void fill_history_hash(combination_engine& engine, const t_s_dm& ds, int k) {
  // Last draw to first.
  for (int j = ds.count(); j >= 1; --j) engine.history_hash_add(&ds.record(j).f[1], k);
}

// The converted value is thrown away: this is a trial, so that cut_history can convert the same
// text later without failing in the middle of a run.
bool refuse_issue_text(app_context& ctx, std::string_view issue_text, filter_run_result& result) {
  if (issue_text == no_cut_issue_text) return false;
  try {
    (void)to_int(issue_text);
  } catch (const conversion_error& e) {
    show_run_message(ctx, result, e.what());
    result.result = filter_run_result::outcome::conversion_failed;
    return true;
  }
  return false;
}

namespace {

// Counts from the snapshot because the engine's own selectable_list is filled only after the
// refusals.
int selectable_count(const main_conditions& m, int n_max) {
  int count = 0;
  for (int n = 1; n <= n_max; ++n)
    if (m.main_selectable[static_cast<std::size_t>(n)] != 0) ++count;
  return count;
}

}  // namespace

filter_run_result run_filter(app_context& ctx, combination_engine& engine, const condition_model& snapshot,
                             const run_options& options) {
  filter_run_result result;
  t_s_dm& ds = ctx.draw_store;
  const main_conditions& m = snapshot.main;
  auto status = [&](std::string_view text) {
    if (options.on_status) options.on_status(text);
  };
  const int k = ctx.kind.main_count;
  // Numbers serve as array indexes below, so the kind's maximum is capped at number_capacity.
  const int n_max = std::min(ctx.kind.main_max, number_capacity);

  // Cleared ahead of the refusals, so even a refused run leaves the hits marked as not valid.
  engine.hits_valid = false;
  if (refuse_forecast_row(ctx, result)) return result;
  engine.continue_enabled = true;
  // Every refusal comes before the banner and before the list is touched: a
  // run that does not happen leaves the results the user had, and no banner
  // lies over its box.
  if (refuse_missing_bounds(ctx, m, result)) return result;
  if (refuse_issue_text(ctx, options.back_test_issue, result)) return result;
  std::optional<wheel_type> type;
  std::int32_t picks = 0;
  if (options.kind == run_kind::wheel) {
    type = wheel_type_of(options.wheel_text);
    // The main count is judged before the type text, so a kind without six main numbers gets that
    // message even if the type is unknown too. Past this point type holds a value, which the wheel
    // case below relies on.
    if (k != 6 || !type) {
      show_run_message(ctx, result, k != 6 ? wheel_main_count_message : wheel_type_message);
      result.result = filter_run_result::outcome::not_available;
      return result;
    }
    const int numbers = selectable_count(m, n_max);
    if (numbers > wide_wheel_numbers && options.confirm_wide_wheel && !options.confirm_wide_wheel()) {
      result.result = filter_run_result::outcome::cancelled;
      return result;
    }
  } else if (options.kind == run_kind::random_pick) {
    try {
      picks = pick_count_of(options.pick_count_text);
    } catch (const conversion_error& e) {
      show_run_message(ctx, result, e.what());
      result.result = filter_run_result::outcome::conversion_failed;
      return result;
    }
  }

  // The scope takes the cursor position now, before cut_history and ds.last move it.
  run_scope scope(ctx, ds.recno());
  // The hash is refilled only when not_history is set, so it must be emptied here or an earlier
  // run's draws would stay in it.
  engine.history.clear();
  status(filtering_banner_text);
  engine.main_results.clear_markers();
  const std::uint64_t start = tick_count_ms();
  engine.work_count = 0;

  reference_test reference;
  combination_test& test = options.test ? *options.test : reference;
  // The list the user had, until the new one is whole: a run that fails
  // part-way (a formula that raises at its first combination) gives it back.
  result_store earlier;
  bool replaced = false;
  // Before the swap, earlier is still empty and the user's list is still in main_results. Moving
  // it back then would wipe that list, hence the flag.
  const auto give_back_earlier = [&] {
    if (replaced) engine.main_results = std::move(earlier);
  };
  try {
    cut_history(ctx, options.back_test_issue);
    scope.cut_done();
    engine.main_count = k;
    engine.main_banker = m.main_banker;
    // Bankers take the first places of the combination in ascending order: bankers 7 and 12 give
    // work_combination[0] = 7, [1] = 12 and work_count = 2.
    for (int n = 1; n <= n_max; ++n)
      if (m.main_banker[static_cast<std::size_t>(n)] != 0)
        engine.work_combination[static_cast<std::size_t>(engine.work_count++)] = static_cast<std::uint8_t>(n);
    engine.pass_count = 0;
    engine.tested_count = 0;
    // After a cut the classes describe the history before the back-test issue.
    ds.last();
    if (ds.count() > 0) zb_fill_coldhot_lists(ctx, ds.field(0));
    status(filtering_status_text);
    fill_selectable_list(engine, m, n_max);
    // Filled after the cut, so a combination equal to one of the held draws is not rejected as
    // history.
    if (m.not_history) fill_history_hash(engine, ds, k);
    // A kind has 1 .. 7 main numbers; anything else has no combination to test.
    const bool testable = k >= 1 && k <= max_main_count;
    // A plain wheel or plain random pick applies no test, so its conditions are not prepared and a
    // malformed one cannot stop it.
    const bool tested_run = options.kind == run_kind::regular || options.button == run_button::filter_then;
    // The test reads its conditions (a band or bound that is no integer
    // refuses here) before the old list goes.
    if (testable && tested_run) test.prepare(ctx, engine, snapshot);
    // The swap also exchanges the limits, so the empty store gets the current one first and
    // main_results keeps it afterwards.
    earlier.row_limit = engine.main_results.row_limit;
    std::swap(earlier, engine.main_results);
    replaced = true;
    engine.main_results.clear(k);
    auto generate = [&] {
      if (!testable) return;
      engine.main_results.reserve_for(engine.combination_bound());
      // The test may produce the combinations itself; only when it returns false does the engine
      // enumerate them and ask the test about each.
      if (!test.generate(engine)) engine.enumerate_combinations(engine.selectable_list.count() + 1, test);
    };
    switch (options.kind) {
      case run_kind::regular:
        // b_filter and b_xzsgl run the same generator.
        generate();
        break;
      case run_kind::wheel: {
        combination_test* wheel_test = options.button == run_button::filter_then ? &test : nullptr;
        wheel_builder builder(engine, options.wheel_by);
        result.wheel = builder.run(*type, wheel_test);
        result.notice = wheel_notice(*result.wheel);
        break;
      }
      case run_kind::random_pick: {
        random_source clock_seeded;
        random_source& rng = options.random ? *options.random : clock_seeded;
        if (options.button == run_button::filter) {
          // From 1 .. N: no conditions, no bankers, no selectable numbers.
          random_picks(engine.main_results, k, ctx.kind.main_max, picks, rng);
        } else {
          generate();
          // The list is generated under the conditions first, since the shuffle and the pick count
          // apply to the combinations that were kept.
          shuffle_results(engine.main_results, picks, rng);
        }
        break;
      }
    }
  } catch (const conversion_error& e) {
    // The scope ends and the old list returns before the message is shown, so the user already
    // sees the restored state behind it.
    scope.finish();
    give_back_earlier();
    show_run_message(ctx, result, e.what());
    result.result = filter_run_result::outcome::conversion_failed;
  } catch (const result_capacity_error& e) {
    scope.finish();
    show_run_message(ctx, result, e.what());
    result.result = filter_run_result::outcome::capacity_exceeded;
  } catch (const std::bad_alloc&) {
    // A wheel over many numbers holds all their 6-number subsets at once.
    scope.finish();
    give_back_earlier();
    show_run_message(ctx, result, run_memory_message);
    result.result = filter_run_result::outcome::capacity_exceeded;
  }
  result.tested = engine.tested_count;
  // Read after a possible give-back, and on failed runs as well.
  result.kept = engine.main_result_count();
  if (result.result != filter_run_result::outcome::completed) {
    engine.elapsed_ms = static_cast<std::int32_t>(tick_count_ms() - start);
    result.elapsed_ms = engine.elapsed_ms;
    return result;
  }

  // The draws come back before the clock is read, so elapsed_ms includes that work but not the
  // writing of the restore point.
  scope.restore();
  engine.elapsed_ms = static_cast<std::int32_t>(tick_count_ms() - start);
  result.elapsed_ms = engine.elapsed_ms;
  write_run_restore_point(ctx, snapshot, options, result);
  engine.page_number = 1;
  // The clock counts milliseconds, so the status line says 毫秒.
  result.status = "超强组号  筛选耗时" + std::to_string(engine.elapsed_ms) + "毫秒  已得到符合条件的红号组有" +
                  std::to_string(engine.main_result_count()) + "个";
  if (result.wheel) result.status += wheel_status_suffix(*result.wheel);
  status(result.status);
  scope.finish();
  return result;
}

}  // namespace tesmira
