#pragma once
// The two issue lists of a stretch, as the omission tabs use them: filled on
// every show of the window, and read to compute the per-value omissions.

#include "indicators/value_omissions.h"

namespace tesmira {

class Tf_zbpxz;
class combo_box;

// Every issue of the store; the start at start_issue_index, the end at the last.
void fill_issue_lists(Tf_zbpxz& w, combo_box* from, combo_box* to);

// Computes for the window's range over the lists' stretch (a text that is no
// integer raises the conversion error). The status text names values left
// out; a reversed stretch is refused and gives false, told in a box as well
// when `tell` is set and both issues are draws of the store.
bool compute_stretch_omissions(Tf_zbpxz& w, value_omissions& tables, combo_box* from, combo_box* to, int tab,
                               bool tell);

// 遗漏次数统计图 and 遗漏分布图表.
void build_omission_count_tab(Tf_zbpxz& w);
void build_omission_table_tab(Tf_zbpxz& w);

}  // namespace tesmira
