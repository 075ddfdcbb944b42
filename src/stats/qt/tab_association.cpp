// 关联分析: the draws that fit the chosen numbers, issue tail and formulas,
// each beside the draw that followed it; a double click hands a column to
// 指标剖析 over rows of its own, and 导出下期系列开奖数据 writes the next draws.

#include <array>
#include <filesystem>

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/app_context.h"
#include "core/hand_over.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "platform/conversion.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "platform/text_file.h"
#include "shell/draw_text_file.h"
#include "stats/association.h"
#include "stats/qt/moredb_links.h"
#include "stats/qt/moredb_tabs.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

namespace {

// Cell backgrounds for sg_glfxDrawCell: one for the header row, one for the two issue columns, and
// two that alternate across the remaining columns.
constexpr color header_colour = rgb(255, 203, 179);
constexpr color issue_colour = rgb(210, 250, 186);
constexpr color odd_colour = rgb(138, 237, 156);
constexpr color even_colour = rgb(162, 222, 223);

// One row of formula condition. The numbers used in the search sit in value_sets under the same
// index; the text in values only tells whether such a set applies.
struct indicator_controls {
  check_box* enabled = nullptr;   // cb_glfx_zb<k>
  edit* formula = nullptr;        // e_glfx_zb<k>_choice
  button* choose = nullptr;       // b_glfx_zb<k>_choice
  edit* values = nullptr;         // e_glfx_zb<k>_qz
  button* pick = nullptr;         // b_glfx_zb<k>_qz
};

// Builds and runs the tab. A change of ball, position or tail refills the grid at once, while the
// three formula conditions wait for b_glfx_ok to copy their ticks into in_force.
// fill_association_grid turns the controls into conditions and the conditions into table.
// Painting, the double click and the export all read table, so they work on the result on screen.
struct association_tab : QObject {
  Tf_moredb& w;
  string_grid* sg_glfx = nullptr;
  std::array<combo_box*, 7> balls{};
  check_box* cb_glfx_bdw = nullptr;
  combo_box* cb_glfx_qhw = nullptr;
  std::array<indicator_controls, 3> ind{};
  button* b_glfx_ok = nullptr;
  QLabel* l_glfx = nullptr;
  button* b_glfx_next_dc = nullptr;
  // The page's indicator_value_sets and indicator_enabled.
  std::array<std::vector<std::int32_t>, 3> value_sets;
  // The ticks as they stood at the last press of b_glfx_ok. Ticking a box alone therefore adds no
  // condition, even when a ball change refills the grid.
  std::array<bool, 3> in_force{};
  association_table table;

  explicit association_tab(Tf_moredb& page) : QObject(&page), w(page) {}

