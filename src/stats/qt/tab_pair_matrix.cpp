// 相生相克: how often every two main numbers came together in a window of
// draws, as a square grid and two lists of pairs; 过滤条件 opens the
// combination page's self-set condition. The thresholds are read once per
// build: the colours of the grid come from that build, so painting never
// reads a box and a typed non-number is refused before anything changes.

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

#include "charts/qt/near_bar.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "indicators/qt/tab_controls.h"
#include "platform/conversion.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/controls.h"
#include "platform/qt/number_items.h"
#include "platform/qt/string_grid.h"
#include "stats/pair_matrix.h"
#include "stats/qt/moredb_links.h"
#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

namespace {

constexpr color header_colour = rgb(255, 203, 179);
constexpr color plain_colour = rgb(209, 254, 254);
constexpr color together_colour = rgb(255, 0, 0);
constexpr color apart_colour = rgb(0, 128, 0);

QLabel* swatch(QWidget* parent, color c) {
  auto* l = new QLabel(parent);
  l->setFixedSize(16, 16);
  l->setStyleSheet(QString("background-color: rgb(%1,%2,%3)").arg(color_red(c)).arg(color_green(c)).arg(color_blue(c)));
  return l;
}

struct pair_matrix_tab : QObject {
  Tf_moredb& w;
  string_grid* sg_xsxk = nullptr;
  QGroupBox* gb_options = nullptr;
  radio_button* rb_xsxk_nearqs = nullptr;
  combo_box* combo_xsxk_nearqs = nullptr;
  near_bar* sb_xsxk = nullptr;
  radio_button* rb_xsxk_self = nullptr;
  combo_box* cb_xsxk_from = nullptr;
  combo_box* cb_xsxk_to = nullptr;
  QLabel* l_xsxk = nullptr;
  combo_box* cb_xsxk_xs = nullptr;
  combo_box* cb_xsxk_xk = nullptr;
  QLabel* l_xsxk_xs = nullptr;
  QLabel* l_xsxk_xk = nullptr;
  QListWidget* lb_xsxk_xs = nullptr;
  QListWidget* lb_xsxk_xk = nullptr;
  button* b_moredb_xsxk = nullptr;
  pair_table table;

  explicit pair_matrix_tab(Tf_moredb& page) : QObject(&page), w(page) {}

