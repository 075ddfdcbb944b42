// 指标走势: the indicator tree on the left; on the right the indicator's line
// chart over the whole history and the chart of one feature of it, the scene
// of both drawn by the view on i_zbzs and scrolled by its window over the
// points (sb_zbzs_h), with the statistics memo under them.

#include <algorithm>
#include <memory>

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QLayout>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/indicator_trend.h"
#include "analysis/qt/chart_dialogs.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/hand_over.h"
#include "indicators/custom_indicators.h"
#include "indicators/qt/tab_controls.h"
#include "indicators/zbpx_catalogue.h"
#include "platform/conversion.h"
#include "platform/qt/control_label.h"
#include "platform/qt/image_control.h"

namespace tesmira {

namespace {

constexpr int key_role = Qt::UserRole + 1;

struct indicator_trend_tab : QObject {
  Tf_fxd& w;
  trend_series indicator_chart;
  trend_series feature_chart;
  trend_window window;

  QWidget* p_zbzs_control = nullptr;
  button* p_zbzs_ifshow = nullptr;
  QTreeWidget* tv_zbzs = nullptr;
  QGroupBox* gb_zbzs_tzxx = nullptr;
  radio_button *rb_zbzs_tz = nullptr, *rb_zbzs_dx = nullptr, *rb_zbzs_ys = nullptr;
  combo_box *cb_zbzs_tz = nullptr, *cb_zbzs_zjz = nullptr, *cb_zbzs_ys = nullptr, *cb_zbzs_showzbtz = nullptr;
  chart_view* view = nullptr;
  image_control* i_zbzs = nullptr;
  memo* m_zbzs_tj = nullptr;
  QMenu* pm3 = nullptr;
  bool filling_tree = false;

  explicit indicator_trend_tab(Tf_fxd& page) : QObject(&page), w(page) {}

