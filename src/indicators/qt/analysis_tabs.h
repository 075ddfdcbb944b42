#pragma once
// The tabs of the analysis window that are built: each adds its controls to
// its sheet and plugs its show, scroll and window-show steps into the frame.

namespace tesmira {

class Tf_zbpxz;

// 均值走势图: the series and its moving averages over a scrolling window.
void build_mean_chart_tab(Tf_zbpxz& w);
// 出现次数统计图: the occurrence counts of every value as bars.
void build_occurrence_tab(Tf_zbpxz& w);

}  // namespace tesmira
