// 综合形态: every draw with a code per ball and per gap, by the chosen rule;
// the grid asks the table for the cells it shows, so a long history fills at
// once.

#include <array>
#include <memory>

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "core/app_context.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"
#include "stats/shape_codes.h"

namespace tesmira {

namespace {

constexpr color header_colour = rgb(255, 203, 179);

// Each click on a rule or check box runs fill_shape_grid, which gathers the choices through
// options(), replaces table and then fits the grid to it. The text and paint callbacks read that
// same table, so the grid's counts must be taken from the table just built. Nothing here is saved
// between shows except the state of the controls themselves.
struct shape_codes_tab : QObject {
  Tf_moredb& w;
  string_grid* sg_zhxt = nullptr;
  QGroupBox* gb_zhxt = nullptr;
  // The index is the link between three lists: designs in build() creates the buttons in this
  // order, by_button in options() translates them in the same order, and index 7 is the rule that
  // uses the divisor box. A rule inserted in one list must go to the same place in the others.
  std::array<radio_button*, 8> rules{};
  combo_box* cb_zhxt_cnys = nullptr;
  check_box* cb_zhxt_whfx = nullptr;
  check_box* cb_zhxt_hide = nullptr;
  shape_code_table table;

  explicit shape_codes_tab(Tf_moredb& page) : QObject(&page), w(page) {}

  void build() {
    QWidget* sheet = w.sheets[moredb_zhxt];
    sg_zhxt = new string_grid(sheet);
    sg_zhxt->setObjectName("sg_zhxt");
    sg_zhxt->set_default_row_height(24);
    sg_zhxt->default_drawing = false;
    sheet->layout()->addWidget(sg_zhxt);
    // QLayout::addWidget takes no stretch, so it is set afterwards. The cast holds because the
    // page's constructor gives each sheet a QVBoxLayout; another kind of layout there would break
    // it here and at the centred row below.
    static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(sg_zhxt, 1);

    gb_zhxt = new QGroupBox(sheet);
    gb_zhxt->setObjectName("gb_zhxt");
    auto* row = new QHBoxLayout(gb_zhxt);
    struct rule_design {
      const char* name;
      const char* caption;
    };
    static constexpr std::array<rule_design, 8> designs = {{{"rb_zhxt_dx", "大小"},
                                                           {"rb_zhxt_dzx", "大中小"},
                                                           {"rb_zhxt_jo", "奇偶"},
                                                           {"rb_zhxt_zh", "质合"},
                                                           {"rb_zhxt_c3ys", "除三余数"},
                                                           {"rb_zhxt_c4ys", "除四余数"},
                                                           {"rb_zhxt_c5ys", "除五余数"},
                                                           {"rb_zhxt_cnys", "除"}}};
    for (std::size_t i = 0; i < designs.size(); ++i) {
      auto* r = new radio_button(QString::fromUtf8(designs[i].caption), gb_zhxt);
      r->setObjectName(designs[i].name);
      row->addWidget(r);
      rules[i] = r;
    }
    cb_zhxt_cnys = new combo_box(gb_zhxt, false);
    cb_zhxt_cnys->setObjectName("cb_zhxt_cnys");
    // The position in this list carries the divisor: options() computes 6 + index and never parses
    // the text, so the items must stay consecutive and start at 6.
    for (int n = 6; n <= 10; ++n) cb_zhxt_cnys->add_item_u8(std::to_string(n));
    cb_zhxt_cnys->set_item_index(0);
    row->addWidget(cb_zhxt_cnys);
    row->addWidget(new QLabel(QString::fromUtf8("余数"), gb_zhxt));
    row->addSpacing(20);
    cb_zhxt_whfx = new check_box(QString::fromUtf8("尾号分析"), gb_zhxt);
    cb_zhxt_whfx->setObjectName("cb_zhxt_whfx");
    cb_zhxt_whfx->setChecked(true);
    row->addWidget(cb_zhxt_whfx);
    cb_zhxt_hide = new check_box(QString::fromUtf8("隐掉间隔数"), gb_zhxt);
    cb_zhxt_hide->setObjectName("cb_zhxt_hide");
    row->addWidget(cb_zhxt_hide);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(gb_zhxt);
    centre->addStretch(1);
    static_cast<QBoxLayout*>(sheet->layout())->addLayout(centre);
    // One rule is checked from the start, before the handlers are attached, so options() finds a
    // rule at the first show and the set-up itself builds no table.
    rules[0]->setChecked(true);

    for (radio_button* r : rules) r->on_click = [this] { fill_shape_grid(); };
    cb_zhxt_whfx->on_click = [this] { fill_shape_grid(); };
    cb_zhxt_hide->on_click = [this] { fill_shape_grid(); };
    // The divisor changes the codes under the last rule alone; under another rule the new choice
    // waits in the box until the next fill reads it.
    cb_zhxt_cnys->on_change = [this] {
      if (rules[7]->checked()) fill_shape_grid();
    };
    sg_zhxt->text_source = [this](int c, int r) { return table.cell(c, r); };
    sg_zhxt->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
      sg_zhxtDrawCell(c, r, cell, cv);
    };
    // The table is rebuilt at each show of the tab, which is also how it takes in draws that
    // changed while another tab or page was in front.
    w.tab_show[moredb_zhxt] = [this] { fill_shape_grid(); };
  }

