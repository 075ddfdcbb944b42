/*
 * Builds the special-zone tabs, ties them to one shared state and refreshes, resets or clears them
 * on the page's behalf. build_zone_tabs has to run first: it hangs a holder object on the page,
 * and the other functions find it again through zone_tabs_of on each call. Before that the lookup
 * yields nulls and they do nothing.
 */
#include "conditions/qt/zone_tabs.h"

#include <QPointer>
#include <QVBoxLayout>

#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/sqzh_tab.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "platform/qt/window_part.h"

namespace tesmira {

namespace {

// The three tabs and the state they share, owned by the page.
class zone_state_holder : public QObject {
 public:
  explicit zone_state_holder(QObject* parent) : QObject(parent) { setObjectName("zone_state"); }
  special_zone_state state;
  // Guarded: the sheets, and the tabs in them, go before the holder when the page goes.
  QPointer<lhgl_tab> lhgl;
  QPointer<fqgl_tab> fqgl;
  QPointer<sqzh_tab> sqzh;
};

// The layout makes the sheet the parent of content, so Qt deletes the tab with its sheet. The same
// pointer comes back with its own type, which lets the caller create and place a tab in one
// expression.
template <class T>
T* fill_sheet(QWidget* sheet, T* content) {
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(content);
  return content;
}

}  // namespace

zone_tabs zone_tabs_of(const Tf_zh& page) {
  // The name must match the one the holder's constructor sets, or the lookup finds nothing.
  auto* holder = part_of<zone_state_holder>(page, "zone_state");
  if (!holder) return {};
  return zone_tabs{holder->lhgl.data(), holder->fqgl.data(), holder->sqzh.data(), &holder->state};
}

void build_zone_tabs(Tf_zh& page, app_context& ctx, shell_state& shell, condition_model& model,
                     combination_engine& engine, dialogs& d) {
  auto* holder = new zone_state_holder(&page);
  // The tabs are given a reference into the holder, so it must exist before they are created.
  special_zone_state& zones = holder->state;
  lhgl_tab* lhgl = fill_sheet(page.ts_lhgl, new lhgl_tab(ctx, shell, model, zones, d));
  fqgl_tab* fqgl = fill_sheet(page.ts_fqgl, new fqgl_tab(ctx, shell, model, zones, d));
  sqzh_tab* sqzh = fill_sheet(page.ts_sqzh, new sqzh_tab(ctx, engine, zones, d));
  holder->lhgl = lhgl;
  holder->fqgl = fqgl;
  holder->sqzh = sqzh;
  fqgl->set_caption = [&page](const std::string& text) { page.setWindowTitle(QString::fromStdString(text)); };
  sqzh->set_status = [&page](const std::string& text) {
    // Tested at each call, so the page's set_status may be assigned after the tabs are built.
    if (page.set_status) page.set_status(text);
  };
}

void reset_zone_conditions(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  if (t.lhgl) t.lhgl->reset_blue_conditions();
  if (t.fqgl) t.fqgl->reset_secondary_conditions();
}

void clear_zone_results(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.state) return;
  // The shared rows go first, so the refreshes below cannot bring back results of the previous
  // kind.
  t.state->special_results.clear();
  t.state->two_zone_rows.clear();
  if (t.lhgl) {
    t.lhgl->lb_bluefilter->clear();
    t.lhgl->l_lhgl_tzresult->setText("投注结果：");
  }
  if (t.fqgl) t.fqgl->show_secondary_results();
  if (t.sqzh) {
    t.sqzh->m_reward->clear();
    t.sqzh->show_two_zone_rows();
  }
}

void zone_tabs_shown(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  // build_zone_tabs fills the three pointers together, so lhgl answers here for all of them.
  if (!t.lhgl) return;
  t.lhgl->page_shown();
  t.lhgl->show_model();
  t.fqgl->show_model();
  t.sqzh->show_two_zone_rows();
}

void set_zone_pickers(Tf_zh& page, Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.lhgl) return;
  const zone_picker picker = make_zone_picker(small, plus);
  t.lhgl->set_pickers(picker);
  t.fqgl->set_pickers(picker);
}

}  // namespace tesmira
