// 转换法杀号: the conversion table of one indicator (sheet 转换表) with its
// reverse calculation, column export and analysis, and the kill back-test
// over a range of issues (sheet 转换法杀号). Both grids ask their texts of the
// tables kept here, so only the cells on screen are ever formatted.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/conversion_kill.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/issue_lists.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/conversion.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/controls.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/string_grid.h"
#include "shell/draw_text_file.h"

namespace tesmira {

namespace {

constexpr color header_back = rgb(255, 203, 179);
constexpr color issue_back = rgb(172, 253, 186);
constexpr color hit_back = rgb(139, 248, 145);
constexpr color value_text = rgb(223, 95, 245);

// Holds what the two grids show. table feeds the 转换表 grid; work is the input of the back-test and
// result its output, which the kill grid shows. The handlers replace these objects whole, and the
// grids read them through the same pointer at the next paint.
struct conversion_tab {
  conversion_table table;
  kill_work_table work;
  kill_result result;

  QTabWidget* pc_zhb;
  QWidget *ts_zhb1, *TabSheet2;
  string_grid *sg_zhb1, *sg_shaccozhb1;
  combo_box *cb_zhb1_zb, *cb_zhb1_dc;
  button *b_zhb1_refresh, *b_zhb1_dc, *b_zhb1_zbpx, *b_zhb1_js;
  edit *e_zhb1_ycqqz, *e_zhb1_zbqz;
  combo_box *cb_zhb1sh_zb, *cb_zhb1sh_param1, *cb_zhb1sh_param2, *cb_zhb1sh_qsfrom, *cb_zhb1sh_qsto,
      *cb_zhb1sh_shwidth;
  button* Button55;
  QProgressBar* pb_zhb1sh;
};

void add_label(QWidget* parent, QHBoxLayout* row, const char* text) {
  row->addWidget(new QLabel(QString::fromUtf8(text), parent));
}

// Default drawing is off because on_draw_cell paints every cell, background included. The sheet's
// layout must be a box layout, and the stretch of 1 gives the grid the height that the group box
// below leaves.
string_grid* add_grid(QWidget* sheet, const char* name) {
  auto* g = new string_grid(sheet);
  g->setObjectName(name);
  g->default_drawing = false;
  g->set_default_row_height(20);
  static_cast<QBoxLayout*>(sheet->layout())->addWidget(g, 1);
  return g;
}

// Each item's text carries both the key and the name of its indicator; the build steps later take
// them apart again with item_key and item_name.
void fill_indicators(combo_box* c) {
  for (const conversion_indicator& i : conversion_indicators()) c->add_item_u8(conversion_indicator_item(i));
  c->set_item_index(0);
}

// Measures a sample text in the grid's own cell font and adds 4 pixels, so column widths follow
// the font instead of being fixed numbers.
int text_width(const string_grid* g, const char* text) {
  return QFontMetrics(to_qfont(g->cell_font)).horizontalAdvance(QString::fromUtf8(text)) + 4;
}

// Centred, 4 pixels below the cell's top, on the given background.
void paint_cell(canvas& cv, const rect& cell, color back, color text_colour, const std::string& text) {
  // The background is filled before the test for empty text, since nobody else paints the cell.
  // The brush is then cleared so that the text gets no box of its own. With left 100, width 80 and
  // a text 30 wide, writing starts at 100 + 25 = 125.
  cv.set_brush(brush{back, brush_style::solid});
  cv.fill_rect(cell);
  if (text.empty()) return;
  cv.set_brush_style(brush_style::clear);
  cv.set_font_color(text_colour);
  const int w = cv.text_width(text);
  cv.text_out(cell.left + (cell.width() - w) / 2, cell.top + 4, text);
}

// Shared by both grids and chosen by column alone; the callers override it with black in the
// header row.
color text_colour_of(int c) {
  if (c == 0) return colors::blue;
  if (c == 1) return colors::red;
  if (c == 2) return value_text;
  return colors::black;
}

// The first scrolled column of the last row, focused. The scroll bars settle
// once the new columns are laid out, which can cover the last row again: it
// is brought into view once more then.
void select_last_row(string_grid* g, int c) {
  // The second selection runs from the event loop. It reads row_count again then, so it stays
  // right if the rows changed meanwhile, and with g as the context object it is dropped if the
  // grid is gone.
  g->select_cell(c, g->row_count() - 1);
  g->setFocus();
  g->viewport()->update();
  QTimer::singleShot(0, g, [g, c] { g->select_cell(c, g->row_count() - 1); });
}

// The window repaints (the progress bar moves) while the back-test runs;
// clicks wait until it has ended.
class progress_pump {
 public:
  // The clock starts here, so a run shorter than 40 ms never enters the event loop.
  explicit progress_pump(QProgressBar* bar) : bar_(bar), last_(std::chrono::steady_clock::now()) {}
  void step(int done) {
    bar_->setValue(done);
    const auto now = std::chrono::steady_clock::now();
    // The bar's value follows every step, but events are processed at most once per 40 ms, about
    // 25 times a second, so a long run is not slowed by a repaint for each row.
    if (now - last_ < std::chrono::milliseconds(40)) return;
    last_ = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

 private:
  QProgressBar* bar_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

void build_conversion_tab(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_zhb];
  app_context& ctx = w.context();
  // The handlers below capture the raw pointer p, not t. What keeps the object alive after this
  // function returns is the destroyed connection at its end, so no hook or handler may use p once
  // pc_zhb is gone.
  auto t = std::make_shared<conversion_tab>();
  conversion_tab* p = t.get();

  p->pc_zhb = new QTabWidget(sheet);
  p->pc_zhb->setObjectName("pc_zhb");
  sheet->layout()->addWidget(p->pc_zhb);
  // The page is created without a parent because addTab hands it to the tab widget. Its
  // QVBoxLayout is what add_grid relies on.
  auto new_sheet = [p](const char* name, const char* caption) {
    auto* s = new QWidget;
    s->setObjectName(name);
    auto* layout = new QVBoxLayout(s);
    layout->setContentsMargins(2, 2, 2, 2);
    p->pc_zhb->addTab(s, QString::fromUtf8(caption));
    return s;
  };
  p->ts_zhb1 = new_sheet("ts_zhb1", "转换表");
  p->TabSheet2 = new_sheet("TabSheet2", "转换法杀号");

  // --- 转换表 --------------------------------------------------------------------
  p->sg_zhb1 = add_grid(p->ts_zhb1, "sg_zhb1");
  auto* gb_zhb1 = new QGroupBox(p->ts_zhb1);
  gb_zhb1->setObjectName("gb_zhb1");
  auto* gb_rows = new QVBoxLayout(gb_zhb1);
  auto* row = new QHBoxLayout;
  gb_rows->addLayout(row);
  add_label(gb_zhb1, row, "被转换指标：");
  p->cb_zhb1_zb = add_combo(gb_zhb1, row, "cb_zhb1_zb", 24, false);
  fill_indicators(p->cb_zhb1_zb);
  p->b_zhb1_refresh = add_button(gb_zhb1, row, "b_zhb1_refresh", "刷新");
  row->addStretch(1);
  auto* GroupBox7 = new QGroupBox(gb_zhb1);
  GroupBox7->setObjectName("GroupBox7");
  gb_rows->addWidget(GroupBox7);
  row = new QHBoxLayout(GroupBox7);
  add_label(GroupBox7, row, "要分析的列：");
  p->cb_zhb1_dc = add_combo(GroupBox7, row, "cb_zhb1_dc", 8, false);
  // The order of these items matters: index 0 is the indicator value and index n is 转换n. The
  // analysis, the export and the reverse calculation all pass this index on as the column of the
  // chains.
  p->cb_zhb1_dc->add_item_u8("指标值");
  for (int n = 1; n <= conversion_levels; ++n) p->cb_zhb1_dc->add_item_u8("转换" + std::to_string(n));
  p->cb_zhb1_dc->set_item_index(0);
  p->b_zhb1_dc = add_button(GroupBox7, row, "b_zhb1_dc", "导出指定列");
  p->b_zhb1_zbpx = add_button(GroupBox7, row, "b_zhb1_zbpx", "指标剖析");
  add_label(GroupBox7, row, "此列的预测期取值：");
  p->e_zhb1_ycqqz = new edit(GroupBox7);
  p->e_zhb1_ycqqz->setObjectName("e_zhb1_ycqqz");
  row->addWidget(p->e_zhb1_ycqqz);
  add_label(GroupBox7, row, "对应指标值：");
  p->e_zhb1_zbqz = new edit(GroupBox7);
  p->e_zhb1_zbqz->setObjectName("e_zhb1_zbqz");
  row->addWidget(p->e_zhb1_zbqz);
  add_label(GroupBox7, row, "（如有多个取值，中间加上空格，比如：0 1 2）");
  p->b_zhb1_js = add_button(GroupBox7, row, "b_zhb1_js", "计算对应值");
  p->ts_zhb1->layout()->addWidget(gb_zhb1);
  p->ts_zhb1->layout()->setAlignment(gb_zhb1, Qt::AlignHCenter);

  // --- 转换法杀号 ----------------------------------------------------------------
  p->sg_shaccozhb1 = add_grid(p->TabSheet2, "sg_shaccozhb1");
  auto* gb_zhb1sh = new QGroupBox(p->TabSheet2);
  gb_zhb1sh->setObjectName("gb_zhb1sh");
  auto* sh_rows = new QVBoxLayout(gb_zhb1sh);
  row = new QHBoxLayout;
  sh_rows->addLayout(row);
  add_label(gb_zhb1sh, row, "要杀号指标：");
  p->cb_zhb1sh_zb = add_combo(gb_zhb1sh, row, "cb_zhb1sh_zb", 24, false);
  fill_indicators(p->cb_zhb1sh_zb);
  p->cb_zhb1sh_param1 = add_combo(gb_zhb1sh, row, "cb_zhb1sh_param1", 4, true);
  add_label(gb_zhb1sh, row, "<=转换表使用范围<=");
  p->cb_zhb1sh_param2 = add_combo(gb_zhb1sh, row, "cb_zhb1sh_param2", 4, true);
  for (combo_box* c : {p->cb_zhb1sh_param1, p->cb_zhb1sh_param2})
    for (int n = 1; n <= conversion_levels; ++n) c->add_item_u8(std::to_string(n));
  p->cb_zhb1sh_param1->set_item_index(0);
  // With the first item chosen in the other box, the range starts out as 1 to 30. Both boxes are
  // read back as text when the back-test runs.
  p->cb_zhb1sh_param2->set_text_u8("30");
  p->cb_zhb1sh_qsfrom = add_combo(gb_zhb1sh, row, "cb_zhb1sh_qsfrom", 8, true);
  add_label(gb_zhb1sh, row, "<=分析期数<=");
  p->cb_zhb1sh_qsto = add_combo(gb_zhb1sh, row, "cb_zhb1sh_qsto", 8, true);
  p->Button55 = add_button(gb_zhb1sh, row, "Button55", "刷新");
  add_label(gb_zhb1sh, row, "杀号列的宽度：");
  p->cb_zhb1sh_shwidth = add_combo(gb_zhb1sh, row, "cb_zhb1sh_shwidth", 5, true);
  for (int n = 500; n <= 1200; n += 100) p->cb_zhb1sh_shwidth->add_item_u8(std::to_string(n));
  p->cb_zhb1sh_shwidth->set_item_index(0);
  p->pb_zhb1sh = new QProgressBar(gb_zhb1sh);
  p->pb_zhb1sh->setObjectName("pb_zhb1sh");
  p->pb_zhb1sh->setTextVisible(false);
  // A QProgressBar whose minimum and maximum are both 0 shows a busy animation; a maximum of 1
  // keeps the idle bar plain and empty.
  p->pb_zhb1sh->setRange(0, 1);
  p->pb_zhb1sh->setValue(0);
  sh_rows->addWidget(p->pb_zhb1sh);
  p->TabSheet2->layout()->addWidget(gb_zhb1sh);
  p->TabSheet2->layout()->setAlignment(gb_zhb1sh, Qt::AlignHCenter);

  // --- painting ------------------------------------------------------------------
  p->sg_zhb1->text_source = [p](int c, int r) { return p->table.text(c, r); };
  p->sg_zhb1->on_draw_cell = [p](int c, int r, const rect& cell, const grid_draw_state&, canvas& cv) {
    // The header test comes first, so the corner cell gets the header colour and not that of the
    // issue column.
    const color back = r == 0 ? header_back : c == 0 ? issue_back : colors::white;
    paint_cell(cv, cell, back, r == 0 ? colors::black : text_colour_of(c), p->table.text(c, r));
  };
  p->sg_shaccozhb1->text_source = [p](int c, int r) { return p->result.text(c, r); };
  p->sg_shaccozhb1->on_draw_cell = [p](int c, int r, const rect& cell, const grid_draw_state&, canvas& cv) {
    // The verdict is looked up in column 5 of the row, whichever column is being painted, so a hit
    // colours the whole row.
    const bool hit = p->result.text(5, r).find("正确") != std::string::npos;
    const color back = r == 0 ? header_back : hit ? hit_back : colors::white;
    paint_cell(cv, cell, back, r == 0 ? colors::black : text_colour_of(c), p->result.text(c, r));
  };

  // --- 转换表 steps ----------------------------------------------------------------
  auto build_conversion_table_step = [&ctx, p] {
    const std::string item = p->cb_zhb1_zb->text_u8();
    // The table is replaced before the grid is resized, so the new row count and the texts the
    // grid asks for belong to the same data.
    p->table = build_conversion_table(ctx, item_key(item), item_name(item));
    string_grid* g = p->sg_zhb1;
    g->set_col_count(conversion_table_cols);
    g->set_row_count(p->table.row_count());
    g->set_fixed_rows(1);
    g->set_fixed_cols(1);
    g->set_col_width(1, text_width(g, "  00 01 02 03 04 05 06 07  "));
    const int conversion_width = text_width(g, " 转换100 ");
    // Starts at column 2, the indicator value, and ends at the last conversion level, which is
    // conversion_levels columns further on. Columns 0 and 1 hold the issue and the drawn numbers.
    for (int c = 2; c <= conversion_levels + 2; ++c) g->set_col_width(c, conversion_width);
    select_last_row(g, 1);
  };

  auto analyse_column = [&ctx, &w, p, build_conversion_table_step] {
    // The table has one header row, so 500 draws must give 501 rows. Comparing the first issue as
    // well catches a history of equal length that starts elsewhere; it is read only when the
    // counts agree and there is a draw.
    t_s_dm& ds = ctx.draw_store;
    // A table built before the history changed (the draw-data window) is
    // built again, so the series lines up with the draws it is written to.
    if (p->table.row_count() != ds.count() + 1 ||
        (ds.count() > 0 && p->table.text(0, 1) != conversion_issue_text(ds.record(1)[0])))
      build_conversion_table_step();
    const int item = p->cb_zhb1_dc->item_index();
    if (ds.count() == 0 || item < 0 || !w.analyse_values) return;
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(ds.count()));
    // Chain rows count from 0 and have no header, while the store's records count from 1: chain
    // row 0 belongs to record 1. All rows are taken in order, so the series has one value per
    // draw.
    for (int r = 0; r < p->table.chains.rows(); ++r) values.push_back(p->table.chains.at(r, item));
    w.analyse_values(values, p->cb_zhb1_dc->text_u8());
  };

