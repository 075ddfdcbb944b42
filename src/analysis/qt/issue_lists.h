#pragma once
// The 起始期数 / 终止期数 lists of the comprehensive page's tables (形态图表,
// 指标拼图): every issue of the history, the last 100 draws chosen.

namespace tesmira {

struct app_context;
class combo_box;

void fill_issue_lists(app_context& ctx, combo_box* from, combo_box* to);

}  // namespace tesmira
