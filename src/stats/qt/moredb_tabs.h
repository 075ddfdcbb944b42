#pragma once
// The tabs of the more-charts page: each builder adds its controls to its
// sheet of `w.sheets` and plugs its steps into the page's hooks, in this
// order.

namespace tesmira {

class Tf_moredb;

void build_shape_codes_tab(Tf_moredb& w);   // 综合形态
void build_association_tab(Tf_moredb& w);   // 关联分析
void build_pair_matrix_tab(Tf_moredb& w);   // 相生相克
void build_chart_tabs(Tf_moredb& w);        // 特性分布, 扩展图表, 田野走势图

}  // namespace tesmira
