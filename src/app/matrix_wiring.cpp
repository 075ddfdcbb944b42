/*
 * Finds the matrix tab of the page and gives it its dialogs, the analysis port and callbacks into
 * the combination page; without the tab nothing is wired.
 */
#include "app/matrix_wiring.h"

#include <string>
#include <vector>

#include "analysis/qt/matrix_tab.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_zh.h"

namespace tesmira {

void attach_matrix_tab(Tf_fxd& w, Tf_jzset* jzset, Tf_hns_save* hns_save, Tf_zh* zh,
                       std::function<void()> open_combination_page, analysis_window_port analysis) {
  matrix_tab* t = matrix_tab_of(w);
  if (!t) return;
  t->f_jzset = jzset;
  t->f_hns_save = hns_save;
  t->analysis_window = std::move(analysis);
  // The callbacks below use zh unchecked, so without a combination page they are not set.
  if (!zh) return;
  t->append_self_condition = [zh](const std::vector<int>& numbers, const tseqlist& counts, bool tolerance) {
    return zh->panel()->append_self_condition(numbers, counts, tolerance);
  };
  t->append_custom_indicator = [zh](const std::string& formula, bool tolerance, const tseqlist& values) {
    return zh->panel()->append_custom_indicator(formula, tolerance, values);
  };
  t->custom_formulas = [zh] {
    custom_condition_list list = zh->conditions().red_custom();
    std::vector<std::string> formulas;
    // Nodes count from 1, so the loop includes count(): three conditions are read as nodes 1, 2
    // and 3.
    for (int i = 1; i <= list.count(); ++i) formulas.push_back(list.node(i).formula);
    return formulas;
  };
  t->edit_custom_indicator = [zh, open = std::move(open_combination_page)](const std::string& key) {
    // Runs before the edit, so the page is opened first; an empty callback is skipped.
    if (open) open();
    zh->panel()->edit_custom_indicator(key);
  };
}

}  // namespace tesmira