  void build() {
    QWidget* sheet = w.sheets[fxd_zbzs];
    auto* body = new QHBoxLayout;
    sheet->layout()->addItem(body);
    static_cast<QVBoxLayout*>(sheet->layout())->setStretch(0, 1);

    // The left panel: the tree and the feature options.
    p_zbzs_control = new QWidget(sheet);
    p_zbzs_control->setObjectName("p_zbzs_control");
    p_zbzs_control->setFixedWidth(230);
    auto* left = new QVBoxLayout(p_zbzs_control);
    left->setContentsMargins(0, 0, 0, 0);
    tv_zbzs = new QTreeWidget(p_zbzs_control);
    tv_zbzs->setObjectName("tv_zbzs");
    tv_zbzs->setHeaderHidden(true);
    left->addWidget(tv_zbzs, 1);

    gb_zbzs_tzxx = new QGroupBox(p_zbzs_control);
    gb_zbzs_tzxx->setObjectName("gb_zbzs_tzxx");
    auto* tzxx = new QVBoxLayout(gb_zbzs_tzxx);
    auto* gb_zbzs_tz = new QGroupBox(QString::fromUtf8("特征"), gb_zbzs_tzxx);
    gb_zbzs_tz->setObjectName("gb_zbzs_tz");
    tzxx->addWidget(gb_zbzs_tz);
    auto* tz = new QVBoxLayout(gb_zbzs_tz);
    auto* group = new QButtonGroup(gb_zbzs_tz);
    auto* row1 = new QHBoxLayout;
    rb_zbzs_tz = add_radio(gb_zbzs_tz, row1, group, "rb_zbzs_tz", "");
    cb_zbzs_tz = add_combo(gb_zbzs_tz, row1, "cb_zbzs_tz", 8);
    cb_zbzs_tz->setEditable(false);
    for (const std::string& item : trend_feature_items()) cb_zbzs_tz->add_item_u8(item);
    cb_zbzs_tz->set_item_index(0);
    row1->addStretch(1);
    tz->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    rb_zbzs_dx = add_radio(gb_zbzs_tz, row2, group, "rb_zbzs_dx", "大小");
    auto* l_zjz = new QLabel(QString::fromUtf8("中间值"), gb_zbzs_tz);
    l_zjz->setObjectName("Label_zbzs_zjz");
    row2->addWidget(l_zjz);
    cb_zbzs_zjz = add_combo(gb_zbzs_tz, row2, "cb_zbzs_zjz", 5);
    QStringList middles;  // inserted at once: item by item they slow the start
    for (int v = 1; v <= 1000; ++v) middles.append(QString::number(v));
    cb_zbzs_zjz->addItems(middles);
    cb_zbzs_zjz->set_text_u8("17");
    row2->addStretch(1);
    tz->addLayout(row2);
    auto* row3 = new QHBoxLayout;
    rb_zbzs_ys = add_radio(gb_zbzs_tz, row3, group, "rb_zbzs_ys", "除");
    cb_zbzs_ys = add_combo(gb_zbzs_tz, row3, "cb_zbzs_ys", 4);
    for (int v = 4; v <= 20; ++v) cb_zbzs_ys->add_item_u8(std::to_string(v));
    cb_zbzs_ys->set_item_index(0);
    auto* l_ys = new QLabel(QString::fromUtf8("余数"), gb_zbzs_tz);
    l_ys->setObjectName("Label_zbzs_ys");
    row3->addWidget(l_ys);
    row3->addStretch(1);
    tz->addLayout(row3);
    rb_zbzs_tz->setChecked(true);
    left->addWidget(gb_zbzs_tzxx);

    cb_zbzs_showzbtz = new combo_box(p_zbzs_control, false);
    cb_zbzs_showzbtz->setObjectName("cb_zbzs_showzbtz");
    for (const char* t : {"显示指标及特征图", "只显示指标走势图", "只显示特征走势图"}) cb_zbzs_showzbtz->add_item_u8(t);
    cb_zbzs_showzbtz->set_item_index(0);
    left->addWidget(cb_zbzs_showzbtz);

    auto* buttons = new QHBoxLayout;
    button* Button6 = add_button(p_zbzs_control, buttons, "Button6", "缩小");
    button* b_zbzs_small = add_button(p_zbzs_control, buttons, "b_zbzs_small", "放大");
    button* Button8 = add_button(p_zbzs_control, buttons, "Button8", "扩至");
    left->addLayout(buttons);
    auto* buttons2 = new QHBoxLayout;
    button* b_zbzs_set = add_button(p_zbzs_control, buttons2, "b_zbzs_set", "设置");
    button* b_zbzs_px = add_button(p_zbzs_control, buttons2, "b_zbzs_px", "剖析");
    left->addLayout(buttons2);
    body->addWidget(p_zbzs_control);

    p_zbzs_ifshow = new button(QString::fromUtf8("<<"), sheet);
    p_zbzs_ifshow->setObjectName("p_zbzs_ifshow");
    p_zbzs_ifshow->setFixedWidth(24);
    p_zbzs_ifshow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    body->addWidget(p_zbzs_ifshow);

    // The right panel: the view (the image and its window over the points)
    // and the statistics.
    auto* p_zbzs_main = new QWidget(sheet);
    p_zbzs_main->setObjectName("p_zbzs_main");
    auto* right = new QVBoxLayout(p_zbzs_main);
    right->setContentsMargins(0, 0, 0, 0);
    view = new chart_view(w.context().draw_store, p_zbzs_main, "i_zbzs", "sb_zbzs_h", chart_view::window::entries);
    i_zbzs = view->image();
    i_zbzs->set_auto_grow(false);
    i_zbzs->set_bitmap_size(2000, 2000);
    i_zbzs->clear_white();
    i_zbzs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The bar keeps the panel's spacing from the image, so the charts keep
    // their size.
    view->layout()->setSpacing(right->spacing());
    right->addWidget(view, 1);
    m_zbzs_tj = new memo(p_zbzs_main);
    m_zbzs_tj->setObjectName("m_zbzs_tj");
    m_zbzs_tj->setReadOnly(true);
    m_zbzs_tj->setFixedHeight(70);
    right->addWidget(m_zbzs_tj);
    body->addWidget(p_zbzs_main, 1);

    pm3 = new QMenu(sheet);
    pm3->setObjectName("pm3");
    QAction* N7 = pm3->addAction(QString::fromUtf8("更新"));
    N7->setObjectName("N7");
    QAction* MenuItem1 = pm3->addAction(QString::fromUtf8("指标剖析"));
    MenuItem1->setObjectName("MenuItem1");
    QAction* N5 = pm3->addAction(QString::fromUtf8("图表属性"));
    N5->setObjectName("N5");

    // Wiring.
    // The chart follows the selection, which a click changes after it has
    // made the row current: at the current-row change the selection still
    // names the row before. A selection emptied (Ctrl+click) keeps the chart.
    QObject::connect(tv_zbzs, &QTreeWidget::itemSelectionChanged, this, w.guard([this] {
                       if (!filling_tree && !tv_zbzs->selectedItems().isEmpty()) show_indicator_trend();
                     }));
    cb_zbzs_tz->on_change = [this] { show_indicator_trend(); };
    // A number box still being typed into (empty, a lone sign) waits for its number.
    for (combo_box* c : {cb_zbzs_ys, cb_zbzs_zjz})
      c->on_change = [this, c] {
        if (!incomplete_integer(c->text_u8())) show_indicator_trend();
      };
    for (radio_button* r : {rb_zbzs_tz, rb_zbzs_ys, rb_zbzs_dx}) r->on_click = [this] { show_indicator_trend(); };
    cb_zbzs_showzbtz->on_change = [this] { cb_zbzs_showzbtzChange(); };
    view->scene_for = [this](chart_view::size image, std::int32_t) {
      return indicator_trend_scene(indicator_chart, feature_chart, window, shown_charts(), w.context().kind.main_count,
                                   image.width, image.height);
    };
    view->on_entry = [this](std::int32_t position) { window.first_shown = position; };
    view->on_redrawn = [this] {
      if (window.statistics_range == 1) write_trend_statistics();
    };
    p_zbzs_ifshow->on_click = [this] {
      const bool hide = p_zbzs_control->isVisible();
      p_zbzs_control->setVisible(!hide);
      p_zbzs_ifshow->setText(QString::fromUtf8(hide ? ">>" : "<<"));
    };
    Button6->on_click = [this] { Button6Click(); };
    b_zbzs_small->on_click = [this] { b_zbzs_smallClick(); };
    Button8->on_click = [this] { Button8Click(); };
    b_zbzs_set->on_click = [this, b_zbzs_set] { pm3->popup(b_zbzs_set->mapToGlobal(QPoint(0, b_zbzs_set->height()))); };
    b_zbzs_px->on_click = [this] { analyse(); };
    QObject::connect(N7, &QAction::triggered, this, w.guard([this](bool) {
                       build_indicator_tree();
                       show_indicator_trend();
                     }));
    QObject::connect(MenuItem1, &QAction::triggered, this, w.guard([this](bool) { analyse(); }));
    QObject::connect(N5, &QAction::triggered, this, w.guard([this](bool) { N5Click(); }));
    i_zbzs->on_mouse_down = [this](mouse_button b, int, int) {
      if (b == mouse_button::right) w.pm1->popup(QCursor::pos());
    };
    // Its own resize opens the window of points anew for the width first.
    view->follow_size(false);
    i_zbzs->installEventFilter(this);

    w.page_shown[fxd_zbzs] = [this] { build_indicator_tree(); };
    w.tab_show[fxd_zbzs] = [this] { ts_zbzsShow(); };
    w.tab_wheel[fxd_zbzs] = [this](int d) { step_scroll(d); };
    w.tab_scroll[fxd_zbzs] = [this](int d) { step_scroll(d); };
    w.tab_history_changed[fxd_zbzs] = [this] { forget_series(); };
    // The tree is filled by the refill the page runs right after the build.
  }

