#include "shell/startup.h"

#include <array>
#include <utility>

#include "core/app_context.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "core/zones.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"

namespace tesmira {

std::string app_dir_of_executable(const std::string& executable_path) {
  const std::size_t slash = executable_path.rfind('/');
  if (slash == std::string::npos) return "./";
  // Everything up to and including the last '/': the folder, '/' at its end.
  return executable_path.substr(0, slash + 1);
}

void fill_component_table(shell_state& shell) {
  shell.component_table = {{"尾号", 10, 1},     {"奇偶", 2, 11}, {"质合", 2, 13},     {"小大", 2, 15},
                         {"三区", 3, 17},     {"四区", 4, 20}, {"除三余数", 3, 24}, {"除四余数", 4, 27}};
}

void read_coldhot_settings(app_context& ctx, settings_store& settings) {
  coldhot_state& c = ctx.coldhot;
  const std::array<std::pair<const char*, std::int32_t*>, 6> values = {{{"qs", &c.cold_hot_window},
                                                                         {"coldcs", &c.cold_max},
                                                                         {"hotcs", &c.hot_min},
                                                                         {"f_qs", &c.special_cold_hot_window},
                                                                         {"f_coldcs", &c.special_cold_max},
                                                                         {"f_hotcs", &c.special_hot_min}}};
  static constexpr std::array<std::int32_t, 6> defaults = {30, 2, 8, 16, 0, 2};
  bool opened = false;
  try {
    opened = settings.open_key(settings_key, true);
  } catch (const io_error&) {
    // An unwritable settings folder leaves the defaults in force for this run.
  }
  if (!opened) return;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [name, target] = values[i];
    if (!settings.value_exists(name)) {
      try {
        settings.write_integer(name, defaults[i]);
      } catch (const io_error&) {
      }
    }
    *target = settings.read_integer(name).value_or(defaults[i]);
  }
  settings.close_key();
}

std::string main_window_create_state(app_context& ctx, const std::string& app_dir, settings_store& settings) {
  ctx.transform_mode = 0;
  ctx.app_dir = app_dir;
  if (ctx.app_dir.empty() || ctx.app_dir.back() != '/') ctx.app_dir += '/';
  ctx.ball_pics.load(ctx.app_dir);
  kind_file_load(ctx);
  // Every start is on kind 0, whatever start kind the file holds.
  make_kind_current(ctx, 0);
  const std::string caption = ctx.kind_table[0].name;
  ctx.draw_store.set_file_name(draw_file_path(ctx.app_dir, ctx.kind.index));
  try {
    ctx.draw_store.open();
  } catch (const io_error& e) {
    ctx.messages->show_message(e.what());
  }
  zone_build_tables(ctx);
  read_coldhot_settings(ctx, settings);
  return caption;
}

void set_layout_order(app_context& ctx) {
  for (std::size_t i = 0; i < ctx.layout_order.size(); ++i) ctx.layout_order[i] = static_cast<std::uint8_t>(i + 1);
}

void prepare_latest_draw(app_context& ctx, shell_state& shell) {
  t_s_dm& s = ctx.draw_store;
  if (s.locate_issue(forecast_issue)) s.delete_record(false);
  s.last();
  for (int i = 0; i < 7; ++i) shell.latest_draw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(s.field(i + 1));
  if (!s.is_empty()) zb_fill_coldhot_lists(ctx, s.field(0));
  s.last();
  s.move_by(-12);
}

}  // namespace tesmira
