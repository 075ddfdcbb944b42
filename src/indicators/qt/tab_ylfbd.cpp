// 遗漏分布图表: the omission distribution table of the stretch on the grid
// sg_ylfbd, with its column order, zone bands, type filter, hit lines and
// pick row; the grid asks the table for the cells it shows.

#include <memory>

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include "charts/qt/omission_grid.h"
#include "core/app_context.h"
#include "indicators/omission_distribution.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/stretch_lists.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/value_omissions.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

namespace {

// The position in this list is the filter code: build() passes the combo's item_index() unchanged
// as type_filter, so 显示质数号 arrives as 3. Moving or inserting an item changes what the later ones
// select.
constexpr const char* type_items[] = {"显示全部", "显示奇数号", "显示偶数号", "显示质数号",
                                      "显示合数号", "显示0路号",  "显示1路号",  "显示2路号"};

// State shared by the handlers of the tab. The widgets belong to their Qt parents, while the view
// and the statistics belong to this struct. Only the tab_show closure owns the struct; the other
// handlers hold a raw pointer, so replacing that closure would leave them dangling.
struct omission_table_tab {
  value_omissions stats;
  string_grid* sg_ylfbd;
  std::unique_ptr<omission_grid> view;
  combo_box *cb_specshow, *cb_sortaccofq, *cb_fq, *cb_ylfbd_startfrom, *cb_ylfbd_to, *cb_ylfbd_cell_width;
  check_box* cb_showzx;
  button* b_ylfbd;
  // Written by compute and read by build, which then shows an empty grid instead of a table from
  // statistics that do not fit the stretch.
  bool refused = false;
};

// A null label adds the combo alone, as the two stretch bounds need with one shared label between
// them. Items and start text are left to the caller.
combo_box* add_combo(QWidget* parent, QHBoxLayout* row, const char* name, const char* label, bool editable) {
  if (label) row->addWidget(new QLabel(QString::fromUtf8(label), parent));
  auto* c = new combo_box(parent, editable);
  c->setObjectName(name);
  row->addWidget(c);
  return c;
}

}  // namespace

