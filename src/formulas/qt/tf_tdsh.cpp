/*
 * Builds one page per scheme tab, each with a result grid above a box of controls, and back-tests
 * the formulas of the scheme chosen there. Formulas live in scheme tables; save_formula moves the
 * edit's text into its slot, writes the file and runs the test again. run_backtest_of keeps the
 * result in the page's last, from which fill_grid sizes the grid and the grid takes texts and
 * colours while painting. attach_schemes has to come before the pages backed by those tables are
 * used; the self-defined page has its own table, filled from a file the user loads.
 */
#include "formulas/qt/tf_tdsh.h"

#include <algorithm>

#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/kinds.h"
#include "formulas/qt/tf_collectgs.h"
#include "formulas/qt/tf_scfa.h"
#include "platform/box_text.h"
#include "platform/conversion.h"
#include "platform/qt/named.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "shell/scheme_files.h"

namespace tesmira {

namespace {

bool t_is_self(scheme_tab t) { return t == scheme_tab::selfsh; }

QString u8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

constexpr std::array<std::string_view, 3> list_orders = {"常规显示", "按频率从低到高", "按频率从高到低"};

}  // namespace

// The constructor gives tabs[i] the design at i, so this position fits both lists. A tab without a
// design falls back to 0.
int Tf_tdsh::index_of(scheme_tab t) {
  const auto& d = scheme_tab_designs();
  for (std::size_t i = 0; i < d.size(); ++i)
    if (d[i].tab == t) return static_cast<int>(i);
  return 0;
}

Tf_tdsh::Tf_tdsh(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Window), ctx_(ctx) {
  setObjectName("f_tdsh");
  setWindowTitle(QString::fromUtf8("提胆与杀号"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pc_tdsh = named(new tab_pages(this), "pc_tdsh");
  layout->addWidget(pc_tdsh);

  pm = named(new QMenu(this), "pm");
  // The first entry alone spells out std::pair; the others take their type from it, so whichever
  // entry stands first must keep it. A caption of "-" makes a separator.
  for (auto [name, caption] : {std::pair{"n_fazh", "方案综合"}, {"N1", "-"}, {"n_currow_pltj", "当前行频率统计"},
                               {"N2", "-"}, {"n_gszqlsort", "公式按准确率排序"}, {"n_gsplsort", "公式按频率排序"}}) {
    if (std::string_view(caption) == "-") {
      pm->addSeparator()->setObjectName(name);
      continue;
    }
    QAction* a = pm->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    a->setEnabled(false);
  }

  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const scheme_tab_design& td = scheme_tab_designs()[i];
    // The grid's lambdas below keep a reference to this element, so the elements of tabs must not
    // move while the window lives.
    scheme_tab_controls& c = tabs[i];
    c.tab = td.tab;
    const std::string k(scheme_key(td.tab));
    c.sheet = named(new QWidget, std::string(td.sheet));
    auto* sheet_layout = new QVBoxLayout(c.sheet);
    sheet_layout->setContentsMargins(0, 0, 0, 0);
    c.grid = named(new string_grid(c.sheet), "sg_" + k);
    // The grid draws nothing by itself; draw_cell paints both background and text.
    c.grid->default_drawing = false;
    c.grid->set_fixed_rows(1);
    c.grid->set_fixed_cols(2);
    c.grid->set_col_count(0);
    c.grid->set_row_count(0);
    c.grid->set_default_row_height(22);
    // The grid keeps no copy of the results but asks for a text when it needs one. The bounds test
    // matters after history_changed, when last is empty while the grid still has one cell to ask
    // about.
    c.grid->text_source = [&c](int col, int row) -> std::string {
      if (row < 0 || row >= static_cast<int>(c.last.cells.size()) || col < 0 || col >= c.last.columns()) return {};
      return c.last.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    };
    c.grid->on_draw_cell = [this, &c](int col, int row, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
      draw_cell(c, col, row, cell, cv);
    };
    const scheme_tab t = td.tab;
    c.grid->on_mouse_down = [this, t](mouse_button, int x, int y) {
      run_guarded(get_dialogs(), [&] { grid_mouse_down(t, x, y); });
    };
    c.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.grid, &QWidget::customContextMenuRequested, this, [this, &c](const QPoint& p) {
      pm->popup(c.grid->viewport()->mapToGlobal(p));
    });
    sheet_layout->addWidget(c.grid, 1);

    c.gb = named(new QGroupBox(c.sheet), "gb_" + k);
    // The self-defined page has one more line of controls, in layout row 4, and gets 24 pixels
    // more for it.
    c.gb->setFixedHeight(t_is_self(td.tab) ? 233 : 209);
    sheet_layout->addWidget(c.gb);
    auto* g = new QGridLayout(c.gb);
    auto label = [&](std::string_view text) { return new QLabel(u8(text), c.gb); };
    c.gsgs = named(new combo_box(c.gb), "cb_" + k + "_gsgs");
    for (int n = 1; n <= td.formulas_per_scheme; ++n) c.gsgs->add_item_u8(std::to_string(n));
    c.gsgs->set_text_u8(std::to_string(td.default_count));
    c.number = named(new combo_box(c.gb), "cb_" + k + "_" + std::string(td.number_list));
    for (int n = 1; n <= 5; ++n) c.number->add_item_u8(std::to_string(n));
    c.number->set_text_u8("1");
    c.formula = named(new edit(c.gb), "e_" + k);
    QFont big = c.formula->font();
    big.setPixelSize(16);
    c.formula->setFont(big);
    c.qsq = named(new combo_box(c.gb), "cb_" + k + "_qsq");
    c.fa = named(new combo_box(c.gb, false), "cb_" + k + "_fa");
    for (std::string_view n : scheme_names()) c.fa->add_item_u8(std::string(n));
    c.fa->set_item_index(0);
    c.lbxs = named(new combo_box(c.gb, false), "cb_" + k + "_lbxs");
    for (std::string_view n : list_orders) c.lbxs->add_item_u8(std::string(n));
    c.lbxs->set_item_index(0);
    c.hm = named(new memo(c.gb), "m_" + k + "_hm");
    c.hm->setReadOnly(true);
    c.hm->setStyleSheet("background-color: rgb(192, 220, 192);");
    c.hm->set_text_u8(std::string(td.memo_lines[0]) + "\n" + std::string(td.memo_lines[1]));
    c.pb = named(new QProgressBar(c.gb), "pb_" + k);
    c.pb->setTextVisible(false);
    auto make_button = [&](const std::string& name, std::string_view caption) {
      return named(new button(u8(caption), c.gb), name);
    };
    const bool self = t_is_self(td.tab);
    // 自定义杀号 runs on loading a file; it has no start and no export.
    if (!self) c.start = make_button("b_" + k + "_start", "开始分析");
    c.save = make_button("b_" + k + "_save", "确认修改");
    c.input = make_button(std::string(td.input_button), "辅助输入");
    c.rebuildfa = make_button("b_" + k + "_rebuildfa", "优化当前方案");
    c.gsss = make_button("b_" + k + "_gsss", t == scheme_tab::lmsh ? "更优公式搜索    " : "单个公式搜索   ");
    if (!self) c.dcshsj = make_button("b_" + k + "_dcshsj", td.export_caption);
    c.sort_1 = make_button("b_" + k + "_sort_1", "更多操作");
    c.collectgs = make_button("b_" + k + "_collectgs", "收集当前公式");
    c.dr = make_button("b_" + k + "_dr", "导入公式文件");
    c.savegsz = make_button("b_" + k + "_savegsz", "保存公式组");
    if (t != scheme_tab::hmsw)
      c.convtocond = make_button("b_" + k + "_convtocond", t == scheme_tab::hmsh ? "预测转至过滤   " : "预测转至过滤");
    c.filter = make_button("b_" + k + "_filter", "过滤条件");
    c.jq = make_button("b_" + k + "_jq", "交集统计");
    c.jq->hide();
    // Only 副区定胆 searches single formulas and collects them.
    if (t != scheme_tab::fqtd)
      for (button* b : {c.gsss, c.collectgs}) b->setEnabled(false);
    // convtocond is not made on the hmsw page, so the loop has to step over a null pointer.
    for (button* b : {c.convtocond, c.filter}) {
      if (!b) continue;
      if (t == scheme_tab::fqtd) b->hide();
      else b->setEnabled(false);
    }

    g->addWidget(label(td.count_label), 0, 0);
    g->addWidget(c.gsgs, 0, 1);
    g->addWidget(label(td.number_label), 0, 2);
    g->addWidget(c.number, 0, 3);
    g->addWidget(label("起始期"), 0, 4);
    g->addWidget(c.qsq, 0, 5);
    g->addWidget(label("当前方案"), 0, 6);
    g->addWidget(c.fa, 0, 7);
    g->addWidget(label(td.list_label), 0, 8);
    g->addWidget(c.lbxs, 0, 9);
    g->addWidget(c.formula, 1, 0, 1, 8);
    g->addWidget(c.input, 1, 8);
    g->addWidget(c.save, 1, 9);
    auto* buttons = new QHBoxLayout;
    // Pages differ in which buttons they have; the missing ones are skipped and the rest close up
    // in this order.
    for (button* b : {c.start, c.rebuildfa, c.gsss, c.dcshsj, c.sort_1, c.collectgs, c.dr, c.savegsz, c.convtocond,
                      c.filter})
      if (b) buttons->addWidget(b);
    buttons->addStretch(1);
    if (self) {
      b_selfsh_load = make_button("b_selfsh_load", "载入自定义杀号");
      b_selfgs_gene = make_button("b_selfgs_gene", "产生自定义杀号");
      // Nothing creates these files: users write them by hand.
      b_selfgs_gene->setEnabled(false);
      e_selfsh_zb = named(new edit(c.gb), "e_selfsh_zb");
      e_qzfrom = named(new edit(c.gb), "e_qzfrom");
      e_qzto = named(new edit(c.gb), "e_qzto");
      for (edit* e : {e_selfsh_zb, e_qzfrom, e_qzto}) e->setReadOnly(true);
      auto* row = new QHBoxLayout;
      row->addWidget(b_selfsh_load);
      row->addWidget(b_selfgs_gene);
      row->addWidget(label("要杀号的指标:"));
      row->addWidget(e_selfsh_zb, 1);
      row->addWidget(e_qzfrom);
      row->addWidget(label("<=指标取值范围<="));
      row->addWidget(e_qzto);
      g->addLayout(row, 4, 0, 1, 10);
      b_selfsh_load->on_click = guarded(get_dialogs(), [this] { b_selfsh_loadClick(); });
    }
    g->addLayout(buttons, 2, 0, 1, 10);
    g->addWidget(c.pb, 3, 0, 1, 10);
    // The memo stands beside rows 0 to 3, and its column is the only one with a stretch, so extra
    // width goes to the memo.
    g->addWidget(c.hm, 0, 10, 4, 1);
    g->setColumnStretch(10, 1);

    auto on = [this](auto f) { return guarded(get_dialogs(), f); };
    if (c.start) c.start->on_click = on([this, t] { run_backtest_of(t); });
    c.save->on_click = on([this, t] { save_formula(t); });
    c.input->on_click = on([this, t] { input_clicked(t); });
    if (c.dcshsj) c.dcshsj->on_click = on([this, t] { export_clicked(t); });
    c.savegsz->on_click = on([this, t] { save_set_clicked(t); });
    c.dr->on_click = on([this, t] { import_clicked(t); });
    c.rebuildfa->on_click = on([this, t] { search_clicked(t, true); });
    if (t == scheme_tab::fqtd) {
      c.gsss->on_click = on([this, t] { search_clicked(t, false); });
      c.collectgs->on_click = on([this, t] {
        if (!f_collectgs) return;
        // Over the page, as a dialog opened from it stands; afterwards it
        // stays where the user put it, closed and opened again too.
        f_collectgs->place_first_over(*this);
        f_collectgs->show_window();
        f_collectgs->raise();
        // Takes the edit as it reads now, so a formula can be collected before it is stored in the
        // scheme.
        f_collectgs->add(tab(t).formula->text_u8());
      });
    }
    c.number->on_change = on([this, t] { number_changed(t); });
    c.gsgs->on_change = on([this, t] { count_changed(t); });
    // A new list order reruns the test on the stored formulas. The edit is first set back to the
    // stored slot, so text not yet confirmed is dropped and the edit agrees with what is tested.
    c.lbxs->on_change = on([this, t] {
      scheme_tab_controls& x = tab(t);
      load_edit(t, std::max(0, x.fa->item_index()), to_int(x.number->text_u8(), label_text(x.number)));
      run_backtest_of(t);
    });
    // The edit always shows the slot the lists name, so 确认修改 stores where
    // the user looks; only 副区定胆 runs its back-test on a new scheme.
    c.fa->on_change = on([this, t] {
      number_changed(t);
      if (t == scheme_tab::fqtd) run_backtest_of(t);
    });
    if (t == scheme_tab::fqtd) c.qsq->on_change = on([this, t] { run_backtest_of(t); });
    // Reacts to the press, not the release, and opens the menu at the button's lower left corner.
    connect(c.sort_1, &QPushButton::pressed, this, [this, b = c.sort_1] {
      pm->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    pc_tdsh->addTab(c.sheet, u8(td.caption));
  }
  pc_tdsh->setCurrentIndex(0);
  on_show = [this] { FormShow(); };
}

// Finds the caption that belongs to a list, by comparing pointers, so that messages about its text
// can name the field. A list that is none of the three gives an empty text.
std::string Tf_tdsh::label_text(const combo_box* box) {
  for (const scheme_tab_controls& c : tabs) {
    const scheme_tab_design& d = scheme_tab_design_of(c.tab);
    if (box == c.gsgs) return std::string(d.count_label);
    if (box == c.number) return std::string(d.number_label);
    if (box == c.qsq) return "起始期";
  }
  return {};
}

// Keeps just the pointer, so the owner's tables must outlive their use here. Each edit then shows
// formula 1 of its selected scheme.
void Tf_tdsh::attach_schemes(kind_schemes& schemes) {
  schemes_ = &schemes;
  for (scheme_tab_controls& c : tabs) load_edit(c.tab, std::max(0, c.fa->item_index()), 1);
}

// The self-defined table is always there; the others exist once attached, and asking earlier
// throws. load_edit tests for this first and so can be called before attach_schemes.
scheme_table& Tf_tdsh::table_of(scheme_tab t) {
  if (t_is_self(t)) return self_table_;
  if (!schemes_) throw std::logic_error("Tf_tdsh: no scheme tables attached");
  return schemes_->tables[static_cast<std::size_t>(scheme_tab_design_of(t).table_index)];
}

void Tf_tdsh::load_edit(scheme_tab t, int scheme, int formula) {
  scheme_tab_controls& c = tab(t);
  if (!schemes_ && !t_is_self(t)) return;
  const int n = scheme_tab_design_of(t).formulas_per_scheme;
  // formula counts from 1 and is held to the scheme's size, while the table counts from 0. With 20
  // formulas per scheme, 0 loads the first and 25 the twentieth; the number list itself is not
  // corrected.
  const int k = std::clamp(formula, 1, n);
  c.formula->set_text_u8(table_of(t).formula(scheme, k - 1));
}

void Tf_tdsh::show_special_tabs() {
  // Only the tabs whose state changes are told: the tab bar marks its layout
  // stale on a change while it is off screen, and a later call that changes
  // nothing clears that mark again, so a tab brought back would keep the
  // place of the old layout and be drawn over by its neighbour.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const int at = pc_tdsh->indexOf(tabs[i].sheet);
    const bool shown = scheme_tab_shown(tabs[i].tab, ctx_.kind.special_count);
    if (pc_tdsh->isTabVisible(at) != shown) pc_tdsh->setTabVisible(at, shown);
  }
}

void Tf_tdsh::FormShow() {
  const std::vector<std::int32_t> issues = backtest_start_issues(ctx_.draw_store);
  for (scheme_tab_controls& c : tabs) {
    // On 副区定胆 a change of this list starts a back-test, which refilling it must not set off.
    const QSignalBlocker quiet(c.qsq);
    c.qsq->clear();
    for (std::int32_t issue : issues) c.qsq->add_item_u8(std::to_string(issue));
    if (!issues.empty()) c.qsq->set_item_index(backtest_start_index(static_cast<int>(issues.size())));
  }
  show_special_tabs();
}

// Puts the pages back on formula 1 of their selected scheme. The edits are read from the attached
// tables here, so those must hold the new kind's formulas before this is called.
void Tf_tdsh::kind_switched() {
  for (scheme_tab_controls& c : tabs) {
    if (t_is_self(c.tab)) continue;  // its schemes are the loaded file's
    {
      const QSignalBlocker quiet(c.number);
      c.number->set_text_u8("1");
    }
    load_edit(c.tab, std::max(0, c.fa->item_index()), 1);
  }
  show_special_tabs();
}

// Throws away results that belong to the former draws, together with everything on the pages that
// shows them; formulas and settings stay.
void Tf_tdsh::history_changed() {
  for (scheme_tab_controls& c : tabs) {
    c.last = backtest_grid{};
    string_grid* g = c.grid;
    g->clear_cells();
    // One fixed row and two fixed columns would not fit in a grid of one cell, so they go before
    // it shrinks. fill_grid sets them again.
    g->set_fixed_rows(0);
    g->set_fixed_cols(0);
    g->set_row_count(1);
    g->set_col_count(1);
    g->viewport()->update();
    c.pb->setValue(c.pb->minimum());
    const scheme_tab_design& d = scheme_tab_design_of(c.tab);
    c.hm->set_text_u8(std::string(d.memo_lines[0]) + "\n" + std::string(d.memo_lines[1]));
  }
}

void Tf_tdsh::number_changed(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  load_edit(t, std::max(0, c.fa->item_index()), to_int(c.number->text_u8(), label_text(c.number)));
}

// Rebuilds the number list to match the count, so that 3 offers 1, 2 and 3, and goes back to the
// first formula. Signals are blocked meanwhile because the edit is loaded once, below.
void Tf_tdsh::count_changed(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  const int n = to_int(c.gsgs->text_u8(), label_text(c.gsgs));
  {
    const QSignalBlocker quiet(c.number);
    c.number->clear();
    for (int k = 1; k <= n; ++k) c.number->add_item_u8(std::to_string(k));
    c.number->set_text_u8("1");
  }
  load_edit(t, std::max(0, c.fa->item_index()), 1);
  run_backtest_of(t);
}

void Tf_tdsh::write_scheme_file(scheme_tab t) {
  // The self-defined schemes live in memory only: the file they came from is
  // the user's.
  if (t_is_self(t)) return;
  const scheme_file_design& d = scheme_file_designs[static_cast<std::size_t>(scheme_tab_design_of(t).table_index)];
  const std::string path = scheme_file_path(ctx_.app_dir, d.prefix, ctx_.kind.index);
  scheme_table& table = table_of(t);
  // The test stands before the write, so a refusal leaves the file as it is. In memory the table
  // already has the new formula by then, and the exception ends save_formula before its back-test.
  if (table.file.refuses_write_over(path)) throw io_error(scheme_file_unread_message(path, table.file.refusal()), path);
  write_gbk_lines(path, table.formulas);
}

// Stores the edit, then writes the file, then tests. The order matters, as the back-test reads the
// table and not the edit.
void Tf_tdsh::save_formula(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  scheme_table& table = table_of(t);
  // The slot on screen: the selected scheme and the number in the list.
  const int n = table.formulas_per_scheme;
  const int k = to_int(c.number->text_u8(), label_text(c.number));
  // The number is refused here and not clamped as in load_edit, since clamping would overwrite a
  // slot the user did not name.
  if (k < 1 || k > n) {
    get_dialogs().message(label_text(c.number) + "应在1到" + std::to_string(n) + "之间");
    return;
  }
  // Schemes lie one after another in a flat list. The third scheme (index 2) with 10 formulas each
  // and number 4 gives 2 * 10 + 4 - 1 = 23.
  const std::size_t slot = static_cast<std::size_t>(std::max(0, c.fa->item_index()) * n + k - 1);
  // A slot beyond the table is passed over, as on the self-defined page before a file is loaded.
  if (slot < table.formulas.size()) table.formulas[slot] = c.formula->text_u8();
  write_scheme_file(t);
  run_backtest_of(t);
}

void Tf_tdsh::input_clicked(scheme_tab t) {
  if (!input_formula) return;
  // An empty result leaves the edit alone. What comes back goes into the edit only and reaches the
  // table with 确认修改.
  if (const auto typed = input_formula()) tab(t).formula->set_text_u8(*typed);
}

// Tests the first formulas of the selected scheme as they are stored; text in the edit that was
// not saved plays no part.
void Tf_tdsh::run_backtest_of(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  // Every typed input is read before the store is touched.
  const int n = scheme_tab_design_of(t).formulas_per_scheme;
  // A count above the scheme's size is cut to it and a negative one becomes 0, which leaves the
  // formula list empty.
  const int count = std::clamp(to_int(c.gsgs->text_u8(), label_text(c.gsgs)), 0, n);
  const std::int32_t start = to_int(c.qsq->text_u8(), label_text(c.qsq));
  const int scheme = std::max(0, c.fa->item_index());
  backtest_request r;
  r.tab = t;
  r.start_issue = start;
  r.list_order = std::max(0, c.lbxs->item_index());
  for (int k = 1; k <= count; ++k) r.formulas.push_back(table_of(t).formula(scheme, k - 1));
  // The result is built in a local, so a failed run leaves the previous result and its grid
  // standing.
  backtest_grid g;
  try {
    if (t_is_self(t)) {
      g = run_self_kill(ctx_, self_kill.indicator, r.formulas, start, r.list_order);
      // run_self_kill gets no progress callback, so the bar jumps to full once it is done.
      c.pb->setRange(0, g.history_rows + 1);
      c.pb->setValue(g.history_rows + 1);
    } else {
      g = run_backtest(ctx_, r, [&c](int row, int rows) {
        c.pb->setRange(0, rows);
        c.pb->setValue(row);
      });
    }
  } catch (const std::invalid_argument& e) {
    get_dialogs().message(e.what());
    return;
  }
  // Has to happen before fill_grid, which reads last, and so do the grid's text and draw
  // callbacks.
  c.last = std::move(g);
  fill_grid(c);
  // A message that comes with the result is shown after the grid is filled, so the user sees both.
  if (!c.last.message.empty()) get_dialogs().message(c.last.message);
}

// Fits the grid to the result and stands on its last row. Texts are not copied, as text_source
// fetches them from last.
void Tf_tdsh::fill_grid(scheme_tab_controls& c) {
  string_grid* grid = c.grid;
  const backtest_grid& g = c.last;
  const int cols = g.columns();
  grid->set_row_count(static_cast<int>(g.cells.size()));
  grid->set_col_count(cols);
  // The headers and issues stay in view.
  grid->set_fixed_rows(1);
  grid->set_fixed_cols(2);
  const QFontMetrics fm(grid->font());
  auto width = [&](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)); };
  const int c_ = g.formula_count;
  // Formulas take columns 3 to c_ + 2, the list c_ + 3, and the counts follow from c_ + 4. With 5
  // formulas the wide layout has 13 columns, and just then 11 and 12 exist and get their widths.
  const bool numbers = cols == c_ + 8;
  // All columns start at 64, so one that the cases below do not name still has a width.
  for (int col = 0; col < cols; ++col) grid->set_col_width(col, 64);
  if (t_is_self(c.tab)) {
    if (cols > 3) {
      grid->set_col_width(2, width(" 11  11  11  11  11  11  11 11 "));
      grid->set_col_width(3, width(self_kill.indicator.c_str()) + 30);
    }
    // On this page column 3 holds the indicator's value, which pushes the formulas one column to
    // the right: 5 formulas take columns 4 to 8 and the list column 9.
    for (int k = 1; k <= c_; ++k) grid->set_col_width(k + 3, width("00000000正确") + 20);
    grid->set_col_width(c_ + 4, std::max(width("0000") * std::max(c_, 1) + 20, 64));
    grid->set_col_width(c_ + 5, width("杀错的公式个数"));
    grid->set_col_width(c_ + 6, width("杀错的公式个数") + 20);
    grid->select_cell(1, grid->row_count() - 1);
    grid->setFocus();
    grid->viewport()->update();
    return;
  }
  if (cols > 2) grid->set_col_width(2, c.tab == scheme_tab::lmsh ? width(" 01 02 03 04 06 ") : width("01 02 03 04 05 06") + 20);
  for (int k = 1; k <= c_; ++k) grid->set_col_width(k + 2, width("0000正确") + 20);
  // The list grows with the number of formulas. The inner max keeps room for one entry when there
  // are none, and the outer one keeps the column from falling below 64.
  if (cols > c_ + 3) grid->set_col_width(c_ + 3, std::max(width("000") * std::max(c_, 1) + 20, 64));
  if (cols > c_ + 4) {
    const int w4 = width(is_banker(c.tab) ? "胆对的公式个数" : "杀错的公式个数");
    grid->set_col_width(c_ + 4, w4);
    grid->set_col_width(c_ + 5, w4 + (is_banker(c.tab) ? 40 : 20));
    if (numbers) {
      grid->set_col_width(c_ + 6, w4);
      grid->set_col_width(c_ + 7, w4 + (is_banker(c.tab) ? 40 : 20));
    }
  }
  grid->select_cell(1, grid->row_count() - 1);
  grid->setFocus();
  grid->viewport()->update();
  // The scroll bars settle once the new columns are laid out, which can
  // cover the last row again: it is brought into view once more then.
  QTimer::singleShot(0, grid, [grid] { grid->select_cell(1, grid->row_count() - 1); });
}

