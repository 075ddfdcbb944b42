#include "app/fxd_shape_wiring.h"

#include <string>

#include "analysis/qt/tab_jigsaw.h"
#include "analysis/qt/tab_shape.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "app/fxd_wiring.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/masked_edit.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_fzsr.h"

namespace tesmira {

void wire_fxd_shape_tabs(Tf_fxd& page, const fxd_shape_windows& w) {
  auto input = [f = w.f_fzsr]() -> std::optional<std::string> {
    if (!f) return std::nullopt;
    return f->input_formula();
  };
  if (w.f_zbzh_set) w.f_zbzh_set->formula_input = input;
  if (auto* j = page.findChild<jigsaw_tab*>("jigsaw_tab")) j->f_zbzh_set = w.f_zbzh_set;
  auto* s = page.findChild<shape_tabs*>("shape_tabs");
  if (!s) return;
  s->formula_input = input;
  s->f_xtqz = w.f_xtqz;
  if (w.f_zbpxz) s->close_analysis = [a = w.f_zbpxz] { a->close_analysis(); };
  if (w.f_zbpx)
    s->analyse = [z = w.f_zbpx](const std::string& formula, const std::string& name) {
      analyse_on_management_page(*z, formula, name);
    };
  if (!w.f_zh) return;
  s->append_custom = [z = w.f_zh](const std::string& formula, bool tolerance, const tseqlist& values) {
    return z->panel()->append_custom_indicator(formula, tolerance, values);
  };
  s->edit_custom = [z = w.f_zh, m = w.f_main](const std::string& formula) {
    if (m) m->n_zhClick();
    condition_panel& panel = *z->panel();
    if (panel.cb_selfzb->checked())
      panel.cb_selfzbClick();
    else
      panel.cb_selfzb->set_checked(true);
    panel.e_selfzb->set_text_u8(formula);
    // The custom-indicator tab, and the page's tab that holds the panel.
    panel.pc_cond->setCurrentWidget(panel.lb_selfzb->parentWidget());
    for (QWidget* p = &panel; p; p = p->parentWidget()) {
      const int i = z->pc_zh->indexOf(p);
      if (i >= 0) {
        z->pc_zh->setCurrentIndex(i);
        break;
      }
    }
  };
}

}  // namespace tesmira