  void build() {
    QWidget* sheet = w.sheets[moredb_xsxk];
    auto* body = new QHBoxLayout;
    sg_xsxk = new string_grid(sheet);
    sg_xsxk->setObjectName("sg_xsxk");
    sg_xsxk->default_drawing = false;
    body->addWidget(sg_xsxk, 1);

    gb_options = new QGroupBox(sheet);
    auto* side = new QVBoxLayout(gb_options);
    auto* conditions = new QGroupBox(QString::fromUtf8("生克条件"), gb_options);
    auto* cg = new QGridLayout(conditions);
    rb_xsxk_nearqs = new radio_button(QString::fromUtf8("近"), conditions);
    rb_xsxk_nearqs->setObjectName("rb_xsxk_nearqs");
    combo_xsxk_nearqs = new combo_box(conditions, true);
    combo_xsxk_nearqs->setObjectName("combo_xsxk_nearqs");
    for (const char* item : near_items) combo_xsxk_nearqs->add_item_u8(item);
    combo_xsxk_nearqs->set_text_u8("100");
    cg->addWidget(rb_xsxk_nearqs, 0, 0);
    cg->addWidget(combo_xsxk_nearqs, 0, 1);
    cg->addWidget(new QLabel(QString::fromUtf8("期统计"), conditions), 0, 2);
    sb_xsxk = near_bar::make(conditions, "sb_xsxk");
    cg->addWidget(sb_xsxk->widget(), 1, 0, 1, 3);
    rb_xsxk_self = new radio_button(QString::fromUtf8("自定义"), conditions);
    rb_xsxk_self->setObjectName("rb_xsxk_self");
    cg->addWidget(rb_xsxk_self, 2, 0);
    cb_xsxk_from = new combo_box(conditions, true);
    cb_xsxk_from->setObjectName("cb_xsxk_from");
    cb_xsxk_to = new combo_box(conditions, true);
    cb_xsxk_to->setObjectName("cb_xsxk_to");
    cg->addWidget(cb_xsxk_from, 3, 0);
    cg->addWidget(new QLabel(QString::fromUtf8("<=统计区域<="), conditions), 3, 1);
    cg->addWidget(cb_xsxk_to, 3, 2);
    l_xsxk = new QLabel(conditions);
    l_xsxk->setObjectName("l_xsxk");
    cg->addWidget(l_xsxk, 4, 0, 1, 3);
    cg->addWidget(new QLabel(QString::fromUtf8("相生：次数大于"), conditions), 5, 0, 1, 2);
    cb_xsxk_xs = new combo_box(conditions, true);
    cb_xsxk_xs->setObjectName("cb_xsxk_xs");
    cg->addWidget(cb_xsxk_xs, 5, 2);
    cg->addWidget(new QLabel(QString::fromUtf8("相克：次数小于"), conditions), 6, 0, 1, 2);
    cb_xsxk_xk = new combo_box(conditions, true);
    cb_xsxk_xk->setObjectName("cb_xsxk_xk");
    cg->addWidget(cb_xsxk_xk, 6, 2);
    for (combo_box* c : {cb_xsxk_xs, cb_xsxk_xk}) {
      const QSignalBlocker quiet(c);
      c->addItems(number_items(0, 1000));
    }
    cb_xsxk_xs->set_text_u8("6");
    cb_xsxk_xk->set_text_u8("1");
    side->addWidget(conditions);

    auto* lists = new QGroupBox(QString::fromUtf8("生克列表"), gb_options);
    auto* lg = new QGridLayout(lists);
    l_xsxk_xs = new QLabel(lists);
    l_xsxk_xs->setObjectName("l_xsxk_xs");
    l_xsxk_xk = new QLabel(lists);
    l_xsxk_xk->setObjectName("l_xsxk_xk");
    auto* head_xs = new QHBoxLayout;
    head_xs->addWidget(l_xsxk_xs);
    head_xs->addWidget(swatch(lists, together_colour));
    auto* head_xk = new QHBoxLayout;
    head_xk->addWidget(l_xsxk_xk);
    head_xk->addWidget(swatch(lists, apart_colour));
    lg->addLayout(head_xs, 0, 0);
    lg->addLayout(head_xk, 0, 1);
    lb_xsxk_xs = new QListWidget(lists);
    lb_xsxk_xs->setObjectName("lb_xsxk_xs");
    lb_xsxk_xk = new QListWidget(lists);
    lb_xsxk_xk->setObjectName("lb_xsxk_xk");
    lg->addWidget(lb_xsxk_xs, 1, 0);
    lg->addWidget(lb_xsxk_xk, 1, 1);
    b_moredb_xsxk = new button(QString::fromUtf8("过滤条件"), lists);
    b_moredb_xsxk->setObjectName("b_moredb_xsxk");
    lg->addWidget(b_moredb_xsxk, 2, 0, 1, 2);
    side->addWidget(lists, 1);
    body->addWidget(gb_options);
    static_cast<QBoxLayout*>(sheet->layout())->addLayout(body, 1);

    rb_xsxk_nearqs->setChecked(true);
    cb_xsxk_from->setEnabled(false);
    cb_xsxk_to->setEnabled(false);

    rb_xsxk_nearqs->on_click = [this] { rb_xsxk_nearqsClick(); };
    rb_xsxk_self->on_click = [this] { rb_xsxk_selfClick(); };
    combo_xsxk_nearqs->on_change = [this] { combo_xsxk_nearqsChange(); };
    sb_xsxk->on_move = [this](std::int32_t n) {
      combo_xsxk_nearqs->set_text_u8(std::to_string(n));
      fill_pair_matrix();
    };
    const auto issue_changed = [this] {
      if (incomplete_integer(cb_xsxk_from->text_u8()) || incomplete_integer(cb_xsxk_to->text_u8())) return;
      fill_pair_matrix();
    };
    cb_xsxk_from->on_change = issue_changed;
    cb_xsxk_to->on_change = issue_changed;
    const auto threshold_changed = [this] {
      if (incomplete_integer(cb_xsxk_xs->text_u8()) || incomplete_integer(cb_xsxk_xk->text_u8())) return;
      fill_pair_matrix();
    };
    cb_xsxk_xs->on_change = threshold_changed;
    cb_xsxk_xk->on_change = threshold_changed;
    b_moredb_xsxk->on_click = [this] {
      moredb_links& links = moredb_links_of(w);
      if (links.add_self_condition) links.add_self_condition();
    };
    sg_xsxk->text_source = [this](int c, int r) { return table.cell(c, r); };
    sg_xsxk->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
      sg_xsxkDrawCell(c, r, cell, cv);
    };
    w.page_shown[moredb_xsxk] = [this] { fill_issue_lists(); };
    // No hook for a changed history: the count of recent draws is the user's
    // and is measured against the draws when the tab is shown, not against a
    // history passed through on the way (another kind's, a file's before its
    // import).
    w.tab_show[moredb_xsxk] = [this] { ts_xsxkShow(); };
  }