void build_omission_table_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_ylfbd];
  app_context& ctx = w.context();
  auto t = std::make_shared<omission_table_tab>();
  omission_table_tab* p = t.get();

  // takeAt(0) only detaches the layout item, so it has to be deleted here; on an empty layout it
  // returns null and the delete does nothing. The grid then takes the free place.
  delete sheet->layout()->takeAt(0);
  p->sg_ylfbd = new string_grid(sheet);
  p->sg_ylfbd->setObjectName("sg_ylfbd");
  p->sg_ylfbd->set_default_row_height(20);
  sheet->layout()->addWidget(p->sg_ylfbd);
  // setStretchFactor belongs to QBoxLayout, so the sheet must come with a box layout for this cast
  // to hold. The factor gives the grid the spare height and leaves the control row at its own
  // size.
  static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(p->sg_ylfbd, 1);
  p->view = std::make_unique<omission_grid>(*p->sg_ylfbd, omission_picks::kind::single);

  auto* gb = new QGroupBox(sheet);
  gb->setObjectName("gb_ylfbd");
  auto* row = new QHBoxLayout(gb);
  p->cb_specshow = add_combo(gb, row, "cb_specshow", "按类型显示", false);
  for (const char* item : type_items) p->cb_specshow->add_item_u8(item);
  p->cb_specshow->set_item_index(0);
  p->cb_sortaccofq = add_combo(gb, row, "cb_sortaccofq", "按类型排序", false);
  p->cb_sortaccofq->add_item_u8("常规顺序");
  p->cb_sortaccofq->add_item_u8("按质合");
  p->cb_sortaccofq->add_item_u8("按奇偶");
  // With three items ahead of it, divisor m lands at index m: 按除3余数 is item 3 and 按除20余数 is item
  // 20. build() passes that index on as the order, so an item added in front would shift every
  // divisor.
  for (int m = 3; m <= 20; ++m) p->cb_sortaccofq->add_item_u8("按除" + std::to_string(m) + "余数");
  p->cb_sortaccofq->set_item_index(0);
  p->cb_fq = add_combo(gb, row, "cb_fq", "常规顺序分区", true);
  for (int k = 2; k <= 15; ++k) p->cb_fq->add_item_u8(std::to_string(k));
  p->cb_fq->set_text_u8("2");
  p->cb_ylfbd_startfrom = add_combo(gb, row, "cb_ylfbd_startfrom", nullptr, true);
  p->cb_ylfbd_startfrom->setMinimumContentsLength(8);
  row->addWidget(new QLabel(QString::fromUtf8("<=分析区域<="), gb));
  p->cb_ylfbd_to = add_combo(gb, row, "cb_ylfbd_to", nullptr, true);
  p->cb_ylfbd_to->setMinimumContentsLength(8);
  p->cb_ylfbd_cell_width = add_combo(gb, row, "cb_ylfbd_cell_width", "单元格宽度", true);
  for (int c = 10; c <= 40; ++c) p->cb_ylfbd_cell_width->add_item_u8(std::to_string(c));
  p->cb_ylfbd_cell_width->set_text_u8("20");
  p->cb_showzx = new check_box(QString::fromUtf8("显示折线图"), gb);
  p->cb_showzx->setObjectName("cb_showzx");
  row->addWidget(p->cb_showzx);
  p->b_ylfbd = new button(QString::fromUtf8("刷新"), gb);
  p->b_ylfbd->setObjectName("b_ylfbd");
  row->addWidget(p->b_ylfbd);
  row->addStretch(1);
  sheet->layout()->addWidget(gb);

  // First half of a refresh: fills stats from the chosen stretch. It has to run before build
  // whenever the stretch may have changed, because build only reads the result.
  auto compute = [&w, p](bool tell) {
    p->refused = false;  // a list that is no number refuses nothing
    // If the call leaves by an exception, this assignment never happens and the flag keeps the
    // false set above.
    p->refused = !compute_stretch_omissions(w, p->stats, p->cb_ylfbd_startfrom, p->cb_ylfbd_to, tab_ylfbd, tell);
  };
  // Second half of a refresh: turns the stored statistics and the present control values into a
  // table. With no issues, a refused stretch or too many columns, it empties the grid and returns
  // early, so no old table stays beside new settings.
  auto build = [&w, &ctx, p] {
    if (w.issues.empty()) {
      p->view->show_empty();
      return;
    }
    omission_distribution_options o;
    o.from_issue = to_int(p->cb_ylfbd_startfrom->text_u8());
    o.to_issue = to_int(p->cb_ylfbd_to->text_u8());
    o.range_low = w.range_low;
    o.range_high = w.range_high;
    o.order = p->cb_sortaccofq->item_index();
    o.zone_count = to_int(p->cb_fq->text_u8());
    const int cell_width = to_int(p->cb_ylfbd_cell_width->text_u8());
    if (p->refused) {
      p->view->show_empty();
      return;
    }
    omission_distribution d = build_omission_distribution(ctx, p->stats, o);
    if (d.too_wide) {
      w.get_dialogs().message(omission_distribution_too_wide_message());
      p->view->show_empty();
      return;
    }
    omission_paint_style& st = p->view->style();
    // The style keeps a pointer to the pictures in the context, not a copy, so the context must
    // outlive the view.
    st.pictures = &ctx.ball_pics;
    st.display_mode = w.display_mode;
    st.type_filter = p->cb_specshow->item_index();
    st.lead_colours = {rgb(0, 0, 255), rgb(255, 0, 0), rgb(223, 95, 245)};
    st.show_hit_lines = p->cb_showzx->checked();
    st.pick_slice = 0;
    // The table is moved into the view, which leaves d.table unusable; the code below therefore
    // reads it back through view->table().
    p->view->show(std::move(d.table), cell_width);
    string_grid* g = p->sg_ylfbd;
    // Sized by measuring a sample of eight two-digit numbers with a separator in the grid's own
    // font, plus 6 pixels, so the width follows the font.
    g->set_col_width(1, QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 |08")) + 6);
    const omission_table& table = p->view->table();
    // First column after the values: with first_value_col() 3 and value_count() 10 the values fill
    // columns 3 to 12, and columns 13 and 14 get width 0.
    const int hidden = table.first_value_col() + table.value_count();
    g->set_col_width(hidden, 0);
    g->set_col_width(hidden + 1, 0);
    // The last draw row is the current cell, so the table opens at its end.
    if (table.draw_rows() > 0) g->select_cell(table.first_value_col(), table.draw_rows());
    // Qt remembers a focus request made on a hidden widget, so asking while the tab is hidden
    // could move the focus later, when the grid appears.
    if (g->isVisible()) g->setFocus();
  };

  // The window's marked value follows every press on the pick row.
  p->sg_ylfbd->on_mouse_down = [&w, p, pressed = p->sg_ylfbd->on_mouse_down](mouse_button b, int x, int y) {
    // The handler that was on the grid when this closure was made runs first, so the pick is read
    // after the press has been handled. The view must be built before this point for its handler
    // to be the one captured.
    pressed(b, x, y);
    w.show_state.omission_table_pick = p->view->picks().single_value();
  };
  p->view->on_menu = [&w, p](int x, int y) { w.pm1->popup(p->sg_ylfbd->viewport()->mapToGlobal(QPoint(x, y))); };

  // Drops the old pick in the view and in show_state together, with -1 for no pick, then fills the
  // two bounds that compute and build read.
  w.tab_window_shown[tab_ylfbd] = [&w, p] {
    p->view->picks().clear();
    w.show_state.omission_table_pick = -1;
    fill_issue_lists(w, p->cb_ylfbd_startfrom, p->cb_ylfbd_to);
  };
  // The tab's state lives as long as the window's show step.
  w.tab_show[tab_ylfbd] = [t, compute, build] {
    compute(true);
    build();
  };
  w.tab_scroll[tab_ylfbd] = [p](int step) {
    // Only the sign of step counts, so each call moves one row. The top row stays between 1 and
    // row_count() - 1: with 5 rows, scrolling down goes from 3 to 4 and stops there.
    string_grid* g = p->sg_ylfbd;
    if (step > 0 && g->top_row() < g->row_count() - 1) g->set_top_row(g->top_row() + 1);
    else if (step < 0 && g->top_row() > 1) g->set_top_row(g->top_row() - 1);
  };
  // These four change how the table looks, not which draws it covers, so compute runs with tell
  // off.
  for (combo_box* c : {p->cb_specshow, p->cb_sortaccofq, p->cb_fq, p->cb_ylfbd_cell_width})
    c->on_change = [compute, build] {
      compute(false);
      build();
    };
  // A pick or a committed issue is the user's choice: a reversed stretch of
  // two draws says so in a box.
  for (combo_box* c : {p->cb_ylfbd_startfrom, p->cb_ylfbd_to})
    c->on_change = [compute, build] {
      compute(true);
      build();
    };
  p->cb_showzx->on_click = [compute, build] {
    compute(true);
    build();
  };
  // Builds from the statistics and the refused flag that the last compute left; the stretch is not
  // counted again.
  p->b_ylfbd->on_click = build;
}

}  // namespace tesmira
