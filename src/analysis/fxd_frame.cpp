#include "analysis/fxd_frame.h"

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

}  // namespace tesmira