  // The series and its window belong to the old draws: the next chart opens
  // on the last points of the new ones (a window past their end draws no
  // line at all). The statistics stretch is the user's setting: a stretch the
  // draws cannot hold counts all points when the chart is drawn, and stays
  // for a history that holds it.
  void forget_series() {
    for (trend_series* c : {&indicator_chart, &feature_chart}) {
      c->points.clear();
      c->last = 0;
    }
    window.first_shown = 0;
    m_zbzs_tj->clear();
    i_zbzs->clear_white();
    i_zbzs->update();
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    // A larger or smaller image repaints the charts to fit (the series stays).
    if (o == i_zbzs && e->type() == QEvent::Resize && w.active_tab() == fxd_zbzs && indicator_chart.last > 0)
      w.guard([this] { paint_trend_charts(); })();
    return false;
  }

  std::vector<std::vector<std::string>> source_lists() const {
    if (w.indicator_lists) return w.indicator_lists();
    std::vector<std::vector<std::string>> lists;
    for (const zbpx_tab& t : zbpx_catalogue()) lists.push_back(t.items);
    custom_indicator_list saved(w.context().app_dir);
    try {
      saved.load();
    } catch (const std::exception&) {
      // An unreadable file leaves the category empty; the management page says why.
    }
    lists.push_back(saved.items());
    return lists;
  }

