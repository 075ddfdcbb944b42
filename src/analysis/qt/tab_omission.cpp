// 红号遗漏图表 and 尾数遗漏图表: the omission tables of the draws between two
// issues on the grids sg_zhyltb and sg_ws_zqyltb, in a chosen column order
// with zone bands and a type filter, their pick rows and the pick menu pm2.
// The grids ask the tables for the cells they show.

#include <memory>
#include <string>
#include <vector>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStringList>

#include "analysis/omission_tables.h"
#include "analysis/qt/forecast_menu.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "charts/qt/omission_grid.h"
#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

namespace {

// A chosen item's index goes unchanged into the style's type_filter in build(), so the order here
// is a code: 0 shows everything and 2, for example, the even numbers. Reordering or inserting
// items changes what each choice filters.
constexpr const char* type_items[] = {"显示全部", "显示奇数号", "显示偶数号", "显示质数号",
                                      "显示合数号", "显示0路号",  "显示1路号",  "显示2路号"};

// The names of one table's controls.
struct table_names {
  // The members are filled by position in build_omission_tabs, so their order must match the
  // braces there. All are object names except fq_default, which is the text the zone box starts
  // with.
  const char *group, *grid, *specshow, *sortaccofq, *fq, *fq_default, *from, *to, *refresh;
};

// One omission table tab; it lives on its sheet, so Qt frees it with the page.
struct omission_tab : QObject {
  // Creates the controls and attaches their handlers, but builds no table; that waits for the
  // hooks set in wire(). The sheet must already have a box layout, since the static_cast below
  // relies on it.
  omission_tab(Tf_fxd& page, int tab_index, bool red, const table_names& n)
      : QObject(page.sheets[static_cast<std::size_t>(tab_index)]), w(page), tab(tab_index), is_red(red) {
    QWidget* sheet = page.sheets[static_cast<std::size_t>(tab)];
    grid = new string_grid(sheet);
    grid->setObjectName(n.grid);
    grid->set_default_row_height(20);
    sheet->layout()->addWidget(grid);
    static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(grid, 1);
    view = std::make_unique<omission_grid>(*grid, red ? omission_picks::kind::toggle : omission_picks::kind::cycle);

    auto* gb = new QGroupBox(sheet);
    gb->setObjectName(n.group);
    // The row has to exist before the first radio() or combo() call, because both add to it and
    // take their parent widget from it.
    row = new QHBoxLayout(gb);
    row->addStretch(1);
    hits = new QButtonGroup(gb);
    if (red) {
      // build() reads these buttons by position: 1 is blue only, 2 is red and blue, and anything
      // else counts as red only.
      radios = {radio("rb_show_zh", "红号"), radio("rb_show_spec", "蓝号"), radio("rb_show_zhspec", "红号和蓝号")};
    } else {
      radios = {radio("rb_ws_show_zh", "主号"), radio("rb_ws_show_zhspec", "主号和特别号")};
    }
    radios[0]->set_checked(true);
    specshow = combo(n.specshow, "按类型显示", false, 0);
    for (const char* item : type_items) specshow->add_item_u8(item);
    specshow->set_item_index(0);
    sortaccofq = combo(n.sortaccofq, "按类型排序", false, 0);
    sortaccofq->add_item_u8("常规顺序");
    sortaccofq->add_item_u8("按质合");
    sortaccofq->add_item_u8("按奇偶");
    // Three items precede this loop and m starts at 3, so the item's index equals its divisor:
    // "按除7余数" is item 7. build() passes that index on as the order.
    for (int m = 3; m <= 20; ++m) sortaccofq->add_item_u8("按除" + std::to_string(m) + "余数");
    sortaccofq->set_item_index(0);
    fq = combo(n.fq, "常规顺序分区", true, 3);
    for (int k = 2; k <= 15; ++k) fq->add_item_u8(std::to_string(k));
    fq->set_text_u8(n.fq_default);
    from = combo(n.from, nullptr, true, 8);
    row->addWidget(new QLabel(QString::fromUtf8("<=分析区域<="), gb));
    to = combo(n.to, nullptr, true, 8);
    refresh = new button(QString::fromUtf8("刷新"), gb);
    refresh->setObjectName(n.refresh);
    row->addWidget(refresh);
    row->addStretch(1);
    sheet->layout()->addWidget(gb);

    // All three editable boxes are checked whichever one changed, because build() reads them all.
    // While one is incomplete, the table already shown stays as it is.
    const auto rebuild_on_change = [this] {
      // A box still being typed into is no number yet.
      for (combo_box* c : {fq, from, to})
        if (incomplete_integer(c->text_u8())) return;
      build();
    };
    for (combo_box* c : {specshow, sortaccofq, fq, from, to}) c->on_change = rebuild_on_change;
    for (radio_button* r : radios) r->on_click = [this] { build(); };
    refresh->on_click = [this] { build(); };
    // The view reports grid viewport coordinates, while a menu opens at a screen position, hence
    // the mapping.
    view->on_menu = [this](int x, int y) { w.pm1->popup(grid->viewport()->mapToGlobal(QPoint(x, y))); };
    view->on_pick_menu = [this](int x, int y) { w.pm2->popup(grid->viewport()->mapToGlobal(QPoint(x, y))); };
  }

