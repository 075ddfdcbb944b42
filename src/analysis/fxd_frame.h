#pragma once
// The frame of the comprehensive analysis page 综合分析 without its widgets:
// the nineteen tabs in their order and which of them the page shows.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "charts/auto_scroll.h"
#include "platform/record_file.h"

namespace tesmira {

enum fxd_tab : int {
  fxd_hns = 0,      // 行列式
  fxd_zbzs,         // 指标走势
  fxd_cgd,          // 常规数据表
  fxd_fbd,          // 红号分布图
  fxd_zhyltb,       // 红号遗漏图表
  fxd_fqyltb,       // 蓝号遗漏图表 (never shown)
  fxd_ws_zqyltb,    // 尾数遗漏图表
  fxd_zhb,          // 转换法杀号
  fxd_extend,       // 扩展系列一
  fxd_extend2,      // 扩展系列二
  fxd_zbzhfx,       // 指标组合
  fxd_zbzhxt,       // 形态走势
  fxd_zhxtdb,       // 形态图表
  fxd_zbzhdb,       // 指标拼图
  fxd_ysd,          // 红号余数图
  fxd_jgd,          // 间隔分析
  fxd_dgqzylzs,     // 主号遗漏走势
  fxd_fhylzs,       // 副号遗漏走势 (never shown)
  fxd_average,      // 离中量
  fxd_tab_count
};

struct fxd_tab_design {
  std::string_view sheet;    // object name of the tab sheet
  std::string_view caption;  // the tab's caption
  bool shown;                // the two hidden tabs stay out of sight for good
};

const std::array<fxd_tab_design, fxd_tab_count>& fxd_tabs();

// The tabs whose own show step every show of the page runs when one of them
// is the active tab (the others keep what they drew).
bool fxd_redraws_on_page_show(int tab);

// The tabs a turn of the mouse wheel scrolls (红号分布图 and 指标走势).
bool fxd_wheel_scrolls(int tab);

// The tabs a change of the display mode redraws: the omission tables and the
// map (elsewhere only the mode and its mark change).
bool fxd_display_mode_redraws(int tab);

// --- the user's list files, read at creation ------------------------------------

// What save/hnssort.txt is first written with: "常规行列式", then "内置行列式1"
// .. "内置行列式10".
std::vector<std::string> default_layout_names();

struct fxd_user_lists {
  std::vector<std::string> common_combinations;  // save/zbzhfx.txt
  std::vector<std::string> shape_combinations;   // save/zbzhxt.txt
  std::vector<std::string> layout_names;         // save/hnssort.txt
  std::vector<std::string> jigsaw_lines;         // database/zbzh.zbz, when there
  // What the reads found: a 设置 of the two combination lists, 存储为内置行列式
  // of the layout names, and 修改 and 将当前组合设为默认 of the default jigsaw
  // must not replace a file whose lines the page never had (one that is
  // there but could not be read; a jigsaw of more lines than the page holds).
  file_read_state common;
  file_read_state shapes;
  file_read_state layout_names_file;
  file_read_state jigsaw;
  // One message for each file that is there but could not be read, naming it;
  // its list stays empty and the others are read all the same.
  struct unread_file {
    std::string path;
    std::string message;
  };
  std::vector<unread_file> errors;
};

// Creation's reading of the four files: the three lists of save/ are made
// when missing (the combination lists empty, the layout names with their
// defaults); the jigsaw file is only read when it is there.
fxd_user_lists read_fxd_user_lists(const std::string& app_dir);

std::string default_jigsaw_path(const std::string& app_dir);  // database/zbzh.zbz
// The refusal of 存储为内置行列式 while the layout names could not be read.
std::string layout_names_unread_message(const std::string& app_dir);
// The box about a common combination list that cannot be read (`why`: the
// read error): the next 修改 of it tries the read again.
std::string combination_list_unread_message(const std::string& why);

std::string common_combination_path(const std::string& app_dir);  // save/zbzhfx.txt
std::string shape_combination_path(const std::string& app_dir);   // save/zbzhxt.txt

// --- the display menu pm1 and its four timers --------------------------------------

enum fxd_scroll_timer : int {
  t_zhyltb_scroll = 0,  // 红号遗漏图表
  t_ws_zqyltb_scroll,   // 尾数遗漏图表
  t_redfbd_scroll,      // 红号分布图
  t_zbzs_scroll,        // 指标走势
  fxd_scroll_timer_count
};

// One menu (pm1, 特快 200 ms) driving the four timers, each bound to its tab.
auto_scroller fxd_scroller();

}  // namespace tesmira