  // What every show of the page refills: both issue boxes, from = 100 places
  // before the end, to = the last issue.
  void fill_issue_lists() {
    const t_s_dm& ds = w.context().draw_store;
    for (combo_box* c : {cb_xsxk_from, cb_xsxk_to}) {
      const QSignalBlocker quiet(c);
      c->clear();
      for (int r = 1; r <= ds.count(); ++r) c->add_item_u8(std::to_string(ds.record(r)[0]));
    }
    const int n = cb_xsxk_from->count();
    cb_xsxk_from->set_item_index(n - 100 < 0 ? 0 : n - 100);
    cb_xsxk_to->set_item_index(n - 1);
  }

  bool all_draws_chosen() const { return trimmed(combo_xsxk_nearqs->text_u8()) == all_draws; }

  void ts_xsxkShow() {
    const int n = w.context().draw_store.count();
    // The bar takes the history's range and the box's count; a count beyond
    // the history reads as the whole of it, where the bar stops. "所有"
    // stays the choice of every draw.
    sb_xsxk->set_draws(n, true);
    if (all_draws_chosen()) {
      sb_xsxk->move_to(sb_xsxk->most(), true);
    } else if (const std::optional<std::int32_t> v = try_to_int(combo_xsxk_nearqs->text_u8())) {
      sb_xsxk->move_to(*v, true);
      if (*v != sb_xsxk->position()) {
        const QSignalBlocker quiet(combo_xsxk_nearqs);
        combo_xsxk_nearqs->set_text_u8(std::to_string(sb_xsxk->position()));
      }
    }
    fill_pair_matrix();
  }

  void rb_xsxk_nearqsClick() {
    l_xsxk->clear();
    cb_xsxk_from->setEnabled(false);
    cb_xsxk_to->setEnabled(false);
    combo_xsxk_nearqs->setEnabled(true);
    sb_xsxk->set_enabled(true);
    fill_pair_matrix();
  }

  void rb_xsxk_selfClick() {
    cb_xsxk_from->setEnabled(true);
    cb_xsxk_to->setEnabled(true);
    combo_xsxk_nearqs->setEnabled(false);
    sb_xsxk->set_enabled(false);
    fill_pair_matrix();
  }

  // "所有" puts the bar at its end, a number there (the bar stops at its
  // ends); the box then shows where the bar stands.
  void combo_xsxk_nearqsChange() {
    const std::string text = combo_xsxk_nearqs->text_u8();
    if (!all_draws_chosen() && incomplete_integer(text)) return;
    const std::int32_t n = all_draws_chosen() ? sb_xsxk->most() : to_int(text, "近期统计期数");
    sb_xsxk->move_to(n, true);
    combo_xsxk_nearqs->set_text_u8(std::to_string(sb_xsxk->position()));
    fill_pair_matrix();
  }

