#pragma once
// The tabs of the analysis window that are built: each adds its controls to
// its sheet and plugs its show, scroll and window-show steps into the frame.

namespace tesmira {

class Tf_zbpxz;

// 信号图: the transformed series, its O/X signal grid and 过滤设置.
void build_signal_tab(Tf_zbpxz& w);
// 均值走势图: the series and its moving averages over a scrolling window.
void build_mean_chart_tab(Tf_zbpxz& w);
// 导出指标值 (b_dczbz of 均值走势图): issue and value of every draw to a file.
void b_dczbzClick(Tf_zbpxz& w);
// 出现次数统计图: the occurrence counts of every value as bars.
void build_occurrence_tab(Tf_zbpxz& w);
// 余数走势图, 特征图 and 变化量及尾数图: the stacked-panel charts.
void build_stacked_chart_tabs(Tf_zbpxz& w);
// 数据分布图: the series on the interleaved value axis.
void build_distribution_tab(Tf_zbpxz& w);
// 田野走势图: the series in the bands of the user's groups.
void build_field_tab(Tf_zbpxz& w);
// 特性图表: the series sorted into the classes of the chosen components.
void build_characteristic_tab(Tf_zbpxz& w);
// 分项统计: the draws of a stretch counted by the classes of one item.
void build_itemized_tab(Tf_zbpxz& w);
// 按期数分段走势: one statistic per segment of the history as a line chart.
void build_segment_tab(Tf_zbpxz& w);
// 遗漏值走势 and 单个取值遗漏走势: the omissions of the series over time and of
// one chosen value occurrence by occurrence.
void build_omission_trend_tabs(Tf_zbpxz& w);

}  // namespace tesmira
