#include "shell/startup.h"

#include <unistd.h>

#include <array>
#include <vector>

#include <utility>

#include "core/app_context.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "core/zones.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "shell/kind_checks.h"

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

std::string read_coldhot_settings(app_context& ctx, settings_store& settings) {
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
  std::string problem;
  if (!settings.unreadable().empty())
    problem = "不能读取设置文件 " + settings.file_path() + "（" +
              reason_without_path(settings.unreadable(), settings.file_path()) +
              "），本次使用默认的冷温热设置；为免覆盖该文件，设置不能保存。";
  if (!opened) return problem;
  std::vector<std::pair<std::string, std::int32_t>> missing;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [name, target] = values[i];
    if (!settings.value_exists(name)) missing.emplace_back(name, defaults[i]);
    *target = settings.read_integer(name).value_or(defaults[i]);
    c.stored[i] = *target;
  }
  // The defaults a file lacks are added with one save of it.
  if (!missing.empty()) {
    try {
      settings.write_integers(missing);
    } catch (const io_error&) {
    }
  }
  settings.close_key();
  return problem;
}

namespace {

// Why nothing can be saved in `folder`, or "" when a file can be made there.
std::string folder_unwritable(const std::string& folder) {
  make_folders(folder);
  return folder_refuses_files(folder);
}

}  // namespace

std::string main_window_create_state(app_context& ctx, const std::string& app_dir, settings_store& settings) {
  ctx.transform_mode = 0;
  ctx.app_dir = app_dir;
  if (ctx.app_dir.empty() || ctx.app_dir.back() != '/') ctx.app_dir += '/';
  // What keeps this start from working normally, told once when the state is
  // set up rather than as a puzzling failure at the first save or at exit.
  std::vector<std::string> problems;
  // Temporaries left by saves that were killed half-way.
  remove_stale_temporaries_in(ctx.app_dir + "database");
  remove_stale_temporaries_in(ctx.app_dir + "save");
  remove_stale_temporaries_in(ctx.app_dir.substr(0, ctx.app_dir.size() - 1));
  remove_stale_temporaries(settings.file_path());
  const std::string app_dir_refusal = folder_unwritable(ctx.app_dir);
  if (!app_dir_refusal.empty())
    problems.push_back("程序文件夹 " + ctx.app_dir + " 不能写入（" + app_dir_refusal +
                       "），开奖数据、彩种设置和过滤条件都不能保存。");
  // Each folder the start makes or reads is named where it cannot serve,
  // with what stands in its place, rather than left to fail without a
  // reason (or, for save/, without a word) at the first save.
  // Asked only where a file of it could not be made: a start that works
  // probes nothing more.
  const auto database_refusal = [&] { return folder_unwritable(ctx.app_dir + "database"); };
  const auto because = [](const std::string& why) { return why.empty() ? std::string() : "（" + why + "）"; };
  // A folder the user may not enter (another's, say) is named once here: the
  // reads of its files at start then add no box of their own.
  const std::string save = ctx.app_dir + "save";
  if (app_dir_refusal.empty()) make_folders(save);
  const folder_refusal save_use = folder_access_refusal(save, X_OK | R_OK);
  if (save_use.refused & X_OK) {
    problems.push_back("文件夹 " + save + "/ 不能使用" + because(save_use.words) +
                       "，其中的过滤条件、公式方案和各种列表本次都不能读取，也不能保存。");
    ctx.unenterable_folders.push_back(save + "/");
  } else {
    if (save_use.refused & R_OK)
      problems.push_back("文件夹 " + save + "/ 不能列出" + because(save_use.words) +
                         "，打开和保存时对话框里看不到其中的文件。");
    if (app_dir_refusal.empty())
      if (const std::string why = folder_unwritable(save); !why.empty())
        problems.push_back("文件夹 " + save + "/ 不能写入" + because(why) +
                           "，过滤条件、公式方案和其中的各种列表都不能保存。");
  }
  const std::string pic = ctx.app_dir + "pic";
  std::string pic_refusal = not_a_folder(pic);
  if (pic_refusal.empty()) {
    pic_refusal = folder_access_refusal(pic, X_OK).words;
    if (!pic_refusal.empty()) ctx.unenterable_folders.push_back(pic + "/");
  }
  if (!pic_refusal.empty())
    problems.push_back("不能读取图片文件夹 " + pic + "/" + because(pic_refusal) + "，本次不显示其中的图片。");
  ctx.ball_pics.load(ctx.app_dir);
  // The start-kind byte is kept, so every later save of the kind file writes it back.
  ctx.start_kind = kind_file_load(ctx);
  const std::string kinds = kind_file_path(ctx.app_dir);
  if (!ctx.kind_file_unreadable.empty())
    problems.push_back("不能读取彩种文件 " + kinds + "（" + reason_without_path(ctx.kind_file_unreadable, kinds) +
                       "），本次使用默认彩种；为免覆盖该文件，彩种设置不能保存。");
  else if (!ctx.kind_file_damage.empty())
    problems.push_back(damaged_kind_file_message(ctx));
  else if (!file_exists(kinds))
    problems.push_back("不能创建彩种文件 " + kinds + because(database_refusal()) + "，本次使用默认彩种。");
  if (std::string bad = take_stored_kinds(ctx); !bad.empty()) problems.push_back(std::move(bad));
  // Every start is on kind 0, whatever start kind the file holds.
  make_kind_current(ctx, 0);
  const std::string caption = ctx.kind_table[0].name;
  const std::string draws = draw_file_path(ctx.app_dir, ctx.kind.index);
  ctx.draw_store.set_file_name(draws);
  try {
    if (!ctx.draw_store.open())
      problems.push_back("不能创建开奖数据文件 " + draws + because(database_refusal()) + "，本次开奖数据为空，也不能保存。");
  } catch (const io_error& e) {
    problems.push_back(unreadable_draw_file_message(draws, e.what()));
  }
  if (ctx.draw_store.damage().damaged()) problems.push_back(damaged_draw_file_message(ctx.draw_store.damage()));
  zone_build_tables(ctx);
  if (std::string settings_problem = read_coldhot_settings(ctx, settings); !settings_problem.empty())
    problems.push_back(std::move(settings_problem));
  if (!problems.empty()) {
    std::string text;
    for (const std::string& p : problems) text += (text.empty() ? "" : "\n") + p;
    ctx.messages->show_message(text);
  }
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
