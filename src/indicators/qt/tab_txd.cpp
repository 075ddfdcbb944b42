// 特性图表: the controls of the tab, its table on the owner-drawn grid sg_txd,
// the pick row and the two dialogs it opens (组件 and the range dialog).

#include <memory>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "indicators/characteristic_table.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/qt/tf_zj1.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

namespace {

// Fills an owner-drawn grid with a table made from the chosen components, the window's range and
// two issues, and lets the user mark columns on a pick row. build is the single way to renew it:
// showing the tab, changing a box, 刷新 and closing either dialog all lead there. It replaces the
// table first and then fits the grid to it, while the grid's callbacks read text, joins and
// painting from the stored table. The pick marks live in the window's show state, so a rebuild
// does not touch them.
struct characteristic_tab {
  characteristic_table table;
  string_grid* sg_txd;
  combo_box *cb_txd_startfrom, *cb_txd_to, *cb_txd_cell_width;
  button *b_txd, *b_txd_set, *b_txd_fqfw;
  std::unique_ptr<Tf_zj1> own_zj1;
};

}  // namespace

void build_characteristic_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_txd];
  app_context& ctx = w.context();
  auto t = std::make_shared<characteristic_tab>();
  characteristic_tab* p = t.get();

  // The grid fills the sheet above the group.
  delete sheet->layout()->takeAt(0);
  p->sg_txd = new string_grid(sheet);
  p->sg_txd->setObjectName("sg_txd");
  // The cells are painted by on_draw_cell below, so the grid's own drawing is switched off.
  p->sg_txd->default_drawing = false;
  p->sg_txd->set_default_row_height(20);
  // The grid's own presses open pm1 (not on the pick row); the sheet's menu
  // must not open as well.
  p->sg_txd->setContextMenuPolicy(Qt::PreventContextMenu);
  // The viewport is a widget of its own with its own menu policy, so setting the grid's policy
  // alone would not cover it.
  p->sg_txd->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
  sheet->layout()->addWidget(p->sg_txd);
  // The cast needs the sheet's layout to be a QBoxLayout. The stretch of 1 gives spare height to
  // the grid rather than to the group.
  static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(p->sg_txd, 1);

  auto* gb_txd = new QGroupBox(sheet);
  gb_txd->setObjectName("gb_txd");
  auto* row = new QHBoxLayout(gb_txd);
  auto issue_list = [gb_txd, row](const char* name) {
    auto* c = new combo_box(gb_txd, true);
    c->setObjectName(name);
    c->setMinimumContentsLength(8);
    row->addWidget(c);
    return c;
  };
  p->cb_txd_startfrom = issue_list("cb_txd_startfrom");
  row->addWidget(new QLabel(QString::fromUtf8("<=分析区域<="), gb_txd));
  p->cb_txd_to = issue_list("cb_txd_to");
  row->addSpacing(12);
  row->addWidget(new QLabel(QString::fromUtf8("单元格宽度"), gb_txd));
  p->cb_txd_cell_width = new combo_box(gb_txd, true);
  p->cb_txd_cell_width->setObjectName("cb_txd_cell_width");
  for (int i = 10; i <= 40; ++i) p->cb_txd_cell_width->add_item_u8(std::to_string(i));
  p->cb_txd_cell_width->set_text_u8("20");
  row->addWidget(p->cb_txd_cell_width);
  auto add_button = [gb_txd, row](const char* name, const char* caption) {
    auto* b = new button(QString::fromUtf8(caption), gb_txd);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
  };
  p->b_txd = add_button("b_txd", "刷新");
  p->b_txd_set = add_button("b_txd_set", "组件设置  ");
  p->b_txd_fqfw = add_button("b_txd_fqfw", "分区及范围  ");
  sheet->layout()->addWidget(gb_txd);
  sheet->layout()->setAlignment(gb_txd, Qt::AlignHCenter);

  auto style = [&w, &ctx, p] {
    characteristic_paint_style s;
    s.pictures = &ctx.ball_pics;
    s.display_mode = w.display_mode;
    // The pitch is a column's width plus the line beside it: 20 and a line of 1 give 21. The last
    // column is measured because build gives the columns from 2 on the same width, unlike the two
    // heading columns.
    s.col_pitch = p->sg_txd->col_width(p->sg_txd->col_count() - 1) + p->sg_txd->grid_line_width();
    return s;
  };
  p->sg_txd->text_source = [p](int c, int r) { return p->table.text(c, r); };
  p->sg_txd->joins_right = [p](int c, int r) { return characteristic_heading_joins(p->table, c, r); };
  p->sg_txd->on_draw_cell = [&w, p, style](int c, int r, const rect& cell, const grid_draw_state&, canvas& cv) {
    paint_characteristic_cell(cv, p->table, style(), w.show_state.characteristic_pick_marks, c, r, cell);
  };
  p->sg_txd->on_mouse_down = [&w, p](mouse_button b, int x, int y) {
    int c = -1, r = -1;
    if (!p->sg_txd->mouse_to_cell(x, y, c, r)) return;
    auto& marks = w.show_state.characteristic_pick_marks;
    if (r == p->table.pick_row()) {
      // Marks start after the two fixed columns, so column 2 is mark 0 and column 5 is mark 3. The
      // checks below keep out the headings, a padding column the table does not have, and columns
      // beyond the capacity of the marks.
      const int k = c - 2;
      if (k < 0 || c >= p->table.col_count() || k >= characteristic_pick_capacity) return;
      if (b == mouse_button::left) {
        marks[static_cast<std::size_t>(k)] = marks[static_cast<std::size_t>(k)] ? 0 : 1;
      } else if (b == mouse_button::right) {
        // A right press on a pickable cell clears the marks of all columns, not just the one under
        // the mouse.
        marks.fill(0);
      }
      p->sg_txd->viewport()->update();
      return;
    }
    if (b == mouse_button::right) w.pm1->popup(p->sg_txd->viewport()->mapToGlobal(QPoint(x + 5, y)));
  };

  auto build = [&w, &ctx, p] {
    // Converted before the table is replaced, so a width that makes the conversion throw leaves
    // the old table and grid in place.
    const int width = to_int(p->cb_txd_cell_width->text_u8());
    // With no draws the issue lists are empty: the table has its columns only.
    if (p->cb_txd_startfrom->count() == 0 || p->cb_txd_to->count() == 0) {
      p->table = characteristic_columns(w.shell().component_table);
    } else {
      const std::int32_t from = to_int(p->cb_txd_startfrom->text_u8());
      const std::int32_t to = to_int(p->cb_txd_to->text_u8());
      p->table = build_characteristic_table(ctx, w.shell().component_table, w.range_low, w.range_high, from, to);
    }
    string_grid* g = p->sg_txd;
    // At least three columns keep one ordinary column beside the two fixed ones. A table of two
    // columns therefore gets an empty third.
    g->set_col_count(std::max(p->table.col_count(), 3));
    g->set_row_count(p->table.row_count());
    g->set_fixed_rows(2);
    g->set_fixed_cols(2);
    g->set_col_width(0, 64);
    g->set_col_width(1, 50);
    for (int c = 2; c < g->col_count(); ++c) g->set_col_width(c, width);
    // Selects the last row, in column 3 or the last column if there are fewer: with three columns
    // that is column 2.
    g->select_cell(std::min(3, g->col_count() - 1), g->row_count() - 1);
    g->setFocus();
    g->viewport()->update();
    std::string status = analysis_tab_status(w.caption(), tab_txd);
    const std::string note = characteristic_note(p->table);
    // The note is added in brackets only when there is one, so a table without a note leaves the
    // plain status.
    if (!note.empty()) status += "（" + note + "）";
    w.set_status_text(status);
  };

  // Only the issue lists are refilled here; the table follows when tab_show runs build.
  w.tab_window_shown[tab_txd] = [&w, p] {
    for (combo_box* c : {p->cb_txd_startfrom, p->cb_txd_to}) {
      c->clear();
      for (std::int32_t issue : w.issues) c->add_item_u8(std::to_string(issue));
    }
    const int n = static_cast<int>(w.issues.size());
    if (n > 0) {
      p->cb_txd_startfrom->set_item_index(start_issue_index(n));
      p->cb_txd_to->set_item_index(n - 1);
    }
  };
  w.tab_show[tab_txd] = build;
  for (combo_box* c : {p->cb_txd_startfrom, p->cb_txd_to, p->cb_txd_cell_width}) c->on_change = build;
  p->b_txd->on_click = build;
  p->b_txd_set->on_click = [&w, p, build] {
    Tf_zj1* dialog = w.f_zj1;
    if (!dialog) {
      // Without a dialog from the window, the tab creates its own at the first press and keeps it
      // for later ones.
      if (!p->own_zj1) p->own_zj1 = std::make_unique<Tf_zj1>(w.shell(), w.get_dialogs());
      dialog = p->own_zj1.get();
    }
    dialog->show_modal();
    // Runs after the modal dialog has closed, so the table is made from the component table as the
    // dialog left it.
    build();
  };
  p->b_txd_fqfw->on_click = [&w, build] {
    w.b_fqfwClick();
    // build reads range_low and range_high afresh, so a range changed in the dialog reaches the
    // table at once.
    build();
  };
  // The tab's state lives as long as its grid.
  QObject::connect(p->sg_txd, &QObject::destroyed, [t]() mutable { t.reset(); });
}

}  // namespace tesmira