void Tf_tdsh::draw_cell(const scheme_tab_controls& c, int col, int row, const tesmira::rect& cell, canvas& cv) {
  const backtest_cell_look look = cell_look(c.tab, c.last, row, col);
  cv.set_brush(brush{look.fill, brush_style::solid});
  cv.fill_rect(cell);
  const std::string text = c.grid->text(col, row);
  // The brush is cleared so that text_out does not lay a background of its own over the fill.
  cv.set_brush_style(brush_style::clear);
  if (look.list && t_is_self(c.tab)) {
    const std::string value = c.grid->text(3, row);
    // With no value to compare, the list of this row is left blank.
    if (value.empty() || value == " ") return;
    const std::string mark = num_pad(to_int(value), 3, true);
    // The step is four digits wide, so an entry of three digits leaves a gap of one before the
    // next.
    const int step = cv.text_width("0123");
    int i = 0;
    // Entries are drawn one by one because each has its own colour: the one equal to the row's
    // padded value is red, the others black.
    for (const std::string& item : self_kill_list_items(text)) {
      cv.set_font_color(item == mark ? colors::red : colors::black);
      cv.text_out(cell.left + 2 + i * step, cell.top + 4, item);
      ++i;
    }
    return;
  }
  if (look.list) {
    const bool tails = c.tab == scheme_tab::hmsw;
    const std::string drawn = c.grid->text(2, row);
    const int step = cv.text_width(tails ? "01" : "012");
    int i = 0;
    for (const std::string& item : list_items(text, tails)) {
      // An entry turns red when its text occurs in the drawn numbers of column 2: with "01 03 07"
      // drawn, "03" is red and "05" black.
      cv.set_font_color(drawn.find(item) != std::string::npos ? colors::red : colors::black);
      cv.text_out(cell.left + (tails ? 1 : 2) + i * step, cell.top + 4, item);
      ++i;
    }
    return;
  }
  cv.set_font_color(look.text);
  // Centres the text: in a cell 64 wide a text of 40 starts 12 from the left. A text wider than
  // the cell gets a negative offset and sticks out evenly on both sides.
  const int x = cell.left + (cell.right - cell.left - cv.text_width(text)) / 2;
  cv.text_out(x, cell.top + 4, text);
}