  void build() {
    QWidget* sheet = w.sheets[moredb_glfx];
    sg_glfx = new string_grid(sheet);
    sg_glfx->setObjectName("sg_glfx");
    // The cells are painted by sg_glfxDrawCell, through the on_draw_cell handler set further down.
    sg_glfx->default_drawing = false;
    sheet->layout()->addWidget(sg_glfx);
    // The cast is unchecked, so the sheet must come with a QBoxLayout. The stretch gives the grid
    // the room the option row leaves.
    static_cast<QBoxLayout*>(sheet->layout())->setStretchFactor(sg_glfx, 1);

    auto* options = new QHBoxLayout;
    auto* conditions = new QGroupBox(QString::fromUtf8("本期系列的关联条件"), sheet);
    auto* cg = new QGridLayout(conditions);
    auto* ball_row = new QHBoxLayout;
    for (int k = 0; k < 7; ++k) {
      auto* c = new combo_box(conditions, false);
      c->setObjectName(QString("cb_glfx_%1").arg(k + 1));
      c->add_item_u8("all");
      // Item 0 is "all", which puts number v at index v + 1; conditions() relies on that shift.
      for (int v = 0; v <= 49; ++v) c->add_item_u8(num_two_digits(v));
      c->set_item_index(0);
      ball_row->addWidget(c);
      balls[static_cast<std::size_t>(k)] = c;
    }
    cb_glfx_bdw = new check_box(QString::fromUtf8("红球不对位"), conditions);
    cb_glfx_bdw->setObjectName("cb_glfx_bdw");
    ball_row->addWidget(cb_glfx_bdw);
    ball_row->addWidget(new QLabel(QString::fromUtf8("期号尾"), conditions));
    cb_glfx_qhw = new combo_box(conditions, false);
    cb_glfx_qhw->setObjectName("cb_glfx_qhw");
    cb_glfx_qhw->add_item_u8("all");
    for (int d = 0; d <= 9; ++d) cb_glfx_qhw->add_item_u8(std::to_string(d));
    cb_glfx_qhw->set_item_index(0);
    ball_row->addWidget(cb_glfx_qhw);
    ball_row->addStretch(1);
    cg->addLayout(ball_row, 0, 0, 1, 5);
    static constexpr std::array<const char*, 3> captions = {"指标一", "指标二", "指标三"};
    for (int k = 0; k < 3; ++k) {
      indicator_controls& c = ind[static_cast<std::size_t>(k)];
      const QString n = QString::number(k + 1);
      c.enabled = new check_box(QString::fromUtf8(captions[static_cast<std::size_t>(k)]), conditions);
      c.enabled->setObjectName("cb_glfx_zb" + n);
      c.formula = new edit(conditions);
      c.formula->setObjectName("e_glfx_zb" + n + "_choice");
      c.choose = new button(QString::fromUtf8("选择"), conditions);
      c.choose->setObjectName("b_glfx_zb" + n + "_choice");
      c.values = new edit(conditions);
      c.values->setObjectName("e_glfx_zb" + n + "_qz");
      // The text is written by b_glfx_zb_qzClick together with value_sets; typing here would let
      // the two drift apart.
      c.values->setReadOnly(true);
      c.pick = new button(QString::fromUtf8("取值"), conditions);
      c.pick->setObjectName("b_glfx_zb" + n + "_qz");
      cg->addWidget(c.enabled, k + 1, 0);
      cg->addWidget(c.formula, k + 1, 1);
      cg->addWidget(c.choose, k + 1, 2);
      cg->addWidget(c.values, k + 1, 3);
      cg->addWidget(c.pick, k + 1, 4);
      // Only 指标一 can be ticked at start; the edits and buttons wait for it.
      c.enabled->setEnabled(k == 0);
      for (QWidget* x : std::initializer_list<QWidget*>{c.formula, c.choose, c.values, c.pick}) x->setEnabled(false);
    }
    b_glfx_ok = new button(QString::fromUtf8("确定"), conditions);
    b_glfx_ok->setObjectName("b_glfx_ok");
    cg->addWidget(b_glfx_ok, 4, 4);
    options->addWidget(conditions);

    auto* next = new QGroupBox(QString::fromUtf8("下期系列的操作"), sheet);
    auto* nl = new QVBoxLayout(next);
    auto* hint = new QLabel(QString::fromUtf8("双击图表的某一列，进入详细分析"), next);
    hint->setStyleSheet("color: red");
    nl->addWidget(hint);
    l_glfx = new QLabel(next);
    l_glfx->setObjectName("l_glfx");
    nl->addWidget(l_glfx);
    b_glfx_next_dc = new button(QString::fromUtf8("导出下期系列开奖数据"), next);
    b_glfx_next_dc->setObjectName("b_glfx_next_dc");
    nl->addWidget(b_glfx_next_dc);
    nl->addStretch(1);
    options->addWidget(next);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addLayout(options);
    centre->addStretch(1);
    static_cast<QBoxLayout*>(sheet->layout())->addLayout(centre);

    // The handlers go on last, after the boxes have their first selection, so no fill can start
    // while the controls are still being made.
    for (combo_box* c : balls) c->on_change = [this] { fill_association_grid(); };
    cb_glfx_qhw->on_change = [this] { fill_association_grid(); };
    cb_glfx_bdw->on_click = [this] { fill_association_grid(); };
    for (int k = 0; k < 3; ++k) {
      indicator_controls& c = ind[static_cast<std::size_t>(k)];
      c.enabled->on_click = [this, k] { cb_glfx_zbClick(k); };
      c.choose->on_click = [this, k] { b_glfx_zb_choiceClick(k); };
      c.pick->on_click = [this, k] { b_glfx_zb_qzClick(k); };
    }
    b_glfx_ok->on_click = [this] {
      // All three ticks are copied before the fill, because conditions() reads in_force and not
      // the boxes.
      for (std::size_t k = 0; k < 3; ++k) in_force[k] = ind[k].enabled->checked();
      fill_association_grid();
    };
    b_glfx_next_dc->on_click = [this] { b_glfx_next_dcClick(); };
    sg_glfx->text_source = [this](int c, int r) { return table.cell(c, r); };
    sg_glfx->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
      sg_glfxDrawCell(c, r, cell, cv);
    };
    sg_glfx->on_dbl_click = [this] { sg_glfxDblClick(); };
    w.tab_show[moredb_glfx] = [this] { fill_association_grid(); };
  }