  p->b_zhb1_refresh->on_click = build_conversion_table_step;
  p->cb_zhb1_zb->on_change = build_conversion_table_step;
  p->b_zhb1_zbpx->on_click = analyse_column;
  p->sg_zhb1->on_dbl_click = [p] {
    const int c = p->sg_zhb1->col();
    // Grid column c is item c - 2 of the column list, so a double click in column 5 picks 转换3.
    // Columns 0 to 2 are ignored, and the upper test keeps the index inside the list.
    if (c < 3 || c - 2 >= p->cb_zhb1_dc->count()) return;
    p->cb_zhb1_dc->set_item_index(c - 2);
    p->b_zhb1_zbpx->run_click();
  };
  p->b_zhb1_js->on_click = [&w, p] {
    const std::vector<std::int32_t> wanted = with_label("此列的预测期取值", [p] {
      return parse_wanted_values(p->e_zhb1_ycqqz->text_u8());
    });
    // Tested before the reverse calculation, so a table with a fault brings its message and leaves
    // the former result in the field.
    if (const std::string fault = conversion_value_fault(p->table.chains); !fault.empty()) {
      w.get_dialogs().message(fault);
      return;
    }
    p->e_zhb1_zbqz->set_text_u8(reverse_values_text(p->table.chains, p->cb_zhb1_dc->item_index(), wanted));
  };
  p->b_zhb1_dc->on_click = [&w, &ctx, p] {
    file_dialog_options o;
    o.filter = "转换结果(*.txt)|*.txt";
    o.title = "导出转换结果";
    o.initial_dir = ctx.app_dir;
    o.extension = ".txt";
    const auto chosen = w.get_dialogs().save_file(o);
    if (!chosen) return;
    // Without a selected column the index is negative and is raised to 0, which exports the
    // indicator value. The table is written as it stands; nothing is rebuilt here.
    write_export(*chosen, export_lines(p->table, std::max(p->cb_zhb1_dc->item_index(), 0)));
  };