void Tf_tdsh::grid_mouse_down(scheme_tab t, int x, int y) {
  scheme_tab_controls& c = tab(t);
  int col = -1;
  int row = -1;
  if (!c.grid->mouse_to_cell(x, y, col, row)) return;
  // A row with nothing in column 4 leaves the memo as it is, whereas the header and rows past the
  // history clear it.
  if (c.grid->text(4, row).empty()) return;
  // The row after the history still counts: with 100 history rows, rows 1 to 101 are accepted.
  if (row < 1 || row > c.last.history_rows + 1) {
    c.hm->set_text_u8("");
    return;
  }
  const int count = to_int(c.gsgs->text_u8(), label_text(c.gsgs));
  const auto [low, high] = row_values_range(t, ctx_.kind.main_max, ctx_.kind.special_max);
  const int first = first_formula_column(t);
  std::vector<std::string> cells;
  // Takes the leading columns and the formula columns: with first 3 and count 5 these are columns
  // 0 to 7.
  for (int k = 0; k < count + first; ++k) cells.push_back(c.grid->text(k, row));
  const std::string line = row_values_line(cells, count, low, high, first);
  c.hm->set_text_u8(line);
}

// Writes what the grid shows now and starts no new back-test.
void Tf_tdsh::export_clicked(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  const auto path = get_dialogs().save_file({"定胆数据文件(*.txt)|*.txt", "保存定胆数据", ctx_.app_dir + "save", ".txt"});
  if (!path) return;
  const int count = to_int(c.gsgs->text_u8(), label_text(c.gsgs));
  // Counts the issues from the chosen start to the end of the list: 100 issues with index 60
  // selected give 40. The two rows added below are the header and the row after the last issue.
  const int w = c.qsq->count() - c.qsq->item_index();
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(std::max(w + 2, 0)));
  for (int r = 0; r < static_cast<int>(cells.size()); ++r)
    for (int col = 0; col < count + 3; ++col) cells[static_cast<std::size_t>(r)].push_back(c.grid->text(col, r));
  write_gbk_lines(*path, banker_data_lines(cells, count, w));
}

