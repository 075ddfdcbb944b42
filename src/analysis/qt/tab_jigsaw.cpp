/*
 * Shows the current jigsaw as a grid and lets the user edit, create, load and make it the default.
 * The lines and their file name live on the page, while the tab keeps the last built table, from
 * which the grid fetches its texts while painting. Showing the tab, a changed box and the handlers
 * that alter the lines lead to fill_jigsaw(), which rebuilds the table and resizes the grid. The
 * issue boxes must be filled before it runs, and the editor dialog must be plugged in before
 * run_editor() is called.
 */
#include "analysis/qt/tab_jigsaw.h"

#include <system_error>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/jigsaw.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/issue_lists.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "analysis/shape_trend.h"
#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/qt/named.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

constexpr const char* jigsaw_filter = "指标组合格式文件(*.zbz)|*.zbz";

}  // namespace

// The sheet is the Qt parent and frees the tab with itself; the page is held by reference and must
// outlive it. The sheet's layout has to be a QVBoxLayout, as the cast is unchecked.
jigsaw_tab::jigsaw_tab(Tf_fxd& w, QWidget* sheet) : QObject(sheet), w_(w) {
  setObjectName("jigsaw_tab");
  auto* layout = static_cast<QVBoxLayout*>(sheet->layout());
  sg_zbzhdb = named(new string_grid(sheet), "sg_zbzhdb");
  sg_zbzhdb->set_col_count(2);
  sg_zbzhdb->set_row_count(2);
  sg_zbzhdb->set_fixed_rows(1);
  sg_zbzhdb->set_fixed_cols(2);
  // With the grid's own drawing off, draw_cell() has to paint the background as well as the text.
  sg_zbzhdb->default_drawing = false;
  layout->addWidget(sg_zbzhdb, 1);

  gb_zbzhdb = named(new QGroupBox(sheet), "gb_zbzhdb");
  auto* row = new QHBoxLayout(gb_zbzhdb);
  row->addWidget(new QLabel(QString::fromUtf8("单元格宽度"), gb_zbzhdb));
  cb_zbzhdb_cellwidth = named(new combo_box(gb_zbzhdb), "cb_zbzhdb_cellwidth");
  for (const std::string& s : jigsaw_cell_widths()) cb_zbzhdb_cellwidth->addItem(QString::fromStdString(s));
  cb_zbzhdb_cellwidth->set_text_u8("100");
  row->addWidget(cb_zbzhdb_cellwidth);
  cb_zbzh_from = named(new combo_box(gb_zbzhdb), "cb_zbzh_from");
  cb_zbzh_to = named(new combo_box(gb_zbzhdb), "cb_zbzh_to");
  for (combo_box* c : {cb_zbzh_from, cb_zbzh_to}) c->setMinimumContentsLength(8);
  row->addWidget(cb_zbzh_from);
  row->addWidget(new QLabel(QString::fromUtf8("<=分析区域<="), gb_zbzhdb));
  row->addWidget(cb_zbzh_to);
  // Pairs the address of a member pointer with its object name and caption, so one loop creates
  // the buttons, stores them and places them from left to right.
  struct design {
    button** b;
    const char* name;
    const char* caption;
  };
  for (const design& d : {design{&b_zbzhdb_refresh, "b_zbzhdb_refresh", "刷新"},
                          design{&b_zbzhdb_set, "b_zbzhdb_set", "修改"}, design{&b_saveas, "b_saveas", "创建"},
                          design{&b_load, "b_load", "载入"}, design{&b_mr, "b_mr", "将当前组合设为默认"}}) {
    *d.b = named(new button(QString::fromUtf8(d.caption), gb_zbzhdb), d.name);
    row->addWidget(*d.b);
  }
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(gb_zbzhdb);
  centred->addStretch(1);
  layout->addLayout(centred);

  // Both indexes are checked because the grid can be larger than the table: with no rows in the
  // table the grid still has row 1, where r - 1 = 0 is not below 0 and the text is empty.
  sg_zbzhdb->text_source = [this](int c, int r) -> std::string {
    const jigsaw_table& t = table;
    if (r == 0) return c < static_cast<int>(t.header.size()) ? t.header[static_cast<std::size_t>(c)] : std::string();
    if (r - 1 >= static_cast<int>(t.rows.size())) return {};
    const auto& cells = t.rows[static_cast<std::size_t>(r - 1)];
    return c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : std::string();
  };
  sg_zbzhdb->on_draw_cell = [this](int c, int r, const rect& cell, const grid_draw_state&, canvas& cv) {
    draw_cell(c, r, cell, cv);
  };

  b_zbzhdb_refresh->on_click = [this] { fill_jigsaw(); };
  b_zbzhdb_set->on_click = [this] { b_zbzhdb_setClick(); };
  b_saveas->on_click = [this] { b_saveasClick(); };
  b_load->on_click = [this] { b_loadClick(); };
  b_mr->on_click = [this] { b_mrClick(); };
  for (combo_box* c : {cb_zbzhdb_cellwidth, cb_zbzh_from, cb_zbzh_to})
    c->on_change = [this, c] {
      // A box that acts on every change waits while a number is being typed.
      if (incomplete_integer(c->text_u8())) return;
      fill_jigsaw();
    };
}