  // Joining the button group makes the buttons exclusive, so checking one clears the others.
  radio_button* radio(const char* name, const char* caption) {
    auto* r = new radio_button(QString::fromUtf8(caption), row->parentWidget());
    r->setObjectName(name);
    hits->addButton(r);
    row->addWidget(r);
    return r;
  }
  // A null label adds no caption, and a width of 0 keeps the box's default width.
  combo_box* combo(const char* name, const char* label, bool editable, int width_chars) {
    if (label) row->addWidget(new QLabel(QString::fromUtf8(label), row->parentWidget()));
    auto* c = new combo_box(row->parentWidget(), editable);
    c->setObjectName(name);
    if (width_chars > 0) c->setMinimumContentsLength(width_chars);
    row->addWidget(c);
    return c;
  }

  // Both lists hold every issue of the store (a forecast row as 9999999);
  // the table first shows the last 100 draws.
  void fill_issue_lists() {
    const t_s_dm& ds = w.context().draw_store;
    // Clearing and filling would otherwise signal index changes while the lists are half made. The
    // boxes stay blocked until the function returns, so a caller that wants a new table must call
    // build() itself.
    const QSignalBlocker quiet_from(from), quiet_to(to);
    from->clear();
    to->clear();
    // Every show lists thousands of issues four times: one insertion each.
    QStringList issues;
    issues.reserve(ds.count());
    // Records count from 1 and list items from 0, so record r becomes item r - 1. Field 0 of a
    // record is its issue.
    for (int r = 1; r <= ds.count(); ++r) issues.append(QString::number(ds.record(r)[0]));
    from->addItems(issues);
    to->addItems(issues);
    if (ds.count() == 0) return;
    // With 250 draws the start is item 150, which is record 151, and the end is record 250: 100
    // draws. With 100 or fewer the range starts at the first.
    from->set_item_index(ds.count() > 100 ? ds.count() - 100 : 0);
    to->set_item_index(ds.count() - 1);
  }

  // Makes the table anew from the current state of the controls. An empty store is handled first,
  // before the issue boxes are read, as their lists are then empty too.
  void build() {
    app_context& ctx = w.context();
    if (ctx.draw_store.is_empty()) {
      view->show_empty();
      return;
    }
    omission_table_options o;
    o.from_issue = to_int(from->text_u8());
    o.to_issue = to_int(to->text_u8());
    o.order = sortaccofq->item_index();
    o.zone_count = to_int(fq->text_u8());
    // This is a reference to the view's own style, so the settings below take effect in place,
    // ahead of the show() call that hands over the table.
    omission_paint_style& st = view->style();
    st.pictures = &ctx.ball_pics;
    st.display_mode = w.display_mode;
    st.type_filter = specshow->item_index();
    st.lead_colours = {colors::blue};
    st.trail_colours = {colors::green};
    st.stats_text_colour = colors::black;
    const QFontMetrics fm(grid->font());
    if (is_red) {
      const red_hits h = radios[1]->checked()   ? red_hits::special
                         : radios[2]->checked() ? red_hits::both
                                                : red_hits::main;
      // Only the blue-only choice uses slice 1; red alone and both together use slice 0.
      st.pick_slice = h == red_hits::special ? 1 : 0;
      omission_table t = build_red_omission_table(ctx, o, h);
      // At least 1, as the width below is divided by it.
      const int n = std::max(t.value_count(), 1);
      const int last = fm.horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 08")) + 20;
      // Shares the width left by the first and last columns among the value columns. With 1000
      // pixels, 80 and 200 taken and 33 values, 720 / 33 gives 21, less 1 is 20. With 49 values it
      // would be 13, so the minimum of 16 applies and the columns exceed the viewport.
      const int value_width = std::max((grid->viewport()->width() - grid->col_width(0) - last) / n - 1, 16);
      // The table is moved away here, so the lines after this read it through view->table().
      view->show(std::move(t), value_width);
      grid->set_col_width(view->table().grid_cols() - 1, last);
    } else {
      omission_table t = build_tail_omission_table(ctx, o, radios[1]->checked());
      view->show(std::move(t), 60);
      grid->set_col_width(view->table().grid_cols() - 1,
                          fm.horizontalAdvance(QStringLiteral("0 1 2 3 4 5 6 7 8 9")) + 20);
    }
    // The table opens at its end: the last row is the current cell.
    grid->select_cell(view->table().first_value_col(), grid->row_count() - 1);
    // A rebuild can also come through red_side while the grid is hidden; it then leaves the focus
    // alone.
    if (grid->isVisible()) grid->setFocus();
  }