  // --- 转换法杀号 steps ------------------------------------------------------------
  // The work table over the chosen range; false (after the message) when the
  // range is no range of the store.
  auto build_kill_table_step = [&w, &ctx, p] {
    const std::string item = p->cb_zhb1sh_zb->text_u8();
    const kill_range range = resolve_kill_range(ctx, p->cb_zhb1sh_qsfrom->text_u8(), p->cb_zhb1sh_qsto->text_u8());
    // Returning before the assignment below keeps the former work table when the range is faulty,
    // and the false result stops the button from running the back-test.
    if (!range.fault.empty()) {
      w.get_dialogs().message(range.fault);
      return false;
    }
    p->work = build_kill_table(ctx, item_key(item), item_name(item), range.first, range.last);
    return true;
  };
  auto set_kill_widths = [p] {
    string_grid* g = p->sg_shaccozhb1;
    const std::int32_t kill_width = to_int(p->cb_zhb1sh_shwidth->text_u8(), "杀号列的宽度");
    g->set_col_width(1, text_width(g, " 00 01 02 03 04 05 06 "));
    // A width of 0 hides the special number's column for data that has none. The column itself
    // stays, so the numbering of those after it is the same in both cases.
    g->set_col_width(2, p->work.has_special ? text_width(g, " 01 02 ") : 0);
    // The indicator's name heads column 3: as wide as the name, at least the default.
    g->set_col_width(3, std::max(g->default_col_width(), text_width(g, (" " + p->work.name + " ").c_str())));
    // Columns 4 and 6 share the width chosen by the user, with negative input raised to 0. Column
    // 5 between them, which holds the verdict, is not touched.
    g->set_col_width(4, std::max(kill_width, 0));
    g->set_col_width(6, std::max(kill_width, 0));
  };
  // Works on the p->work left by build_kill_table_step, so that step must have succeeded first. It
  // checks the input, runs the test and only then resizes the grid to the new result.
  auto run_kill = [&w, p, set_kill_widths] {
    const std::int32_t p1 = to_int(p->cb_zhb1sh_param1->text_u8(), "转换表使用范围");
    const std::int32_t p2 = to_int(p->cb_zhb1sh_param2->text_u8(), "转换表使用范围");
    std::string fault = kill_parameter_fault(p1, p2);
    // Looked at only when the two parameters are in order, so the user gets one message at a time.
    if (fault.empty()) fault = conversion_value_fault(p->work.chains);
    if (!fault.empty()) {
      w.get_dialogs().message(fault);
      return;
    }
    // The maximum is at least 1, as a range of 0 to 0 would turn the bar into a busy animation
    // when there are no rows.
    p->pb_zhb1sh->setRange(0, std::max(p->work.rows(), 1));
    p->pb_zhb1sh->setValue(0);
    progress_pump pump(p->pb_zhb1sh);
    // The pump lets paint events through during the run. The kill grid can be painted meanwhile
    // because p->result is assigned only after the function returns, so until then it reads the
    // complete former result.
    p->result = run_conversion_kill(p->work, p1, p2, [&pump](int done) { pump.step(done); });
    string_grid* g = p->sg_shaccozhb1;
    g->set_col_count(kill_result_cols);
    g->set_row_count(p->result.row_count());
    g->set_fixed_rows(1);
    // Columns 0 to 2 stay fixed, which makes 3 the first scrolled column and the one selected
    // below. The column count is set before the widths because these reach up to column 6.
    g->set_fixed_cols(3);
    set_kill_widths();
    select_last_row(g, 3);
  };
  // A change of indicator only prepares the work table. The back-test waits for the button, and
  // the grid keeps the former result until then.
  p->cb_zhb1sh_zb->on_change = [build_kill_table_step] { build_kill_table_step(); };
  // The work table is built again on each click because the issue range may have been changed
  // since; changing those boxes triggers nothing by itself.
  p->Button55->on_click = [build_kill_table_step, run_kill] {
    if (build_kill_table_step()) run_kill();
  };
  p->cb_zhb1sh_shwidth->on_change = [p, set_kill_widths] {
    // Lets a number that is still being typed pass without a change of widths; set_kill_widths
    // would otherwise try to convert it.
    if (incomplete_integer(p->cb_zhb1sh_shwidth->text_u8())) return;
    set_kill_widths();
    p->sg_shaccozhb1->viewport()->update();
  };