// The header test comes first, so the two top left cells get the header colour and not that of
// their column.
void jigsaw_tab::draw_cell(int c, int r, const rect& cell, canvas& cv) {
  color back = colors::white, ink = colors::black;
  if (r == 0) {
    back = rgb(255, 203, 179);
  } else if (c == 0) {
    back = rgb(172, 253, 186);
    ink = colors::blue;
  } else if (c == 1) {
    ink = colors::red;
  }
  cv.set_brush_color(back);
  cv.fill_rect(cell);
  const std::string text = sg_zbzhdb->text(c, r);
  if (text.empty()) return;
  cv.set_font_color(ink);
  const std::int32_t width = cv.text_width(text);
  // The clear brush keeps the text from painting its own background over the filled cell.
  cv.set_brush_style(brush_style::clear);
  // Centres the text: a cell 100 wide and a text of 40 start it 30 in. A text wider than the cell
  // gets a negative offset and starts left of it.
  cv.text_out(cell.left + (cell.right - cell.left - width) / 2, cell.top + 4, text);
}

void jigsaw_tab::ts_zbzhdbShow() {
  fill_issue_lists(w_.context(), cb_zbzh_from, cb_zbzh_to);
  fill_jigsaw();
}

// The table is built in a local and moved in at the end, so a cell width that is no number throws
// before the shown table or the grid changes.
void jigsaw_tab::fill_jigsaw() {
  app_context& ctx = w_.context();
  const std::int32_t cell_width = to_int(cb_zbzhdb_cellwidth->text_u8(), "单元格宽度");
  jigsaw_table t;
  if (cb_zbzh_from->count() == 0) {
    // No draws: the columns only.
    t = build_jigsaw_table(ctx, w_.jigsaw_lines, "0", 0, -1);
  } else {
    t = build_jigsaw_table(ctx, w_.jigsaw_lines, cb_zbzh_from->text_u8(), cb_zbzh_from->item_index(),
                           cb_zbzh_to->item_index());
  }
  table = std::move(t);
  string_grid* g = sg_zbzhdb;
  g->set_col_count(static_cast<int>(table.header.size()));
  // At least two rows, so that one body row remains below the fixed header even when the table has
  // no draws.
  g->set_row_count(std::max(table.row_count, 2));
  g->set_fixed_rows(1);
  g->set_fixed_cols(2);
  const QFontMetrics fm(g->font());
  g->set_col_width(0, fm.horizontalAdvance(QStringLiteral(" 2020001 ")) + 8);
  g->set_col_width(1, fm.horizontalAdvance(QString::fromUtf8("01 02 03 04 05 06 07 |08 ")));
  for (int c = 2; c < g->col_count(); ++c) g->set_col_width(c, cell_width);
  g->viewport()->update();
  // An incomplete table is still put on the grid; the message follows, and the selection and focus
  // stay where they were.
  if (!table.complete()) {
    w_.get_dialogs().message(table.error);
    return;
  }
  // Goes to the last row, in the first column after the two fixed ones, or in column 1 when the
  // jigsaw has no lines.
  if (g->col_count() > 2) g->select_cell(2, g->row_count() - 1);
  else g->select_cell(1, g->row_count() - 1);
  g->setFocus();
}

