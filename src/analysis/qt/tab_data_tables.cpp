// 常规数据表: three tables of every draw (the forecast row included) on the
// inner tabs 数据表1 .. 数据表3 of pc_sjb; showing a table builds it, 刷新
// rebuilds the one shown. The grids ask the tables for the cells they show.

#include <array>
#include <memory>

#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analysis/data_tables.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/controls.h"
#include "platform/qt/guarded.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

namespace {

// Shows three tables in grids that hold no text of their own. One object keeps the grids and, for
// each, the table last built; build() replaces that table and reshapes its grid, after which the
// grid's text and paint handlers read cells straight from it. The table must therefore stay in its
// slot as long as the grid can paint. Before the first build a grid paints only backgrounds.
constexpr color header_colour = rgb(255, 203, 179);
constexpr color issue_colour = rgb(172, 253, 186);
constexpr color special_text_colour = rgb(223, 95, 245);

using builder = data_table (*)(app_context&);

// A child of the sheet, so Qt deletes it together with the sheet; the handlers below hold its
// plain pointer.
struct data_tables_tab : QObject {
  explicit data_tables_tab(Tf_fxd& page) : QObject(page.sheets[fxd_cgd]), w(page) {
    QWidget* sheet = page.sheets[fxd_cgd];
    pc_sjb = new QTabWidget(sheet);
    pc_sjb->setObjectName("pc_sjb");
    const char* sheet_names[] = {"ts_sjb1", "ts_sjb2", "ts_sjb3"};
    const char* captions[] = {"数据表1", "数据表2", "数据表3"};
    const char* grid_names[] = {"sg_cgsjb", "sg_cgsjb2", "sg_cgsjb3"};
    for (int i = 0; i < 3; ++i) {
      auto* ts = new QWidget;
      ts->setObjectName(sheet_names[i]);
      auto* lay = new QVBoxLayout(ts);
      lay->setContentsMargins(4, 4, 4, 4);
      string_grid* g = new string_grid(ts);
      g->setObjectName(grid_names[i]);
      g->set_default_row_height(20);
      g->default_drawing = false;
      lay->addWidget(g);
      grids[static_cast<std::size_t>(i)] = g;
      pc_sjb->addTab(ts, QString::fromUtf8(captions[i]));
      // A copy per pass, captured by value, ties each grid's handlers to their own slot in tables.
      const std::size_t k = static_cast<std::size_t>(i);
      g->text_source = [this, k](int c, int r) { return tables[k] ? tables[k]->cell(c, r) : std::string(); };
      g->on_draw_cell = [this, k](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
        paint(k, c, r, cell, cv);
      };
    }
    sheet->layout()->addWidget(pc_sjb);
    static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(pc_sjb, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    refresh = new button(QString::fromUtf8("刷新"), sheet);
    refresh->setObjectName("Button1");
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    static_cast<QBoxLayout*>(sheet->layout())->addLayout(buttons);
    // Set before currentChanged is connected, so that assembling the tabs builds no table.
    pc_sjb->setCurrentIndex(0);

    refresh->on_click = [this] { build(pc_sjb->currentIndex()); };
    connect(pc_sjb, &QTabWidget::currentChanged, this,
            guarded(page.get_dialogs(), [this](int i) { build(i); }));
  }

  void build(int i) {
    static constexpr std::array<builder, 3> builders = {build_data_table1, build_data_table2, build_data_table3};
    // QTabWidget reports -1 when it has no current tab.
    if (i < 0 || i >= 3) return;
    const std::size_t k = static_cast<std::size_t>(i);
    // Built before anything is changed: if the builder throws, the old table and its grid stay as
    // they were.
    auto t = std::make_shared<data_table>(builders[k](w.context()));
    string_grid* g = grids[k];
    tables[k] = t;
    g->clear_cells();
    g->set_col_count(std::max(t->cols, 2));
    g->set_row_count(std::max(t->rows(), 2));
    g->set_fixed_rows(1);
    // Leaves at least one column to scroll. With 10 columns and 2 fixed it gives 2; with 2 columns
    // and 3 fixed it gives min(3, 1) = 1.
    g->set_fixed_cols(std::min(t->fixed_cols, std::max(t->cols - 1, 1)));
    const QFontMetrics fm(g->font());
    for (int c = 0; c < t->cols; ++c) {
      const std::string& sample = t->width_texts[static_cast<std::size_t>(c)];
      // A sample text 40 pixels wide in the grid's font gives a column of 48; a column with no
      // sample takes the default width.
      g->set_col_width(c, sample.empty() ? g->default_col_width()
                                         : fm.horizontalAdvance(QString::fromUtf8(sample.c_str())) + 8);
    }
    // The last row is the current cell, so the table opens at its end.
    g->select_cell(g->fixed_cols(), g->row_count() - 1);
    g->viewport()->update();
    // A grid that is not on screen must not pull the focus away from the control in use.
    if (g->isVisible()) g->setFocus();
  }

  // Row 0 is tested before column 0, so the corner cell takes the header colour. Number colours
  // reach only the cells outside both.
  void paint(std::size_t k, int c, int r, const tesmira::rect& cell, canvas& cv) {
    const data_table* t = tables[k].get();
    color back = colors::white, text = colors::black;
    if (r == 0) {
      back = header_colour;
    } else if (c == 0) {
      back = issue_colour;
      text = colors::blue;
    } else if (t && t->coloured && c < t->cols) {
      // The test of c above keeps this index in range, since the grid has two columns even when
      // the table has fewer.
      const auto kind = t->kinds[static_cast<std::size_t>(c)];
      if (kind == data_table::column_kind::main_number) text = colors::red;
      else if (kind == data_table::column_kind::special_number) text = special_text_colour;
    }
    cv.set_brush(brush{back, brush_style::solid});
    cv.fill_rect(cell);
    if (!t) return;
    cv.set_font_color(text);
    // The solid brush has done its work; a clear one keeps the text from painting its own
    // background over the fill.
    cv.set_brush_style(brush_style::clear);
    draw_cell_text(cv, cell, t->cell(c, r));
  }

  Tf_fxd& w;
  QTabWidget* pc_sjb;
  std::array<string_grid*, 3> grids{};
  std::array<std::shared_ptr<data_table>, 3> tables;
  button* refresh;
};

}  // namespace

void build_data_tables_tab(Tf_fxd& w) {
  auto* t = new data_tables_tab(w);
  // Showing 常规数据表 shows its inner tab, which builds that table.
  w.tab_show[fxd_cgd] = [t] { t->build(t->pc_sjb->currentIndex()); };
}

}  // namespace tesmira