  // The chain: a condition can be ticked only while the one before is.
  void cb_glfx_zbClick(int k) {
    indicator_controls& c = ind[static_cast<std::size_t>(k)];
    const bool on = c.enabled->checked();
    // The values field is left out and stays disabled, since its text comes from the value
    // chooser.
    for (QWidget* x : std::initializer_list<QWidget*>{c.formula, c.choose, c.pick}) x->setEnabled(on);
    if (k == 2) return;
    check_box* after = ind[static_cast<std::size_t>(k + 1)].enabled;
    if (on) {
      after->setEnabled(true);
      return;
    }
    after->set_checked(false);
    after->setEnabled(false);
    // The box was unticked just above, so this call sees it off and carries the change down the
    // chain. With all three ticked, clearing the first unticks and disables the second, then the
    // third, where k == 2 ends the run.
    cb_glfx_zbClick(k + 1);
  }

  void b_glfx_zb_choiceClick(int k) {
    moredb_links& links = moredb_links_of(w);
    if (!links.choose_indicator) return;
    // A cancel keeps the formula already in the field. A new one reaches the grid at the next
    // fill, provided its condition is in force.
    if (const std::optional<std::string> chosen = links.choose_indicator())
      ind[static_cast<std::size_t>(k)].formula->set_text_u8(*chosen);
  }

  void b_glfx_zb_qzClick(int k) {
    moredb_links& links = moredb_links_of(w);
    if (!links.pick_values) return;
    w.context().draw_store.last();
    const std::string formula = trimmed(ind[static_cast<std::size_t>(k)].formula->text_u8());
    // The shell gets the formula before the chooser opens, with the indicator code emptied so that
    // no earlier code stands beside it. Both stay that way when the user cancels.
    w.shell().analysed_indicator_code.clear();
    w.shell().analysed_formula = formula;
    const std::optional<std::vector<std::int32_t>> chosen = links.pick_values(formula);
    // A cancel keeps the earlier set and its text. Accepting with nothing checked is different: it
    // empties the text, and conditions() then marks the formula as unrestricted.
    if (!chosen) return;
    value_sets[static_cast<std::size_t>(k)] = *chosen;
    std::string text;
    for (std::int32_t v : *chosen) text += std::to_string(v) + "  ";
    ind[static_cast<std::size_t>(k)].values->set_text_u8(text);
  }

  association_conditions conditions() const {
    association_conditions c;
    for (std::size_t k = 0; k < 7; ++k) {
      const int i = balls[k]->item_index();
      // Index 0 ("all") and a missing selection both become -1, no condition. Otherwise the shift
      // of the list is undone: item 1, "00", gives 0 and item 18 gives 17.
      c.balls[k] = i <= 0 ? -1 : i - 1;
    }
    c.any_position = cb_glfx_bdw->checked();
    c.issue_tail = cb_glfx_qhw->item_index() <= 0 ? -1 : cb_glfx_qhw->item_index() - 1;
    // The loop stops at the first condition not in force instead of skipping it. The chain of
    // ticks makes those in force a leading run, so an entry's place in c.indicators equals k.
    for (std::size_t k = 0; k < 3 && in_force[k]; ++k) {
      association_indicator a;
      // Formula and values are read as they are now; only the tick is remembered from b_glfx_ok. A
      // ball change therefore also takes up a formula edited since.
      a.formula = trimmed(ind[k].formula->text_u8());
      a.restricted = !trimmed(ind[k].values->text_u8()).empty();
      a.values = value_sets[k];
      c.indicators.push_back(std::move(a));
    }
    return c;
  }