  void build_indicator_tree() {
    filling_tree = true;
    tv_zbzs->clear();
    const tcpstyle& kind = w.context().kind_table[static_cast<std::size_t>(w.context().kind.index)];
    for (const trend_category& c : indicator_trend_tree(source_lists(), kind.special_group_name)) {
      auto* node = new QTreeWidgetItem(tv_zbzs, QStringList{QString::fromStdString(c.name)});
      for (const trend_indicator& i : c.items) {
        auto* leaf = new QTreeWidgetItem(node, QStringList{QString::fromStdString(i.name)});
        leaf->setData(0, key_role, QString::fromStdString(i.key));
      }
    }
    filling_tree = false;
  }

  // The node whose indicator is charted; the first indicator when none is chosen.
  QTreeWidgetItem* chosen() {
    // The view makes its first row current on its own when it takes the
    // focus; only a row the user (or this step) selected counts.
    const QList<QTreeWidgetItem*> picked = tv_zbzs->selectedItems();
    if (!picked.isEmpty()) return picked.front();
    if (tv_zbzs->topLevelItemCount() == 0) return nullptr;
    QTreeWidgetItem* first = tv_zbzs->topLevelItem(0);
    QTreeWidgetItem* node = first->childCount() > 0 ? first->child(0) : first;
    filling_tree = true;
    tv_zbzs->setCurrentItem(node);
    filling_tree = false;
    return node;
  }

  trend_feature read_feature() {
    trend_feature f;
    f.middle = control_int(cb_zbzs_zjz, cb_zbzs_zjz->text_u8());
    f.divisor = control_int(cb_zbzs_ys, cb_zbzs_ys->text_u8());
    if (rb_zbzs_dx->isChecked()) f.kind = trend_feature_kind::big_small;
    else if (rb_zbzs_ys->isChecked()) f.kind = trend_feature_kind::remainder;
    f.item = std::max(cb_zbzs_tz->currentIndex(), 0);
    return f;
  }

  void show_indicator_trend() {
    QTreeWidgetItem* node = chosen();
    if (!node || !node->data(0, key_role).isValid()) return;
    const trend_feature f = read_feature();
    // Nothing leaves a remainder by 0.
    if (f.kind == trend_feature_kind::remainder && f.divisor == 0) {
      w.get_dialogs().message("除数不能为0，请重新输入");
      return;
    }
    app_context& ctx = w.context();
    const series_result r = evaluate_series(ctx, node->data(0, key_role).toString().toStdString());
    if (!r.ok) {
      w.get_dialogs().message(r.message);
      w.get_dialogs().message("该指标或它的指标特征在本软件中暂不支持，请选择其他指标或其他指标特征进行分析。");
      return;
    }
    std::vector<std::int32_t> issues;
    for (int i = 1; i <= ctx.draw_store.count(); ++i) issues.push_back(ctx.draw_store.record(i)[0]);
    fill_trend_charts(r.values, issues, node->text(0).toStdString(), f, indicator_chart, feature_chart);
    const bool inaccessible = paint_trend_charts();
    if (inaccessible) w.get_dialogs().message("该指标不能访问");
    if (window.statistics_range != 1) write_trend_statistics();
  }

