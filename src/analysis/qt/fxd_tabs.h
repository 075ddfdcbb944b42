#pragma once
// The tabs of the comprehensive page: each builder adds its controls to its
// sheet of `w.sheets` and plugs its steps into the page's hooks.

namespace tesmira {

class Tf_fxd;

// 红号分布图: the 52 × 40 distribution map with its run marks.
void build_map_tab(Tf_fxd& w);
// 红号遗漏图表 and 尾数遗漏图表: the omission tables.
void build_omission_tabs(Tf_fxd& w);
// 常规数据表: the three data tables.
void build_data_tables_tab(Tf_fxd& w);

}  // namespace tesmira