  // --- the page's hooks ----------------------------------------------------------
  w.page_shown[fxd_zhb] = [&ctx, p] {
    const t_s_dm& ds = ctx.draw_store;
    std::vector<std::string> issues;
    issues.reserve(static_cast<std::size_t>(ds.count()));
    // Item i of both lists is record i + 1 of the store, in the same order.
    for (int r = 1; r <= ds.count(); ++r) issues.push_back(std::to_string(ds.record(r)[0]));
    replace_items({p->cb_zhb1sh_qsfrom, p->cb_zhb1sh_qsto}, issues);
    // Each showing of the page resets the choice to the whole history: with 500 draws, items 0 and
    // 499. An empty store has no item to select.
    if (ds.count() > 0) {
      p->cb_zhb1sh_qsfrom->set_item_index(0);
      p->cb_zhb1sh_qsto->set_item_index(ds.count() - 1);
    }
  };
  // The tables and the back-test were computed on the old draws: nothing of
  // them stays on screen or in reach of 指标剖析 and 计算对应值.
  w.tab_history_changed[fxd_zhb] = [p] {
    p->table = conversion_table{};
    p->work = kill_work_table{};
    p->result = kill_result{};
    p->e_zhb1_zbqz->set_text_u8("");
    p->pb_zhb1sh->setValue(0);
    for (string_grid* g : {p->sg_zhb1, p->sg_shaccozhb1}) {
      // Shrinks a long grid to the header and one row, 501 to 2 for example, while min keeps a
      // shorter one from growing. The update is needed as the texts changed even where the row
      // count did not.
      g->set_row_count(std::min(g->row_count(), 2));
      g->viewport()->update();
    }
  };
  w.tab_show[fxd_zhb] = [p, build_conversion_table_step] {
    // Switching the page would raise currentChanged, whose handler builds the table too. With the
    // signals blocked it is built once, by the call below, whether or not the page really changed.
    const QSignalBlocker quiet(p->pc_zhb);
    p->pc_zhb->setCurrentWidget(p->ts_zhb1);
    build_conversion_table_step();
  };
  // Returning to 转换表 by hand rebuilds its table from the current draws; opening the kill sheet
  // computes nothing.
  QObject::connect(p->pc_zhb, &QTabWidget::currentChanged, p->pc_zhb,
                   guarded(p->pc_zhb, [p, build_conversion_table_step](int) {
                     if (p->pc_zhb->currentWidget() == p->ts_zhb1) build_conversion_table_step();
                   }));
  // The tab's state lives as long as its page control.
  QObject::connect(p->pc_zhb, &QObject::destroyed, [t]() mutable { t.reset(); });
}

}  // namespace tesmira
