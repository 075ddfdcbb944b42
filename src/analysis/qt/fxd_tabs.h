#pragma once
// The tabs of the comprehensive page: each builder adds its controls to its
// sheet of `w.sheets` and plugs its steps into the page's hooks. The page
// calls them in this order once its list files are read.

namespace tesmira {

class Tf_fxd;

// 行列式: the number matrix, its layouts, picks and filters.
void build_matrix_tab(Tf_fxd& w);
// 指标走势: the indicator tree and the two line charts.
void build_indicator_trend_tab(Tf_fxd& w);
// 常规数据表: the three data tables.
void build_data_tables_tab(Tf_fxd& w);
// 红号分布图: the 52 × 40 distribution map with its run marks.
void build_map_tab(Tf_fxd& w);
// 红号遗漏图表 and 尾数遗漏图表: the omission tables, with the pick menu pm2.
void build_omission_tabs(Tf_fxd& w);
// 转换法杀号: the conversion table and its kill back-test.
void build_conversion_tab(Tf_fxd& w);
// 扩展系列一 and 扩展系列二.
void build_extended_tabs(Tf_fxd& w);
// 指标组合.
void build_combination_tab(Tf_fxd& w);
// 形态走势 and 形态图表.
void build_shape_tabs(Tf_fxd& w);
// 指标拼图.
void build_jigsaw_tab(Tf_fxd& w);
// 红号余数图, 间隔分析 and 离中量.
void build_interval_charts(Tf_fxd& w);
// 主号遗漏走势.
void build_number_omission_tab(Tf_fxd& w);

}  // namespace tesmira
