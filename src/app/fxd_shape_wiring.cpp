/*
 * Connects the jigsaw and shape tabs to other windows in steps the page runs once each tab is
 * built, while the jigsaw's editor gets its formula input at once. A null window leaves its link
 * unset or null, except that a null formula dialog still gives a callable input, which returns no
 * formula.
 */
#include "app/fxd_shape_wiring.h"

#include <string>

#include "analysis/qt/tab_jigsaw.h"
#include "analysis/qt/tab_shape.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "app/window_links.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "shell/qt/main_window.h"

namespace tesmira {

void wire_fxd_shape_tabs(Tf_fxd& page, const fxd_shape_windows& w) {
  const formula_input_fn input = formula_input_of(w.f_fzsr);
  if (w.f_zbzh_set) w.f_zbzh_set->formula_input = input;
  // The two tabs are built when they are first shown: their parts are
  // wired then.
  page.when_built(fxd_zbzhdb, [&page, set = w.f_zbzh_set] {
    if (auto* j = page.findChild<jigsaw_tab*>("jigsaw_tab")) j->f_zbzh_set = set;
  });
  // Captures w by value because the step runs later, when the caller's struct may be gone.
  page.when_built(fxd_zbzhxt, [&page, w, input] {
    auto* s = page.findChild<shape_tabs*>("shape_tabs");
    if (!s) return;
    s->formula_input = input;
    s->f_xtqz = w.f_xtqz;
    if (w.f_zbpxz) s->close_analysis = [a = w.f_zbpxz] { a->close_analysis(); };
    if (w.f_zbpx)
      s->analyse = [z = w.f_zbpx](const std::string& formula, const std::string& name) {
        z->analyse(formula, name);
      };
    if (!w.f_zh) return;
    s->append_custom = [z = w.f_zh](const std::string& formula, bool tolerance, const tseqlist& values) {
      return z->panel()->append_custom_indicator(formula, tolerance, values);
    };
    s->edit_custom = [z = w.f_zh, m = w.f_main](const std::string& formula) {
      // f_main is optional: without it the menu's click step is skipped, and the formula still
      // goes to the panel before the panel is shown.
      if (m) m->n_zhClick();
      z->panel()->edit_custom_indicator(formula);
      z->show_condition_panel();
    };
  });
}

}  // namespace tesmira