  void fill_association_grid() {
    // The table is replaced before the grid is resized, because the text source and the painter
    // look cells up in it by column and row.
    table = build_association_table(w.context(), conditions());
    string_grid* g = sg_glfx;
    g->clear_cells();
    g->set_col_count(table.cols());
    // One header row and at least one body row: a search without a match gives 2 rows, not 1, so
    // the fixed row is never the whole grid.
    g->set_row_count(std::max(table.rows + 1, 2));
    g->set_fixed_cols(0);
    g->set_fixed_rows(1);
    const QFontMetrics fm(g->font());
    const int issue_width = fm.horizontalAdvance(QString::fromUtf8("  2008001  ")) + 4;
    const int other_width = fm.horizontalAdvance(QString::fromUtf8(" 红号一 ")) + 4;
    for (int c = 0; c < table.cols(); ++c)
      g->set_col_width(c, c == 0 || c == table.half ? issue_width : other_width);
    l_glfx->setText(QString::fromStdString(table.count_label()));
    if (table.rows > 0) {
      // Row 0 is the header, so table.rows is the index of the last data row. The grid takes the
      // focus only while it is visible.
      g->select_cell(1, table.rows);
      if (g->isVisible()) g->setFocus();
    }
    g->viewport()->update();
  }

  void sg_glfxDrawCell(int c, int r, const tesmira::rect& cell, canvas& cv) {
    color back = header_colour, text = colors::black;
    if (r > 0) {
      if (c == 0 || c == table.half) {
        back = issue_colour;
        text = colors::red;
      } else {
        // Places are counted afresh in the right half, so matching columns of both halves share a
        // colour: with half = 9, columns 1 and 10 both have place 1.
        const int place = c < table.half ? c : c - table.half;
        back = place % 2 == 1 ? odd_colour : even_colour;
      }
    }
    cv.set_brush(brush{back, brush_style::solid});
    cv.fill_rect(cell);
    cv.set_font_color(text);
    // The background is already filled; a clear brush leaves it showing behind the text.
    cv.set_brush_style(brush_style::clear);
    draw_cell_text(cv, cell, table.cell(c, r));
  }

  void sg_glfxDblClick() {
    const int c = sg_glfx->col();
    const std::optional<scratch_rows> rows = association_column_rows(table, c);
    if (!rows) return;
    moredb_links& links = moredb_links_of(w);
    if (!links.analyse_scratch_rows) return;
    // Each row's value can only widen the starting bounds: after 3, 9 and 5, low is at most 3 and
    // high at least 9. default_range then derives the range handed over from these bounds and the
    // main count.
    series_bounds b;
    for (const scratch_row& row : *rows) {
      b.low = std::min(b.low, row.value);
      b.high = std::max(b.high, row.value);
    }
    std::int32_t low = 0, high = 0;
    default_range(b, w.context().kind.main_count, low, high);
    links.analyse_scratch_rows(*rows, table.cell(c, 0), low, high);
  }

  void b_glfx_next_dcClick() {
    file_dialog_options o;
    o.filter = "文本文件(*.txt)|*.txt";
    o.title = "导出到文本文件";
    o.initial_dir = std::filesystem::current_path().string();
    o.extension = ".txt";
    const std::optional<std::string> chosen = w.get_dialogs().save_file(o);
    // A cancel here writes nothing, while the question that follows only decides with_special. The
    // lines come from the table as last filled, without a new search.
    if (!chosen) return;
    const bool with_special = w.get_dialogs().ask_yes_no(association_export_question, "确认");
    write_gbk_lines(*chosen, association_export_lines(table, with_special));
  }
};

}  // namespace

void build_association_tab(Tf_moredb& w) {
  // Owned by the page (a child object): its controls' handlers hold it.
  auto* tab = new association_tab(w);
  // Nothing is searched yet: the first fill comes when the tab_show hook set in build() runs or a
  // control changes.
  tab->build();
}

}  // namespace tesmira