void Tf_tdsh::save_set_clicked(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  const bool whole = get_dialogs().ask_yes_no(
      "如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？", "选择");
  const int n = whole ? scheme_tab_design_of(t).formulas_per_scheme
                      : to_int(c.gsgs->text_u8(), label_text(c.gsgs));
  const auto path = get_dialogs().save_file({"公式集文件(*.txt)|*.txt", "保存公式集", ctx_.app_dir + "save", ".txt"});
  if (!path) return;
  std::vector<std::string> lines;
  const int scheme = std::max(0, c.fa->item_index());
  // Formulas come from the table, so unsaved text in the edit is not written. Number k sits at
  // index k - 1.
  for (int k = 1; k <= n; ++k) lines.push_back(table_of(t).formula(scheme, k - 1));
  write_gbk_lines(*path, lines);
}

void Tf_tdsh::import_clicked(scheme_tab t) {
  scheme_tab_controls& c = tab(t);
  const auto path = get_dialogs().open_file({"公式集文件(*.txt)|*.txt", " 打开公式集文件", ctx_.app_dir + "save"});
  if (!path) return;
  std::vector<std::string> lines = read_gbk_lines(*path);
  const int n = scheme_tab_design_of(t).formulas_per_scheme;
  // Surplus lines go before the length test, so an overlong line beyond the scheme's size does not
  // stop the import.
  if (static_cast<int>(lines.size()) > n) lines.resize(static_cast<std::size_t>(n));
  // The edit would cut such a formula and 确认修改 store it cut: nothing of
  // the set is taken.
  if (const auto long_one = first_line_too_long_for_box(lines)) {
    get_dialogs().error(line_too_long_for_box("公式集文件", *path, *long_one) + "，公式集没有导入");
    return;
  }
  const int scheme = std::max(0, c.fa->item_index());
  scheme_table& table = table_of(t);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The lines overwrite the selected scheme from its first slot on. A shorter file leaves the
    // later slots as they were, and the count set below keeps them out of the back-test.
    const std::size_t slot = static_cast<std::size_t>(scheme * n) + i;
    if (slot < table.formulas.size()) table.formulas[slot] = lines[i];
  }
  {
    const QSignalBlocker quiet(c.gsgs);
    c.gsgs->set_text_u8(std::to_string(lines.size()));
  }
  count_changed(t);
  // save_formula writes the edit back into the slot named by the number list, which count_changed
  // has put on 1. The edit must therefore show formula 1, or the imported one would be
  // overwritten; the same save puts the whole set in the file.
  load_edit(t, scheme, 1);
  save_formula(t);
}

}  // namespace tesmira