// Dereferences the editor, so callers check f_zbzh_set first.
bool jigsaw_tab::run_editor() { return show_dialog(*f_zbzh_set) == modal_result::ok; }

void jigsaw_tab::b_zbzhdb_setClick() {
  if (!f_zbzh_set) return;
  f_zbzh_set->e_zbcode->set_text_u8(std::string());
  f_zbzh_set->e_zbmm->set_text_u8(std::string());
  f_zbzh_set->set_lines(w_.jigsaw_lines);
  if (f_zbzh_set->lb_zbzh_set->count() > 0) f_zbzh_set->lb_zbzh_set->setCurrentRow(0);
  if (run_editor()) {
    w_.jigsaw_lines = f_zbzh_set->lines();
    // A jigsaw the page refused to read has no file: it is kept until 创建 names one.
    if (!w_.jigsaw_file.empty()) write_jigsaw_file(w_.jigsaw_file, w_.jigsaw_lines);
  }
  // Runs after a cancelled edit too, which simply rebuilds the table from the unchanged lines.
  fill_jigsaw();
}

void jigsaw_tab::b_saveasClick() {
  app_context& ctx = w_.context();
  const auto chosen =
      w_.get_dialogs().save_file({jigsaw_filter, "保存指标组合", ctx.app_dir + "save/", ".zbz"});
  if (!chosen || !f_zbzh_set) return;
  const std::string path = *chosen;
  // A new jigsaw starts from an empty list, not from the current lines.
  f_zbzh_set->set_lines({});
  if (!run_editor()) return;
  const std::vector<std::string> lines = f_zbzh_set->lines();
  // The file is written before the page takes the new lines and path, so a throw here leaves the
  // page on its former jigsaw.
  write_jigsaw_file(path, lines);
  w_.jigsaw_lines = lines;
  w_.jigsaw_file = path;
  fill_jigsaw();
}

void jigsaw_tab::b_loadClick() {
  app_context& ctx = w_.context();
  const auto chosen = w_.get_dialogs().open_file({jigsaw_filter, "载入指标组合", ctx.app_dir + "save/"});
  if (!chosen) return;
  std::vector<std::string> lines;
  try {
    lines = read_jigsaw_file(*chosen);
  } catch (const jigsaw_too_long& e) {
    w_.get_dialogs().message(e.what());
    return;
  }
  // The default loaded whole is the default taken: it may be replaced now.
  if (same_file(*chosen, default_jigsaw_path(ctx.app_dir))) w_.default_jigsaw.read();
  // Reached only after a successful read: a refused file leaves the current lines and path in
  // place. From here on 修改 writes to the loaded file.
  w_.jigsaw_file = *chosen;
  w_.jigsaw_lines = std::move(lines);
  fill_jigsaw();
}

void jigsaw_tab::b_mrClick() {
  const std::string path = default_jigsaw_path(w_.context().app_dir);
  // The default is replaced only when the page took it: one its read refused
  // may hold a jigsaw the user never saw on this page. Once nothing stands
  // there, nothing is lost by writing it.
  if (w_.default_jigsaw.refuses_write_over(path)) {
    w_.get_dialogs().error(default_jigsaw_unread_message(path, w_.default_jigsaw.refusal()));
    return;
  }
  // jigsaw_file is not changed, so later edits still go to the file the jigsaw came from and not
  // to the default.
  write_jigsaw_file(path, w_.jigsaw_lines);
}

void build_jigsaw_tab(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_zbzhdb];
  auto* tab = new jigsaw_tab(w, sheet);
  w.tab_show[fxd_zbzhdb] = [tab] { tab->ts_zbzhdbShow(); };
}

}  // namespace tesmira
