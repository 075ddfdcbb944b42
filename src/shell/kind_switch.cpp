/*
 * Moves the program to another kind and answers what the windows need to know afterwards.
 * switch_kind changes the shared app_context in a fixed order, reports draw file trouble through
 * ctx.messages and then carries on. The other functions change no shared state: they derive sheet
 * visibility, captions and masks from a kind's values, and test whether results made under the
 * previous kind can stay.
 */
#include "shell/kind_switch.h"

#include "combine/pairing.h"
#include "combine/result_list.h"
#include "combine/result_store.h"
#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "core/zones.h"
#include "platform/record_file.h"

namespace tesmira {

void switch_kind(app_context& ctx, int index, kind_schemes& schemes) {
  ctx.transform_mode = 0;
  // Must come before the draw file path and the schemes are looked up: both read ctx.kind.index,
  // not the argument.
  make_kind_current(ctx, index);
  zone_build_tables(ctx);
  t_s_dm& ds = ctx.draw_store;
  ds.set_file_name(draw_file_path(ctx.app_dir, ctx.kind.index));
  try {
    if (!ds.open()) ctx.messages->show_message("无法建立开奖数据文件" + ds.file_name());
  } catch (const io_error& e) {
    ctx.messages->show_message(unreadable_draw_file_message(ds.file_name(), e.what()));
  }
  if (ds.damage().damaged()) ctx.messages->show_message(damaged_draw_file_message(ds.damage()));
  // field(0) below reads the record under the cursor, so the cursor has to stand on the last one.
  ds.last();
  if (ds.count() > 0 && ds.field(0) == forecast_issue) {
    try {
      ds.delete_record(true);
    } catch (const io_error& e) {
      // The row is gone from memory all the same; the file keeps it until
      // the next save succeeds.
      ctx.messages->show_message(e.what());
    }
  }
  // Positioned again because a forecast row may just have been removed; with 50 draws left, the
  // step back lands on draw 41.
  ds.last();
  ds.move_by(-9);
  schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
}

special_sheet_visibility special_sheets_for(int special_count, const std::string& special_group_name) {
  special_sheet_visibility v;
  switch (special_count) {
    case 0:
      v = {false, false, false, false, false};
      break;
    case 1:
      v = {true, false, true, false, true};
      break;
    case 2:
      v = {false, true, true, true, true};
      break;
    default:
      // The optionals stay empty, so the sheets keep their state, though the name test below can
      // still hide sqzh.
      break;
  }
  if (special_group_name == "特别号") v.sqzh = false;
  return v;
}

std::string zone_tab_caption(const std::string& group_name) { return group_name + "过滤"; }

std::string number_row_mask(int count) { return count > 0 ? number_mask(count) : ";1;_"; }

std::string untransformed_caption(const std::string& kind_name) { return kind_name + "(原始数据)"; }

bool main_results_fit_kind(const result_store& rows, const kind_values& kind) {
  const int k = rows.main_count();
  if (k != kind.main_count) return false;
  // Rows and their numbers count from 1; an empty list fits whenever the main counts agree.
  for (std::int32_t r = 1; r <= rows.count(); ++r)
    for (int m = 1; m <= k; ++m) {
      const std::int32_t n = rows.number(r, m);
      if (n < kind.main_min || n > kind.main_max) return false;
    }
  return true;
}

bool zone_results_fit_kind(const special_zone_state& zones, const kind_values& before, const kind_values& kind) {
  // Compared first because the numbers alone do not tell under which counts they were made.
  if (before.main_count != kind.main_count || before.special_count != kind.special_count) return false;
  const auto special_fits = [&kind](std::int32_t n) { return n >= kind.special_min && n <= kind.special_max; };
  // The blue tab writes `first` alone, the secondary tab a pair.
  for (const special_pair& p : zones.special_results) {
    if (!special_fits(p.first)) return false;
    if (kind.special_count >= 2 && !special_fits(p.second)) return false;
  }
  const int m = kind.main_count, s = kind.special_count;
  // Such a ticket would be read past its number array, so only an empty list fits.
  if (m + s > max_ticket_numbers) return zones.two_zone_rows.empty();
  for (const two_zone_row& t : zones.two_zone_rows) {
    // Main numbers fill the first m slots and special ones follow: with 5 and 2, slots 0 to 4,
    // then 5 and 6.
    for (int i = 0; i < m; ++i) {
      const std::int32_t n = t.numbers[static_cast<std::size_t>(i)];
      if (n < kind.main_min || n > kind.main_max) return false;
    }
    for (int i = m; i < m + s; ++i)
      if (!special_fits(t.numbers[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

std::string dropped_results_text(std::int32_t dropped_rows, bool dropped_zone_results, const std::string& kind_name,
                                 const kind_values& kind) {
  std::string out;
  if (dropped_rows > 0)
    out = "原有的" + std::to_string(dropped_rows) + "注组号不属于" + kind_name + "（" +
          ticket_rule(kind.main_count, kind.main_min, kind.main_max) + "），已清空";
  if (dropped_zone_results) {
    if (!out.empty()) out += "；";
    out += "原有的特别号结果和双区组合不属于" + kind_name + "，已清空";
  }
  return out;
}

}  // namespace tesmira
