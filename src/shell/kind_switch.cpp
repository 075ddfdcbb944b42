#include "shell/kind_switch.h"

#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "core/zones.h"
#include "platform/record_file.h"

namespace tesmira {

void switch_kind(app_context& ctx, int index, kind_schemes& schemes) {
  ctx.transform_mode = 0;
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
      break;
  }
  if (special_group_name == "特别号") v.sqzh = false;
  return v;
}

std::string zone_tab_caption(const std::string& group_name) { return group_name + "过滤"; }

std::string number_row_mask(int count) { return count > 0 ? number_mask(count) : ";1;_"; }

std::string untransformed_caption(const std::string& kind_name) { return kind_name + "(原始数据)"; }

}  // namespace tesmira