namespace tesmira {

void Tf_tdsh::b_selfsh_loadClick() {
  const auto path = get_dialogs().open_file({"自定义杀号(*.scs)|*.scs", " 打开自定义杀号存储文件", ctx_.app_dir + "save"});
  if (!path) return;
  const std::vector<std::string> lines = read_gbk_lines(*path);
  // Its indicator and formulas go into the page's edits, which would cut them.
  if (const auto long_one = first_line_too_long_for_box(lines)) {
    get_dialogs().error(line_too_long_for_box("自定义杀号文件", *path, *long_one) + "，没有载入");
    return;
  }
  self_kill_file_name = *path;
  self_kill_read read = parse_self_kill_file(lines);
  // A file that ends in error keeps what was loaded before.
  if (!read.error.empty() || !read.set) {
    get_dialogs().error(read.error.empty() ? "自定义杀号文件" + *path + "中没有完整的一组" : read.error);
    return;
  }
  self_kill = std::move(*read.set);
  // The table gets its own copy of the schemes, which edits then change; self_kill stays the
  // source of the indicator and the value bounds.
  self_table_.formulas = self_kill.schemes;
  scheme_tab_controls& c = tab(scheme_tab::selfsh);
  {
    const QSignalBlocker quiet(c.number);
    c.number->set_text_u8("1");
  }
  load_edit(scheme_tab::selfsh, std::max(0, c.fa->item_index()), 1);
  // The back-test takes its indicator from self_kill and its formulas from the table, so both have
  // to be in place by now.
  run_backtest_of(scheme_tab::selfsh);
  e_selfsh_zb->set_text_u8(self_kill.indicator);
  e_qzfrom->set_text_u8(std::to_string(self_kill.low));
  e_qzto->set_text_u8(std::to_string(self_kill.high));
}

}  // namespace tesmira

