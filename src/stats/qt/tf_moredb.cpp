#include "stats/qt/tf_moredb.h"

#include <QActionGroup>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/qt/guarded.h"
#include "stats/moredb_charts.h"
#include "stats/qt/moredb_tabs.h"

namespace tesmira {

Tf_moredb::Tf_moredb(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), settings_(settings) {
  code_colors_ = moredb_code_colors();
  setObjectName("f_moredb");
  setWindowTitle(QString::fromUtf8("更多图表"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  pc_moredb = new QTabWidget(this);
  pc_moredb->setObjectName("pc_moredb");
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
  auto item = [this](QMenu* menu, const char* name, const char* text, bool checkable) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
  };
  mi_zsd_start = item(pm_zsd, "mi_zsd_start", "开始滚动", true);
  mi_zsd_stop = item(pm_zsd, "mi_zsd_stop", "停止滚动", true);
  mi_zsd_stop->setChecked(true);
  QMenu* direction = pm_zsd->addMenu(QString::fromUtf8("滚动方向"));
  auto* directions = new QActionGroup(this);
  n_scroll_down = item(direction, "n_scroll_down", "向下滚动", true);
  n_scroll_up = item(direction, "n_scroll_up", "向上滚动", true);
  directions->addAction(n_scroll_down);
  directions->addAction(n_scroll_up);
  n_scroll_down->setChecked(true);
  QMenu* speed = pm_zsd->addMenu(QString::fromUtf8("滚动速度"));
  auto* speeds = new QActionGroup(this);
  mi_zsd_slow = item(speed, "mi_zsd_slow", "慢速", true);
  mi_zsd_mid = item(speed, "mi_zsd_mid", "中速", true);
  mi_zsd_quick = item(speed, "mi_zsd_quick", "快速", true);
  mi_zsd_veryquick = item(speed, "mi_zsd_veryquick", "特快", true);
  for (QAction* a : {mi_zsd_slow, mi_zsd_mid, mi_zsd_quick, mi_zsd_veryquick}) speeds->addAction(a);
  mi_zsd_slow->setChecked(true);
  pm_zsd->addSeparator();
  n_clear = item(pm_zsd, "n_clear", "清除选号区", false);
  connect(mi_zsd_start, &QAction::triggered, this, guard([this](bool) { mi_zsd_startClick(); }));
  connect(mi_zsd_stop, &QAction::triggered, this, guard([this](bool) { mi_zsd_stopClick(); }));
  connect(mi_zsd_slow, &QAction::triggered, this, guard([this](bool) { speedClick(1000); }));
  connect(mi_zsd_mid, &QAction::triggered, this, guard([this](bool) { speedClick(800); }));
  connect(mi_zsd_quick, &QAction::triggered, this, guard([this](bool) { speedClick(500); }));
  connect(mi_zsd_veryquick, &QAction::triggered, this, guard([this](bool) { speedClick(300); }));
  connect(n_clear, &QAction::triggered, this, guard([this](bool) { n_clearClick(); }));
  const std::pair<int, const char*> timers[] = {{moredb_whfb, "T_whfb"}, {moredb_extend, "t_extend"},
                                                {moredb_tyzsd, "t_tyzsd"}};
  for (const auto& [tab, name] : timers) {
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(1000);
    chart_timers[static_cast<std::size_t>(tab)] = t;
    // A failed step stops the scrolling before its one box.
    connect(t, &QTimer::timeout, this, [this, t, tab = tab] {
      run_guarded_tick(this, [this, t] {
        t->stop();
        mi_zsd_stop->setChecked(true);
        mi_zsd_start->setChecked(false);
      }, [&] { chart_timer_tick(tab); });
    });
  }

  build_shape_codes_tab(*this);
  build_association_tab(*this);
  build_pair_matrix_tab(*this);
  build_chart_tabs(*this);

  pc_moredb->setCurrentIndex(moredb_zhxt);
  connect(pc_moredb, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_moredbChange();
          }));
  on_show = [this] { FormShow(); };
  on_close = [this] { FormClose(); };
  on_mouse_wheel = [this](int delta, int, int) { FormMouseWheel(delta); };
}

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

void Tf_moredb::FormClose() {
  in_show_ = true;
  pc_moredb->setCurrentIndex(moredb_zhxt);
  in_show_ = false;
}

void Tf_moredb::pc_moredbChange() {
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

static QTimer* active_timer(const Tf_moredb& w) {
  const int tab = w.active_tab();
  return tab >= 0 && tab < moredb_tab_count ? w.chart_timers[static_cast<std::size_t>(tab)] : nullptr;
}

void Tf_moredb::mi_zsd_startClick() {
  mi_zsd_start->setChecked(true);
  mi_zsd_stop->setChecked(false);
  if (QTimer* t = active_timer(*this)) t->start();
}

void Tf_moredb::mi_zsd_stopClick() {
  mi_zsd_stop->setChecked(true);
  mi_zsd_start->setChecked(false);
  if (QTimer* t = active_timer(*this)) t->stop();
}

void Tf_moredb::speedClick(int interval_ms) {
  // The other two timers keep their own speed.
  if (QTimer* t = active_timer(*this)) t->setInterval(interval_ms);
}

void Tf_moredb::n_clearClick() {
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_clear_picks[static_cast<std::size_t>(tab)])
    tab_clear_picks[static_cast<std::size_t>(tab)]();
}

void Tf_moredb::chart_timer_tick(int tab) {
  QTimer* t = chart_timers[static_cast<std::size_t>(tab)];
  if (active_tab() != tab) {
    // Leaving the tab ends its automatic scrolling.
    if (t) t->stop();
    mi_zsd_stop->setChecked(true);
    mi_zsd_start->setChecked(false);
    return;
  }
  if (tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](n_scroll_down->isChecked() ? 1 : -1);
}

void Tf_moredb::FormMouseWheel(int delta) {
  if (delta == 0) return;
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](delta < 0 ? 1 : -1);
}

}  // namespace tesmira