  // One row of automatic scrolling.
  void scroll(int step) {
    // Scrolling down stops once the last row is on top, and scrolling up stops at row 1, so row 0
    // is never made the top row.
    if (step > 0 && grid->top_row() < grid->row_count() - 1) grid->set_top_row(grid->top_row() + 1);
    else if (step < 0 && grid->top_row() > 1) grid->set_top_row(grid->top_row() - 1);
  }

  Tf_fxd& w;
  int tab;
  bool is_red;
  string_grid* grid;
  // Owned by this object, unlike the raw pointers around it, whose widgets Qt frees with their
  // parents.
  std::unique_ptr<omission_grid> view;
  QHBoxLayout* row;
  QButtonGroup* hits;
  std::vector<radio_button*> radios;
  combo_box *specshow, *sortaccofq, *fq, *from, *to;
  button* refresh;
};

void wire(Tf_fxd& w, omission_tab* t) {
  const std::size_t i = static_cast<std::size_t>(t->tab);
  // Every show of the page drops the picks and lists the draws afresh (a
  // forecast row written or removed meanwhile included).
  w.page_shown[i] = [t] {
    t->view->picks().clear();
    t->fill_issue_lists();
  };
  // Listing comes before building, because it sets the issue range that build() reads. It also
  // returns the range to the last 100 draws.
  w.tab_show[i] = [t] {
    t->fill_issue_lists();
    t->build();
  };
  // Unlike tab_show, a refresh leaves the lists alone and so keeps the chosen range.
  w.tab_refresh[i] = [t] { t->build(); };
  w.tab_scroll[i] = [t](int step) { t->scroll(step); };
}

}  // namespace

void build_omission_tabs(Tf_fxd& w) {
  auto* red = new omission_tab(w, fxd_zhyltb, true,
                               {"gb_zhyltb", "sg_zhyltb", "cb_specshow", "cb_sortaccofq", "cb_fq", "3",
                                "cb_zhyltb_startfrom", "cb_zhyltb_to", "b_zhyltb"});
  auto* tail = new omission_tab(w, fxd_ws_zqyltb, false,
                                {"gb_ws_zqyltb", "sg_ws_zqyltb", "cb_ws_specshow", "cb_ws_sortaccofq", "cb_ws_fq",
                                 "2", "cb_ws_startfrom", "cb_ws_to", "b_ws_zqyltb"});
  wire(w, red);
  wire(w, tail);

  red_table_side& side = w.red_side;
  side.picks = [red] {
    // Every pick of the kind's range, in ascending order.
    std::vector<std::int32_t> out;
    // The order is that of marked_values(); nothing is sorted here. With a main range of 1 to 33,
    // a marked 40 would be left out.
    for (std::int32_t v : red->view->picks().marked_values())
      if (v >= red->w.context().kind.main_min && v <= red->w.context().kind.main_max) out.push_back(v);
    return out;
  };
  // Clearing the picks changes no omission, so the pick row is repainted without rebuilding the
  // table.
  side.clear_picks = [red] {
    red->view->picks().clear();
    red->view->repaint_pick_row();
  };
  side.rebuild = [red] { red->build(); };
  // The boxes themselves are handed out, not their current text, so their users see later changes.
  side.end_list = red->to;
  side.tail_end_list = tail->to;
}

}  // namespace tesmira
