/*
 * Supplies the fixed texts and starting values of the analysis window. The tab table is read by
 * position, so the status text of a tab depends on its rows keeping the order of the analysis_tab
 * values; the other functions work from their arguments alone.
 */
#include "indicators/analysis_frame.h"

#include "core/draw_store.h"

namespace tesmira {

const std::array<analysis_tab_design, analysis_tab_count>& analysis_tabs() {
  static constexpr std::array<analysis_tab_design, analysis_tab_count> tabs = {{
      {"ts_ftc", "信号图", "i_ftc_kxd"},
      {"ts_txd", "特性图表", ""},
      {"ts_jzzs", "均值走势图", "i_zhzs"},
      {"ts_ylfbd", "遗漏分布图表", ""},
      {"ts_mlsjfbd", "数据分布图", "i_mlsjfbd"},
      {"ts_mlsjtyzsd", "田野走势图", "i_mlsjtyzsd"},
      {"ts_fxtj", "分项统计", "i_fxtj"},
      {"ts_tjt", "出现次数统计图", "i_tjt"},
      {"ts_ylcstjt", "遗漏次数统计图", "i_ylcstjt"},
      {"ts_sjzfdzs", "按期数分段走势", "i_sjzfdzs"},
      {"ts_ylzzs", "遗漏值走势", "i_ylzzs"},
      {"ts_dgqzylzs", "单个取值遗漏走势", "i_dgqzylzs"},
      {"ts_yszsd", "余数走势图", "i_yszsd"},
      {"ts_tzd", "特征图", "i_tzd"},
      {"ts_change", "变化量及尾数图", "i_change"},
  }};
  return tabs;
}

std::string analysis_tab_status(const std::string& caption, int tab) {
  // The tab count itself is no tab; such an index gives the bare caption.
  if (tab < 0 || tab >= analysis_tab_count) return caption;
  return caption + "的" + std::string(analysis_tabs()[static_cast<std::size_t>(tab)].caption);
}

std::string analysis_main_status(const std::string& caption) { return caption + "的分析"; }

std::string analysis_sheet_caption(const std::string& caption) {
  return caption == "蓝号" ? "蓝号分析" : "指标剖析";
}

analysis_show_state reset_show_state(std::int32_t range_low) {
  analysis_show_state s;
  // Both count charts start at the low end of the indicator's range; the other fields keep their
  // defaults.
  s.count_chart_first = range_low;
  s.omission_chart_first = range_low;
  return s;
}

std::vector<std::int32_t> store_issues(const t_s_dm& store) {
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(store.count()));
  for (int r = 1; r <= store.count(); ++r) out.push_back(store.record(r)[0]);
  return out;
}

// 250 issues give index 150, which leaves the last 100 selected; 60 give 0.
int start_issue_index(int count) { return count - 100 < 0 ? 0 : count - 100; }

}  // namespace tesmira
