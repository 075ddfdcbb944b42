/*
 * Drives the tabs through arrays of optional callbacks indexed by tab number. The constructor
 * makes an empty sheet per tab and then lets the builders fill the sheets and set the callbacks
 * they need; an unset one is skipped. A show of the page first runs the refills, then returns to
 * 综合形态 and runs its show step, while later tab changes run the step of the tab they reach. Wheel
 * notches and automatic scrolling both end in tab_wheel.
 */
#include "stats/qt/tf_moredb.h"

#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/qt/desktop.h"
#include "platform/qt/guarded.h"
#include "stats/moredb_charts.h"
#include "stats/qt/moredb_tabs.h"

namespace tesmira {

// The lambdas handed to scrolling read pc_moredb and tab_wheel when called, not now. pc_moredb
// gets its value in the body, so nothing may ask for the active tab before that.
Tf_moredb::Tf_moredb(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window),
      scrolling(this, d, moredb_scroller(), [this] { return active_tab(); },
                [this](int tab, int step) {
                  if (tab_wheel[static_cast<std::size_t>(tab)]) tab_wheel[static_cast<std::size_t>(tab)](step);
                }),
      ctx_(ctx),
      shell_(shell),
      settings_(settings) {
  code_colors_ = moredb_code_colors();
  setObjectName("f_moredb");
  setWindowTitle(QString::fromUtf8("更多图表"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  pc_moredb = new QTabWidget(this);
  pc_moredb->setObjectName("pc_moredb");
  // The index i serves both as position in sheets and as page number in the tab widget, which is
  // what lets currentIndex() select the hooks directly.
  for (int i = 0; i < moredb_tab_count; ++i) {
    const moredb_tab_design& t = moredb_tabs()[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromUtf8(t.sheet.data(), static_cast<int>(t.sheet.size())));
    auto* sheet_layout = new QVBoxLayout(sheet);
    sheet_layout->setContentsMargins(2, 2, 2, 2);
    sheets[static_cast<std::size_t>(i)] = sheet;
    pc_moredb->addTab(sheet, QString::fromUtf8(t.caption.data(), static_cast<int>(t.caption.size())));
  }
  layout->addWidget(pc_moredb, 1);
  pm_zsd = new QMenu(this);
  pm_zsd->setObjectName("pm_zsd");
  // 开始滚动 and 停止滚动 are two check marks here, not one radio group.
  const scroll_menu_actions scroll = scrolling.add_scroll_menu(
      pm_zsd, 0,
      {"mi_zsd_start", "mi_zsd_stop", nullptr, "n_scroll_down", "向下滚动", "n_scroll_up", "向上滚动", nullptr,
       {"mi_zsd_slow", "mi_zsd_mid", "mi_zsd_quick", "mi_zsd_veryquick"}, false});
  mi_zsd_start = scroll.start;
  mi_zsd_stop = scroll.stop;
  n_scroll_down = scroll.forward;
  n_scroll_up = scroll.back;
  mi_zsd_slow = scroll.speeds[0];
  mi_zsd_mid = scroll.speeds[1];
  mi_zsd_quick = scroll.speeds[2];
  mi_zsd_veryquick = scroll.speeds[3];
  pm_zsd->addSeparator();
  n_clear = add_menu_item(pm_zsd, d, {"n_clear", "清除选号区", [this] { n_clearClick(); }});
  static constexpr const char* timer_names[] = {"T_whfb", "t_extend", "t_tyzsd"};
  scrolling.add_timers(timer_names);

  // The builders need the sheets, the menu and the timers made above, so they run after them.
  build_shape_codes_tab(*this);
  build_association_tab(*this);
  build_pair_matrix_tab(*this);
  build_chart_tabs(*this);

  // Done before currentChanged is connected, so picking the first tab runs no show step during
  // construction.
  pc_moredb->setCurrentIndex(moredb_zhxt);
  connect(pc_moredb, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_moredbChange();
          }));
  on_show = [this] { FormShow(); };
  on_close = [this] { FormClose(); };
  on_mouse_wheel = [this](int delta, int, int) { FormMouseWheel(delta); };
}

// currentChanged comes only when the index really changes, and after FormClose it usually does
// not. The flag therefore mutes the signal and the show step is called directly, so it runs once
// in either case.
void Tf_moredb::FormShow() {
  in_show_ = true;
  for (auto& refill : page_shown)
    if (refill) refill();
  pc_moredb->setCurrentIndex(moredb_zhxt);
  in_show_ = false;
  if (tab_show[moredb_zhxt]) tab_show[moredb_zhxt]();
}

void Tf_moredb::history_changed() {
  for (auto& drop : tab_history_changed)
    if (drop) drop();
}

// The flag keeps the return to 综合形态 from filling its grid for a page that is closing.
void Tf_moredb::FormClose() {
  in_show_ = true;
  pc_moredb->setCurrentIndex(moredb_zhxt);
  in_show_ = false;
}

void Tf_moredb::hideEvent(QHideEvent* e) {
  scrolling.stop_all();
  form::hideEvent(e);
}

// The range test also covers -1, which QTabWidget gives when no page is current.
void Tf_moredb::pc_moredbChange() {
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_moredb::n_clearClick() {
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_clear_picks[static_cast<std::size_t>(tab)])
    tab_clear_picks[static_cast<std::size_t>(tab)]();
}

void Tf_moredb::chart_timer_tick(int tab) {
  const int t = scrolling.scroller().timer_on_tab(0, tab);
  if (t >= 0) scrolling.tick(t);
}

// Only the sign counts: a delta of -240 is one step of +1, as is -120. Zero is turned away first,
// because it would otherwise pass as a step back.
void Tf_moredb::FormMouseWheel(int delta) {
  if (delta == 0) return;
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](delta < 0 ? 1 : -1);
}

}  // namespace tesmira
