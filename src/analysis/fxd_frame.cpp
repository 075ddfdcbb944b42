#include "analysis/fxd_frame.h"

#include "analysis/common_combinations.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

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

std::string common_combination_path(const std::string& app_dir) { return app_dir + "save/zbzhfx.txt"; }
std::string shape_combination_path(const std::string& app_dir) { return app_dir + "save/zbzhxt.txt"; }

fxd_user_lists read_fxd_user_lists(const std::string& app_dir) {
  fxd_user_lists out;
  auto take = [&out](std::vector<std::string>& into, auto read) {
    try {
      into = read();
      return true;
    } catch (const io_error& e) {
      out.errors.emplace_back(e.what());
      return false;
    }
  };
  out.common_read = take(out.common_combinations, [&] { return read_list_file(common_combination_path(app_dir)); });
  out.shapes_read = take(out.shape_combinations, [&] { return read_list_file(shape_combination_path(app_dir)); });
  take(out.layout_names, [&] { return read_list_file(app_dir + "save/hnssort.txt", default_layout_names()); });
  const std::string jigsaw = app_dir + "database/zbzh.zbz";
  if (file_exists(jigsaw)) take(out.jigsaw_lines, [&] { return read_gbk_lines(jigsaw); });
  return out;
}

auto_scroller fxd_scroller() {
  return auto_scroller({{200}}, {
                                    {fxd_zhyltb, 0},
                                    {fxd_ws_zqyltb, 0},
                                    {fxd_fbd, 0},
                                    {fxd_zbzs, 0},
                                });
}

}  // namespace tesmira
