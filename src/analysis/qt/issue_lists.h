#pragma once
// The lists of issues of the comprehensive page's tables: 形态图表 and
// 指标拼图 list every issue of the history with the last 100 draws chosen;
// 转换法杀号 lists them for its range of the kill back-test.

#include <initializer_list>
#include <string>
#include <vector>

namespace tesmira {

struct app_context;
class combo_box;

void fill_issue_lists(app_context& ctx, combo_box* from, combo_box* to);

// Each list then holds exactly `items`, inserted at once: item by item, the
// thousands of issues of a long history cost every show of a page tens of
// milliseconds.
void replace_items(std::initializer_list<combo_box*> lists, const std::vector<std::string>& items);

}  // namespace tesmira
