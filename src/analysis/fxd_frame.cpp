/*
 * Holds the fixed tables and rules of the analysis page's tabs and reads the user's list files
 * when the page is created. The tab predicates and the scroller are plain lookups on the fxd_tab
 * numbers. read_fxd_user_lists reads each file on its own, so one failure leaves the others
 * usable; the failure is recorded both as a message for the user and as a refused state that
 * guards the file against overwriting.
 */
#include "analysis/fxd_frame.h"

#include "analysis/common_combinations.h"
#include "analysis/number_matrix.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

// The entries are found by position, so their order must follow the fxd_tab enum; a tab added to
// one has to be added at the same place in the other.
const std::array<fxd_tab_design, fxd_tab_count>& fxd_tabs() {
  static const std::array<fxd_tab_design, fxd_tab_count> tabs = {{
      {"ts_hns", "行列式", true},
      {"ts_zbzs", "指标走势", true},
      {"ts_cgd", "常规数据表", true},
      {"ts_fbd", "红号分布图", true},
      {"ts_zhyltb", "红号遗漏图表", true},
      {"ts_fqyltb", "蓝号遗漏图表", false},
      {"ts_ws_zqyltb", "尾数遗漏图表", true},
      {"ts_zhb", "转换法杀号", true},
      {"ts_extend", "扩展系列一", true},
      {"ts_extend2", "扩展系列二", true},
      {"ts_zbzhfx", "指标组合", true},
      {"ts_zbzhxt", "形态走势", true},
      {"ts_zhxtdb", "形态图表", true},
      {"ts_zbzhdb", "指标拼图", true},
      {"ts_ysd", "红号余数图", true},
      {"ts_jgd", "间隔分析", true},
      {"ts_dgqzylzs", "主号遗漏走势", true},
      {"ts_fhylzs", "副号遗漏走势", false},
      {"ts_average", "离中量", true},
  }};
  return tabs;
}

bool fxd_redraws_on_page_show(int tab) {
  switch (tab) {
    case fxd_hns:
    case fxd_fbd:
    case fxd_zhyltb:
    case fxd_ws_zqyltb:
    case fxd_ysd:
    case fxd_jgd:
    case fxd_dgqzylzs:
    case fxd_zbzs:
      return true;
    default:
      return false;
  }
}

bool fxd_wheel_scrolls(int tab) { return tab == fxd_fbd || tab == fxd_zbzs; }

bool fxd_display_mode_redraws(int tab) {
  return tab == fxd_zhyltb || tab == fxd_fqyltb || tab == fxd_ws_zqyltb || tab == fxd_fbd;
}

std::vector<std::string> default_layout_names() {
  std::vector<std::string> names{"常规行列式"};
  for (int n = 1; n <= 10; ++n) names.push_back("内置行列式" + std::to_string(n));
  return names;
}

// The paths are joined without a separator, so app_dir must already end in one.
std::string common_combination_path(const std::string& app_dir) { return app_dir + "save/zbzhfx.txt"; }
std::string shape_combination_path(const std::string& app_dir) { return app_dir + "save/zbzhxt.txt"; }

fxd_user_lists read_fxd_user_lists(const std::string& app_dir) {
  fxd_user_lists out;
  // When read throws, the assignment never happens and the list stays empty. Only io_error is
  // caught; any other exception leaves read_fxd_user_lists.
  auto take = [&out](std::vector<std::string>& into, file_read_state& state, auto read) {
    try {
      into = read();
    } catch (const io_error& e) {
      out.errors.push_back({e.path(), combination_list_unread_message(e.what())});
      state.refuse(e.what());
    }
  };
  take(out.common_combinations, out.common, [&] { return read_list_file(common_combination_path(app_dir)); });
  take(out.shape_combinations, out.shapes, [&] { return read_list_file(shape_combination_path(app_dir)); });
  const std::string names = layout_name_file_path(app_dir);
  try {
    // The defaults are passed along for a missing file; a file that is there but unreadable lands
    // in the catch, and the list is then left empty rather than filled with the defaults.
    out.layout_names = read_list_file(names, default_layout_names());
  } catch (const io_error& e) {
    out.layout_names_file.refuse(e.what());
    out.errors.push_back({names, "不能读取行列式名称文件 " + names + "（" + reason_without_path(e.what(), names) +
                                     "），行列类型中暂无内置行列式；为免覆盖该文件，不能存储为内置行列式。"});
  }
  // Anything of that name is read: a folder in its place is a file that
  // cannot be read, not a missing one.
  const std::string jigsaw = default_jigsaw_path(app_dir);
  // A missing jigsaw file is no error: no message is added and its state is not refused.
  if (path_exists(jigsaw)) {
    try {
      out.jigsaw_lines = read_gbk_lines(jigsaw);
    } catch (const io_error& e) {
      out.jigsaw.refuse(e.what());
      out.errors.push_back({jigsaw, "不能读取默认指标拼图文件 " + jigsaw + "（" + reason_without_path(e.what(), jigsaw) +
                                        "），指标拼图暂无指标；为免覆盖该文件，修改的结果不会写入它，可用“创建”另存为新文件。"
                                        "处理好这个文件后，用“载入”选它（或重新启动程序）即可读入。"});
    }
  }
  return out;
}

std::string combination_list_unread_message(const std::string& why) {
  // Its 修改 reads it again first.
  return why + "。为免覆盖其中的组合，它暂不能修改；处理好这个文件后再修改一次，它就会重新读入。";
}

std::string default_jigsaw_path(const std::string& app_dir) { return app_dir + "database/zbzh.zbz"; }

std::string layout_names_unread_message(const std::string& app_dir) {
  return "行列式名称文件 " + layout_name_file_path(app_dir) +
         " 启动时不能读取，为免覆盖其中的名称，不能存储为内置行列式。可选“另存为”，或处理好这个文件后重新启动程序。";
}

// The entries stand in the order of fxd_scroll_timer, which indexes them, so the two must be
// changed together.
auto_scroller fxd_scroller() {
  return auto_scroller({{200}}, {
                                    {fxd_zhyltb, 0},
                                    {fxd_ws_zqyltb, 0},
                                    {fxd_fbd, 0},
                                    {fxd_zbzs, 0},
                                });
}

}  // namespace tesmira
