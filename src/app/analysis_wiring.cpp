/*
 * Connects the analysis window, the indicator management page and the value dialogs by setting
 * pointers and callbacks on them. Each block checks the windows it needs, so a missing one leaves
 * its own links unset and the others intact. The callbacks hold plain pointers, so the windows
 * they point to have to be alive whenever one is called.
 */
#include "app/analysis_wiring.h"

#include <QTabWidget>

#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/zone_custom_editor.h"
#include "conditions/qt/zone_tabs.h"
#include "indicators/qt/tab_ftc.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "indicators/qt/tf_addselfzb.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_fzsr.h"
#include "app/window_links.h"

namespace tesmira {

// Without a page the dialog is still linked, but append_custom stays as it was.
void attach_signal_export(Tf_zbpxz& a, Tf_filter_zbpxz* dialog, Tf_zh* page) {
  auto* tab = a.findChild<signal_tab*>("signal_tab");
  if (!tab) return;
  tab->f_filter_zbpxz = dialog;
  if (!page) return;
  tab->append_custom = [page](int target, const std::string& formula, bool tolerance, const tseqlist& values) {
    if (target == 0) return page->panel()->append_custom_indicator(formula, tolerance, values);
    // The zone tabs are looked up at each call, not when the callback is set. Target 1 takes the
    // lhgl table and any other non-zero target the fqgl one; a missing tab or table gives false.
    const zone_tabs t = zone_tabs_of(*page);
    zone_custom_editor* zone = target == 1 ? (t.lhgl ? t.lhgl->custom : nullptr) : (t.fqgl ? t.fqgl->custom : nullptr);
    return zone && zone->append_custom_indicator(formula, tolerance, values);
  };
}

void attach_analysis_windows(const analysis_windows& w) {
  Tf_zbpxz* a = w.f_zbpxz;
  Tf_main* m = w.f_main;
  if (a && m) {
    a->host.set_main_status = [m](const std::string& text) { m->set_status_text(text); };
    a->host.show_sheet = [m](const std::string& caption) -> QWidget* {
      m->show_sheet_by_tab_rule(m->ts_zbpxz);
      // The sheet is shown first because indexOf gives -1 for a widget that is not among the tabs,
      // and setTabText then changes nothing.
      m->pagecontrol1->setTabText(m->pagecontrol1->indexOf(m->ts_zbpxz), QString::fromStdString(caption));
      return m->ts_zbpxz;
    };
    a->host.hide_sheet = [m] {
      // The sheet may be hidden already, so the tab rule is applied just when it is visible.
      if (m->sheet_visible(m->ts_zbpxz)) m->hide_sheet_by_tab_rule(m->ts_zbpxz);
    };
    a->host.modal_area = modal_area_of(*m);
  }
  if (a && w.f_showpic) {
    a->host.show_banner = banner_show_of(w.f_showpic);
    a->host.hide_banner = banner_hide_of(w.f_showpic);
  }
  if (Tf_zbpx* p = w.f_zbpx) {
    p->f_zbpxz = a;
    p->f_addselfzb = w.f_addselfzb;
    if (w.f_fzsr) p->input_formula = formula_input_of(w.f_fzsr);
    if (w.f_showpic) {
      p->show_banner = banner_show_of(w.f_showpic);
      p->hide_banner = banner_hide_of(w.f_showpic);
    }
  }
  // The page pointer is captured by itself rather than through w, which is the caller's struct and
  // may be gone when the callback runs.
  if (m && w.f_zbpx)
    m->analyse_indicator = [p = w.f_zbpx](const std::string& formula, const std::string& name, std::int32_t low,
                                          std::int32_t high) { p->analyse(formula, name, range_override{low, high}); };
  if (w.f_addselfzb && w.f_fzsr) w.f_addselfzb->input_formula = formula_input_of(w.f_fzsr);
  if (a) {
    // One port is taken from the analysis window and assigned to each dialog present, so they all
    // open the same window.
    const analysis_window_port port = a->port();
    for (value_choice_dialog* d : {w.f_getchoiceextend, w.f_getchoiceextend_plus})
      if (d) d->open_analysis = port;
    if (w.f_xtqz) w.f_xtqz->open_analysis = port;
  }
  if (a) attach_signal_export(*a, w.f_filter_zbpxz, w.f_zh);
}

}  // namespace tesmira