  trend_show shown_charts() const {
    const int i = cb_zbzs_showzbtz->currentIndex();
    return i == 1 ? trend_show::indicator_only : i == 2 ? trend_show::feature_only : trend_show::both;
  }

  // True when the indicator's values are all 999.
  bool paint_trend_charts() {
    window.open(indicator_chart.last);
    view->redraw();
    return trend_inaccessible(indicator_chart, window, w.context().kind.main_count);
  }

  void write_trend_statistics() {
    if (indicator_chart.last <= 0) return;
    m_zbzs_tj->clear();
    for (const std::string& line : trend_statistics(indicator_chart, feature_chart, window))
      m_zbzs_tj->append_line_u8(line);
    QTextCursor c = m_zbzs_tj->textCursor();
    c.setPosition(0);
    m_zbzs_tj->setTextCursor(c);
  }

  void sync_scroll() { view->set_entries(w.context().draw_store.count(), std::max(window.first_shown, 1)); }

  void ts_zbzsShow() {
    show_indicator_trend();
    sync_scroll();
    view->focus_window();
  }

  void cb_zbzs_showzbtzChange() {
    gb_zbzs_tzxx->setEnabled(shown_charts() != trend_show::indicator_only);
    if (indicator_chart.last > 0) paint_trend_charts();
  }

  // The scroll bar to the charts' first point; painted once.
  void scroll_to_first_shown() {
    view->move_entries_to(std::max(window.first_shown, 1));
    paint_trend_charts();
  }

  void Button6Click() {
    if (window.first_shown - 5 <= 1) return;
    window.points_shown += 5;
    window.first_shown -= 5;
    scroll_to_first_shown();
  }

  void b_zbzs_smallClick() {
    if (indicator_chart.last < window.first_shown + 5 || window.points_shown - 5 <= 1) return;
    window.points_shown -= 5;
    window.first_shown += 5;
    scroll_to_first_shown();
  }

  void Button8Click() {
    if (!w.f_largerset || w.f_largerset->show_modal() != modal_result::ok) return;
    if (!w.f_largerset->apply_to(window, indicator_chart.last)) return;
    scroll_to_first_shown();
  }

  void N5Click() {
    Tf_zsdset* d = w.f_zsdset;
    if (!d) return;
    const t_s_dm& store = w.context().draw_store;
    d->fill_issues(store);
    d->cb_web->setChecked(window.grid);
    d->cb_mousecatch->setChecked(window.mouse_tracking);
    d->cb_signal->setChecked(window.value_labels);
    if (window.statistics_range == 2 && window.statistics_to <= store.count()) {
      d->cb_fxtj_from->set_item_index(window.statistics_from - 1);
      d->cb_fxtj_to->set_item_index(window.statistics_to - 1);
    } else {
      d->cb_fxtj_from->set_item_index(std::max(store.count() - 100, 0));
      d->cb_fxtj_to->set_item_index(store.count() - 1);
    }
    if (window.y_mode == 2) d->cb_y_max->set_text_u8(std::to_string(window.y_limit));
    if (d->show_modal() != modal_result::ok) return;
    d->apply_to(window);
    show_indicator_trend();
  }

  void analyse() {
    const QList<QTreeWidgetItem*> picked = tv_zbzs->selectedItems();
    QTreeWidgetItem* node = picked.isEmpty() ? nullptr : picked.front();
    if (!node || !node->data(0, key_role).isValid() || !w.analyse_indicator) return;
    w.analyse_indicator(node->data(0, key_role).toString().toStdString(), node->text(0).toStdString());
  }

  void step_scroll(int d) { view->step(d > 0 ? 1 : -1); }
};

}  // namespace

void build_indicator_trend_tab(Tf_fxd& w) {
  // Owned by the page (a child object): its controls' handlers hold it.
  auto* tab = new indicator_trend_tab(w);
  tab->build();
}

}  // namespace tesmira