  struct custom_window {
    int last = 0;  // the record the walk starts at
    int size = 0;
  };
  // The records of the two issues; an issue the history does not hold keeps
  // the record the locate before it found.
  custom_window custom() {
    t_s_dm& ds = w.context().draw_store;
    const std::int32_t from = to_int(cb_xsxk_from->text_u8(), "统计区域的起始期号");
    const std::int32_t to = to_int(cb_xsxk_to->text_u8(), "统计区域的终止期号");
    // An issue that is no draw leaves the bound where the one before it stood.
    int at = ds.recno();
    if (const int r = record_with_issue(ds, from)) at = r;
    const int r1 = at;
    if (const int r = record_with_issue(ds, to)) at = r;
    return {at, window_size(r1, at)};
  }

  void fill_pair_matrix() {
    // Read once: a threshold that is no number ends the build here, with its
    // box, before the grid or the lists change.
    const std::int32_t xs = to_int(cb_xsxk_xs->text_u8(), "相生：次数大于");
    const std::int32_t xk = to_int(cb_xsxk_xk->text_u8(), "相克：次数小于");
    app_context& ctx = w.context();
    const t_s_dm& ds = ctx.draw_store;
    int last = ds.count(), n = 0;
    if (rb_xsxk_self->checked()) {
      const custom_window c = custom();
      last = c.last;
      n = c.size;
      // Written with the count, so it names this build's window also after a
      // show refilled the issues for another history.
      l_xsxk->setText(QString::fromUtf8("共%1期").arg(n));
    } else {
      n = all_draws_chosen() ? ds.count() : to_int(combo_xsxk_nearqs->text_u8(), "近期统计期数");
    }
    table = build_pair_table(count_pairs(ds, ctx.kind.main_count, last, n), ctx.kind.main_max, xs, xk);

    lb_xsxk_xs->clear();
    lb_xsxk_xk->clear();
    for (const std::string& line : table.together) lb_xsxk_xs->addItem(QString::fromStdString(line));
    for (const std::string& line : table.apart) lb_xsxk_xk->addItem(QString::fromStdString(line));
    l_xsxk_xs->setText(QString::fromUtf8("相生[%1]").arg(table.together.size()));
    l_xsxk_xk->setText(QString::fromUtf8("相克[%1]").arg(table.apart.size()));

    string_grid* g = sg_xsxk;
    g->clear_cells();
    g->set_col_count(table.size + 1);
    g->set_row_count(table.size + 1);
    g->set_fixed_cols(1);
    g->set_fixed_rows(1);
    const int side = QFontMetrics(g->font()).horizontalAdvance(QString::fromUtf8(" 01 ")) + 4;
    g->set_default_col_width(side);
    g->set_default_row_height(side);
    if (table.size >= 1) g->select_cell(1, 1);
    if (g->isVisible()) g->setFocus();
    g->viewport()->update();
  }

  void sg_xsxkDrawCell(int c, int r, const tesmira::rect& cell, canvas& cv) {
    color back = plain_colour;
    if (r == 0 || c == 0) {
      back = header_colour;
    } else {
      switch (table.cell_class(c, r)) {
        case pair_class::together: back = together_colour; break;
        case pair_class::apart: back = apart_colour; break;
        case pair_class::plain: break;
      }
    }
    cv.set_brush(brush{back, brush_style::solid});
    cv.fill_rect(cell);
    cv.set_font_color(colors::black);
    cv.set_brush_style(brush_style::clear);
    draw_cell_text(cv, cell, table.cell(c, r));
  }
};

}  // namespace

void build_pair_matrix_tab(Tf_moredb& w) {
  // Owned by the page (a child object): its controls' handlers hold it.
  auto* tab = new pair_matrix_tab(w);
  tab->build();
}

}  // namespace tesmira