  shape_code_options options() const {
    static constexpr std::array<shape_code_rule, 8> by_button = {
        shape_code_rule::dx, shape_code_rule::dzx, shape_code_rule::jo, shape_code_rule::zh,
        shape_code_rule::c3, shape_code_rule::c4,  shape_code_rule::c5, shape_code_rule::cn};
    shape_code_options o;
    for (std::size_t i = 0; i < rules.size(); ++i)
      if (rules[i]->checked()) o.rule = by_button[i];
    // Index 2 gives divisor 8; with nothing selected the index is negative and max turns it into
    // 0, so the divisor is 6. It is filled in whichever rule is checked.
    o.divisor = 6 + std::max(cb_zhxt_cnys->item_index(), 0);
    o.tail = cb_zhxt_whfx->checked();
    o.hide_gaps = cb_zhxt_hide->checked();
    return o;
  }

  void fill_shape_grid() {
    const shape_code_options o = options();
    table = build_shape_code_table(w.context(), o);
    string_grid* g = sg_zhxt;
    g->clear_cells();
    g->set_col_count(table.cols);
    // One header row plus a row per draw. Without draws table.rows + 1 is 1, and max raises it to
    // 2, so a row remains below the single fixed one.
    g->set_row_count(std::max(table.rows + 1, 2));
    g->set_fixed_rows(1);
    g->set_fixed_cols(1);
    const QFontMetrics fm(g->font());
    const auto width = [&fm](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)) + 4; };
    const int numbers_width = width(" 00 00 00 00 00 00 00 00 ");
    const int code_width = width(" 红号间1尾 ");
    g->set_col_width(0, g->default_col_width());
    // The general width goes to all code columns first; the two lines after it then overwrite the
    // numbers column and the gap column, so their order matters. A width of 0 hides the gap column
    // without shifting the column numbers that table.cell and table.code use.
    for (int c = 1; c < table.cols; ++c) g->set_col_width(c, code_width);
    g->set_col_width(1, numbers_width);
    g->set_col_width(table.gap_text_col, o.hide_gaps ? 0 : numbers_width);
    // Row 0 is the header, so table.rows is the index of the last draw's row; the filler row of an
    // empty history is not selected.
    if (table.rows > 0) g->select_cell(1, table.rows);
    g->viewport()->update();
    if (g->isVisible()) g->setFocus();
  }

  // The tests go from the outside in: the header row first, then column 0, and table.code is asked
  // for the remaining cells alone. A negative code means a cell without one and leaves it white.
  // Other codes index code_colors() without a range check, so they must lie in 0 .. 9.
  void sg_zhxtDrawCell(int c, int r, const tesmira::rect& cell, canvas& cv) {
    color back = colors::white, text = colors::black;
    if (r == 0) {
      back = header_colour;
    } else if (c == 0) {
      text = colors::blue;
    } else if (const int code = table.code(c, r); code >= 0) {
      back = w.code_colors()[static_cast<std::size_t>(code)];
    }
    cv.set_brush(brush{back, brush_style::solid});
    cv.fill_rect(cell);
    cv.set_font_color(text);
    cv.set_brush_style(brush_style::clear);
    draw_cell_text(cv, cell, table.cell(c, r));
  }
};

}  // namespace

// To be called once the page has filled its sheets array, since build() adds to the sheet and to
// that sheet's layout.
void build_shape_codes_tab(Tf_moredb& w) {
  // Owned by the page (a child object): the grid's callbacks hold it.
  auto* tab = new shape_codes_tab(w);
  tab->build();
}

}  // namespace tesmira