namespace tesmira {

// Passes the page's target and value range to the search window, waits for it to close, and stores
// what was found if the user applied it.
void Tf_tdsh::search_clicked(scheme_tab t, bool whole_scheme) {
  if (!f_scfa) return;
  scheme_tab_controls& c = tab(t);
  auto [low, high] = row_values_range(t, ctx_.kind.main_max, ctx_.kind.special_max);
  // Here the bounds come from the loaded file, since the indicator is its own and not the kind's
  // numbers.
  if (t == scheme_tab::selfsh) {
    low = self_kill.low;
    high = self_kill.high;
  }
  if (t == scheme_tab::fqtd) f_scfa->e_mbzqlfrom->set_text_u8("20");
  f_scfa->e_qzfrom->set_text_u8(std::to_string(low));
  f_scfa->e_qzto->set_text_u8(std::to_string(high));
  // FormShow reads the mode and the count, so both are set before show_modal. It leaves the range
  // edits alone, so the values written above are the ones the user sees.
  f_scfa->scheme_mode = whole_scheme ? 1 : 0;
  f_scfa->target_kind = t == scheme_tab::selfsh ? self_kill.indicator : std::string(scheme_key(t));
  const int n = scheme_tab_design_of(t).formulas_per_scheme;
  f_scfa->wanted_count = whole_scheme ? n : 1;
  if (f_scfa->show_modal() != modal_result::ok) return;
  if (!whole_scheme) {
    // A search can be stopped and applied with nothing found; slot 1 then holds no result of this
    // search.
    if (f_scfa->accepted_count < 1) return;
    c.formula->set_text_u8(f_scfa->found_formulas[1]);
    save_formula(t);
    return;
  }
  // A search stopped early fills only the slots it found formulas for.
  const int scheme = std::max(0, c.fa->item_index());
  scheme_table& table = table_of(t);
  // Limiting to the wanted count, which is n here, keeps the writes inside this scheme's block:
  // with n 20 and scheme index 2, found formula 1 goes to slot 40.
  const int found = std::min(f_scfa->accepted_count, f_scfa->wanted_count);
  for (int k = 1; k <= found; ++k)
    table.formulas[static_cast<std::size_t>(scheme * n + k - 1)] = f_scfa->found_formulas[static_cast<std::size_t>(k)];
  // The edit has to be reloaded first, because save_formula stores its text and would put the old
  // formula back over the one just found.
  load_edit(t, scheme, to_int(c.number->text_u8(), label_text(c.number)));
  save_formula(t);
}

}  // namespace tesmira
