#include "indicators/qt/analysis_wiring.h"

#include <QTabWidget>

#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_xtqz.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_custom_editor.h"
#include "indicators/qt/tab_ftc.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "indicators/qt/tf_addselfzb.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_fzsr.h"

namespace tesmira {

void attach_signal_export(Tf_zbpxz& a, Tf_filter_zbpxz* dialog, Tf_zh* page) {
  auto* tab = a.findChild<signal_tab*>("signal_tab");
  if (!tab) return;
  tab->f_filter_zbpxz = dialog;
  if (!page) return;
  tab->append_custom = [page](int target, const std::string& formula, bool tolerance, const tseqlist& values) {
    if (target == 0) return page->panel()->append_custom_indicator(formula, tolerance, values);
    const char* editor = target == 1 ? "lhgl_custom_editor" : "fqgl_custom_editor";
    auto* zone = page->findChild<zone_custom_editor*>(editor);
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
      m->pagecontrol1->setTabText(m->pagecontrol1->indexOf(m->ts_zbpxz), QString::fromStdString(caption));
      return m->ts_zbpxz;
    };
    a->host.hide_sheet = [m] {
      if (m->sheet_visible(m->ts_zbpxz)) m->hide_sheet_by_tab_rule(m->ts_zbpxz);
    };
    a->host.modal_area = [m] {
      // Where the comprehensive page's sheet stands: every sheet of the page
      // control takes that place, so the sheet in front gives it while the
      // comprehensive one is behind another page (超强组号's value dialogs).
      QWidget* s = m->ts_fxd;
      QWidget* front = m->pagecontrol1->currentWidget();
      QWidget* place = s->isVisible() ? s : front && front->isVisible() ? front : m->pagecontrol1;
      return QRect(place->mapToGlobal(QPoint(0, 0)), place->size());
    };
  }
  if (a && w.f_showpic) {
    a->host.show_banner = [b = w.f_showpic](const std::string& text) { b->show_text(text); };
    a->host.hide_banner = [b = w.f_showpic] { b->hide_window(); };
  }
  if (Tf_zbpx* p = w.f_zbpx) {
    p->f_zbpxz = a;
    p->f_addselfzb = w.f_addselfzb;
    if (w.f_fzsr) p->input_formula = [f = w.f_fzsr] { return f->input_formula(); };
    if (w.f_showpic) {
      p->show_banner = [b = w.f_showpic](const std::string& text) { b->show_text(text); };
      p->hide_banner = [b = w.f_showpic] { b->hide_window(); };
    }
  }
  if (w.f_addselfzb && w.f_fzsr) w.f_addselfzb->input_formula = [f = w.f_fzsr] { return f->input_formula(); };
  if (a) {
    const analysis_window_port port = a->port();
    for (value_choice_dialog* d : {w.f_getchoiceextend, w.f_getchoiceextend_plus})
      if (d) d->open_analysis = port;
    if (w.f_xtqz) w.f_xtqz->open_analysis = port;
  }
  if (a) attach_signal_export(*a, w.f_filter_zbpxz, w.f_zh);
}

}  // namespace tesmira
