/*
 * Shows the main results one page at a time in a grid and runs the commands of the result menu on
 * them. The state is held by the engine: main_results, the page number counted from 1, and
 * hits_valid, which says whether the prize column is shown. A handler changes that state and then
 * calls show_result_page, which rebuilds the grid, the labels and the status text from it.
 * selected_result turns the grid's current row into a row number of the whole list. Dialogs and
 * the banner are reached through function hooks, which are tested before they are called.
 */
#include "conditions/qt/result_list_view.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "combine/combination_engine.h"
#include "combine/filter_run.h"
#include "combine/result_list.h"
#include "core/app_context.h"
#include "platform/conversion.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/desktop.h"
#include "platform/qt/guarded.h"

namespace tesmira {

namespace {

const char* const result_filter = "组号结果文件(*.txt)|*.txt";
const char* const select_message = "请先在上边的列表中选择一组号码";
const char* const select_delete_message = "请先在上边的列表中选择一组需要删除的号码";
const char* const select_edit_message = "请先在上边的列表中选择一组需要修改的号码";
const char* const load_banner_text = "正在载入组号，请稍候...";
const char* const save_banner_text = "正在保存组号，请稍候...";
const char* const prize_banner_text = "正在对奖中，请稍候...";

}  // namespace

// The banner over one long step of the list, gone when the step ends by any
// path and before any box the step shows. The step ends with its page
// refilled: until the page stands the user still sees the banner's wait,
// and what is given meanwhile is of the wait.
struct result_list_view::wait_banner {
  result_list_view& view;
  bool shown = true;
  wait_banner(result_list_view& v, const char* text) : view(v) {
    if (view.show_wait_banner) view.show_wait_banner(text);
  }
  // May be called more than once. A step that has to show a message hides the banner itself, and
  // the destructor then finds shown false and does nothing.
  void hide() {
    if (shown && view.show_wait_banner) view.show_wait_banner({});
    shown = false;
  }
  // Covers early returns and exceptions, so a save that throws does not leave the banner standing.
  ~wait_banner() { hide(); }
  // A copy would take the banner down when it is destroyed, while the step is still running.
  wait_banner(const wait_banner&) = delete;
  wait_banner& operator=(const wait_banner&) = delete;
};

namespace {

}  // namespace

// Builds the grid, the paging bar and the menu from small tables, then shows the first page. The
// hooks the page supplies are still unset at this point.
result_list_view::result_list_view(app_context& ctx, combination_engine& engine, dialogs& d, QWidget* parent)
    : QWidget(parent), ctx_(ctx), engine_(engine), dialogs_(d) {
  setObjectName(QStringLiteral("result_list_view"));
  sg_zqresult = new string_grid(this);
  sg_zqresult->setObjectName(QStringLiteral("sg_zqresult"));
  // One fixed row holds the titles and one fixed column the row numbers, so results start at grid
  // row 1. selected_result relies on this.
  sg_zqresult->set_fixed_rows(1);
  sg_zqresult->set_fixed_cols(1);
  sg_zqresult->set_row_select(true);
  // Switches off the grid's own painting; the colours and text come from sg_zqresultDrawCell
  // through on_draw_cell.
  sg_zqresult->default_drawing = false;
  sg_zqresult->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    sg_zqresultDrawCell(c, r, cell, cv);
  };

  // target points at the member that receives the new button, so a single loop can both create the
  // buttons and fill the members.
  struct entry {
    button** target;
    const char* name;
    const char* caption;
    void (result_list_view::*handler)();
  };
  const entry buttons[] = {
      {&b_result, "b_result", "结果处理", nullptr},
      {&b_zh_firstpage, "b_zh_firstpage", "首页", &result_list_view::b_zh_firstpageClick},
      {&b_zh_priorpage, "b_zh_priorpage", "上页", &result_list_view::b_zh_priorpageClick},
      {&b_zh_nextpage, "b_zh_nextpage", "下页", &result_list_view::b_zh_nextpageClick},
      {&b_zh_lastpage, "b_zh_lastpage", "尾页", &result_list_view::b_zh_lastpageClick},
  };
  auto* bar = new QHBoxLayout;
  l_zhgl_tzresult = new QLabel(this);
  l_zhgl_tzresult->setObjectName(QStringLiteral("l_zhgl_tzresult"));
  l_zh_pageinfo = new QLabel(this);
  l_zh_pageinfo->setObjectName(QStringLiteral("l_zh_pageinfo"));
  for (const entry& e : buttons) {
    auto* b = new button(QString::fromUtf8(e.caption), this);
    b->setObjectName(QString::fromLatin1(e.name));
    *e.target = b;
    // b_result has no handler in the table and gets its click further down, once the menu exists.
    // The handler is captured by value because the table is gone when the constructor returns.
    if (e.handler) b->on_click = [this, h = e.handler] { (this->*h)(); };
    bar->addWidget(b);
    if (b == b_result) bar->addWidget(l_zhgl_tzresult);
  }
  bar->addWidget(l_zh_pageinfo);
  bar->addStretch();

  pm_result = new QMenu(this);
  pm_result->setObjectName(QStringLiteral("pm_result"));
  struct item {
    const char* name;
    const char* caption;
    void (result_list_view::*handler)();
  };
  const item items[] = {
      {"N1", "保存组号", &result_list_view::N1Click},
      {"N2", "载入组号", &result_list_view::N2Click},
      {"N5", "加到预测区", &result_list_view::N5Click},
      {"n_clearpredict", "清除预测区", &result_list_view::n_clearpredictClick},
      {"N6", "添加组号", &result_list_view::N6Click},
      {"N7", "删除组号", &result_list_view::N7Click},
      {"n_xgzh", "修改组号", &result_list_view::n_xgzhClick},
      {"n_zq_lczh", "滤除组号", &result_list_view::n_zq_lczhClick},
      {"N9", "打印投注结果", &result_list_view::N9Click},
      {"n_returntoysjg", "恢复到原始投注结果", &result_list_view::n_returntoysjgClick},
      {"n_zqreward", "对奖", &result_list_view::n_zqrewardClick},
  };
  for (const item& i : items) {
    QAction* a = pm_result->addAction(QString::fromUtf8(i.caption));
    a->setObjectName(QString::fromLatin1(i.name));
    // As with the buttons, the member pointer is copied into the lambda, since items is local to
    // the constructor.
    connect(a, &QAction::triggered, this, guarded(dialogs_, [this, h = i.handler](bool) { (this->*h)(); }));
  }
  // The menu opens at the button's left edge, just below it.
  b_result->on_click = [this] { pm_result->popup(b_result->mapToGlobal(QPoint(0, b_result->height()))); };
  // A right press opens the same menu at the pointer. It does not move the selection here, so the
  // commands act on whatever row selected_result finds.
  sg_zqresult->on_mouse_down = [this](mouse_button b, int x, int y) {
    if (b == mouse_button::right) pm_result->popup(sg_zqresult->viewport()->mapToGlobal(QPoint(x, y)));
  };

  // Default for the hook used by N9Click; a caller may replace it, and an empty one sends printing
  // to the built-in viewer.
  open_text_file = [](const std::string& path) { return open_with_default_program(path); };

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(sg_zqresult, 1);
  box->addLayout(bar);
  show_result_page();
}

// The test is needed from the start: the constructor shows a page before anyone can set the hook,
// and calling an empty std::function throws.
void result_list_view::status(const std::string& text) {
  if (set_status_text) set_status_text(text);
}

// The one place that turns engine state into what is seen. It changes neither the list nor the
// page number, so handlers must set both before calling it.
void result_list_view::show_result_page() {
  const result_store& results = engine_.main_results;
  const int k = results.main_count();
  const std::int32_t count = results.count();
  status(result_status_text(count));
  l_zhgl_tzresult->setText(QString::fromStdString(result_total_text(count)));
  l_zh_pageinfo->setText(
      QString::fromStdString(result_page_label(engine_.page_number, result_page_count(count))));

  // The column titles follow the kind's own name for its main group (主号1 .. on a 5 + 2 kind).
  const std::string& group_name = ctx_.kind_table[static_cast<std::size_t>(ctx_.kind.index % kind_count)].main_group_name;
  const auto texts = result_page_texts(results, engine_.page_number, group_name);
  sg_zqresult->clear_cells();
  // Column 0 carries the row numbers and k columns the numbers; a further one appears while hit
  // counts are valid. With k = 5 that is 6 columns, or 7 after a prize check.
  sg_zqresult->set_col_count(engine_.hits_valid ? k + 2 : k + 1);
  sg_zqresult->set_row_count(static_cast<int>(texts.size()));
  // Number columns share a width measured from a sample title in the grid's own font, so they
  // follow font changes.
  const int number_width = QFontMetrics(sg_zqresult->font()).horizontalAdvance(QString::fromUtf8(" 红号一 "));
  for (int c = 1; c <= k; ++c) sg_zqresult->set_col_width(c, number_width);
  const int shown_cols = sg_zqresult->col_count();
  // The row numbers ("第230001条") and the hit counts grow with the list:
  // those columns take their widest text, never less than the grid's default.
  const QFontMetrics fm(sg_zqresult->font());
  // Looks at the row-number column and the hit column. The latter has index k + 1, which lies
  // beyond shown_cols when there are no hit counts, and is then skipped.
  for (int c : {0, k + 1}) {
    if (c >= shown_cols) continue;
    int widest = 0;
    for (const auto& row : texts)
      if (static_cast<std::size_t>(c) < row.size())
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(row[static_cast<std::size_t>(c)])));
    // Twelve pixels are added as padding: a widest text of 90 against a default width of 64 gives
    // 102, and a widest text of 30 keeps 64.
    sg_zqresult->set_col_width(c, std::max(sg_zqresult->default_col_width(), widest + 12));
  }
  // Reads shown_cols texts from each row without a length test, so result_page_texts has to
  // deliver that many, the hit count included when that column is shown.
  for (int r = 0; r < static_cast<int>(texts.size()); ++r)
    for (int c = 0; c < shown_cols; ++c)
      sg_zqresult->set_cell(c, r, texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  sg_zqresult->viewport()->update();
}

// Takes the grid as a parameter instead of using the view's own, so other grids can be painted the
// same way. The title row is tested before the number column, which gives the corner cell the
// title colour.
void paint_zone_cell(const string_grid& grid, int c, int r, const tesmira::rect& cell, canvas& cv) {
  if (r == 0)
    cv.set_brush_color(rgb(255, 203, 179));
  else if (c == 0)
    cv.set_brush_color(rgb(251, 232, 210));
  else
    cv.set_brush_color(rgb(206, 255, 255));
  cv.set_brush_style(brush_style::solid);
  cv.fill_rect(cell);
  const std::string& text = grid.cell(c, r);
  cv.set_font_color(r > 0 && c == 0 ? rgb(0, 0, 255) : rgb(0, 0, 0));
  // The brush is cleared after the fill so that drawing the text does not paint a box over the
  // cell's background.
  cv.set_brush_style(brush_style::clear);
  draw_cell_text(cv, cell, text);
}

void result_list_view::sg_zqresultDrawCell(int c, int r, const tesmira::rect& cell, canvas& cv) {
  paint_zone_cell(*sg_zqresult, c, r, cell, cv);
}

// Gives the selected row's number in the whole list, counted from 1, or 0 when no result is
// selected. Callers treat 0 as a reason to show a message and stop.
std::int32_t result_list_view::selected_result() const {
  const int r = sg_zqresult->row();
  if (r <= 0 || r >= sg_zqresult->row_count()) return 0;
  // Row 5 on page 3 is result 2 * results_per_page + 5. The product is formed in 64 bits so that
  // it cannot overflow before it is compared with the count.
  const std::int64_t n = static_cast<std::int64_t>(engine_.page_number - 1) * results_per_page + r;
  return n <= engine_.main_results.count() ? static_cast<std::int32_t>(n) : 0;
}

void result_list_view::b_zh_firstpageClick() {
  engine_.page_number = first_result_page();
  show_result_page();
}

void result_list_view::b_zh_priorpageClick() {
  engine_.page_number = prior_result_page(engine_.page_number);
  show_result_page();
}

// Moving forward needs the count to know where the last page is, while moving back stops at a
// fixed first page and needs none.
void result_list_view::b_zh_nextpageClick() {
  engine_.page_number = next_result_page(engine_.page_number, engine_.main_results.count());
  show_result_page();
}

void result_list_view::b_zh_lastpageClick() {
  engine_.page_number = last_result_page(engine_.main_results.count());
  show_result_page();
}

// Writes the whole list and not just the visible page. The banner goes up after the file dialog,
// so cancelling shows none.
void result_list_view::N1Click() {
  const auto path = dialogs_.save_file({result_filter, "保存组号结果", {}, ".txt"});
  if (!path) return;
  wait_banner banner(*this, save_banner_text);
  save_results(*path, engine_.main_results);
  show_result_page();
}

// Replaces the list with the contents of a file. The engine's flags and page number change after
// load_results has returned, so a file error leaves them as they were.
void result_list_view::N2Click() {
  const auto path = dialogs_.open_file({result_filter, " 打开组号结果存储文件", {}});
  if (!path) return;
  result_load_report report;
  wait_banner banner(*this, load_banner_text);
  try {
    report = load_results(*path, engine_.main_results, ctx_.kind.main_count, ctx_.kind.main_min,
                          ctx_.kind.main_max);
  } catch (const result_file_error& e) {
    // Taken down by hand because the destructor would run after the message box, leaving the
    // banner up behind it.
    banner.hide();
    dialogs_.message(e.what());
    return;
  }
  // Hit counts belong to the former rows, so they are invalidated before the page is drawn.
  // Otherwise the prize column would appear beside the new list.
  engine_.hits_valid = false;
  engine_.page_number = 1;
  engine_.continue_enabled = true;
  // Called once the engine describes the new list and before the redraw, so the listener sees the
  // new state.
  if (on_results_loaded) on_results_loaded();
  show_result_page();
  banner.hide();
  // The rows that loaded are shown under the box that names the lines left out.
  if (report.refused > 0)
    dialogs_.message(result_load_message(report, ticket_rule(engine_.main_results.main_count(), ctx_.kind.main_min,
                                                             ctx_.kind.main_max)));
}

// The analysis window is closed first, even if the command then stops for want of a selection.
void result_list_view::N5Click() {
  if (close_analysis_window) close_analysis_window();
  const std::int32_t row = selected_result();
  if (row == 0) {
    dialogs_.message(select_message);
    return;
  }
  set_forecast_row(ctx_, engine_.main_results, row);
}

void result_list_view::n_clearpredictClick() {
  if (close_analysis_window) close_analysis_window();
  clear_forecast_row(ctx_);
}

// Adds one typed row. Cancelling the dialog or a text refused by typed_combination leaves the list
// untouched.
void result_list_view::N6Click() {
  // The combination-edit dialog Tf_xgzh is wired in by the page; without it
  // the command has nothing to ask with.
  if (!edit_combination) return;
  const auto text = edit_combination({"添加组号", {}});
  if (!text) return;
  const auto numbers = typed_combination(*text);
  if (!numbers) return;
  add_result_row(engine_.main_results, *numbers);
  show_result_page();
}

// Turns typed text into a row for N6Click and n_xgzhClick. An empty ticket_message means the
// numbers pass; otherwise the message is shown here, so callers simply stop on nullopt.
std::optional<std::vector<std::int32_t>> result_list_view::typed_combination(const std::string& text) {
  const std::string& group = ctx_.kind_table[static_cast<std::size_t>(ctx_.kind.index % kind_count)].main_group_name;
  std::vector<std::int32_t> numbers = parse_combination_text(text, engine_.main_results.main_count(), group);
  // A row must be one 载入组号 would take back: the same check as a line of a file.
  if (const std::string m = ticket_message(numbers, ctx_.kind.main_min, ctx_.kind.main_max, group); !m.empty()) {
    dialogs_.message(m);
    return std::nullopt;
  }
  return numbers;
}

// The number from selected_result counts through the whole list, so the right row goes whichever
// page is shown.
void result_list_view::N7Click() {
  const std::int32_t row = selected_result();
  if (row == 0) {
    dialogs_.message(select_delete_message);
    return;
  }
  delete_result_row(engine_.main_results, row);
  show_result_page();
}

void result_list_view::n_xgzhClick() {
  const std::int32_t row = selected_result();
  if (row == 0) {
    dialogs_.message(select_edit_message);
    return;
  }
  if (!edit_combination) return;
  // The dialog opens with the row's present numbers, and the row is replaced after the new text
  // has passed the check.
  const auto text = edit_combination({"修改组号", combination_edit_text(engine_.main_results, row)});
  if (!text) return;
  const auto numbers = typed_combination(*text);
  if (!numbers) return;
  replace_result_row(engine_.main_results, row, *numbers);
  show_result_page();
}

void result_list_view::n_zq_lczhClick() {
  // The exclude-list dialog Tf_zq_lczh is wired in by the page.
  if (!pick_exclude_lines) return;
  const auto lines = pick_exclude_lines();
  if (!lines) return;
  const exclude_outcome out = remove_listed_rows(engine_.main_results, *lines);
  // Hit counts are dropped along with the removed rows, so the redraw below leaves out the prize
  // column until the next check.
  engine_.hits_valid = false;
  if (!out.message.empty()) dialogs_.message(out.message);
  show_result_page();
}

// Writes the list to a print file and then looks for something to show it with. The file is
// written in either case, and its path appears in the viewer's caption.
void result_list_view::N9Click() {
  const std::string& group = ctx_.kind_table[static_cast<std::size_t>(ctx_.kind.index % kind_count)].main_group_name;
  const std::vector<std::string> lines = print_lines(engine_.main_results, group);
  const std::string path = write_print_file(lines, ctx_.print_files);
  // The file itself is handed to the desktop, which opens it in its text
  // editor; no command line is built. Where none opens it, our own window shows it.
  if (open_text_file && open_text_file(path)) return;
  // Created on first need and kept as a member, so later prints reuse the same window.
  if (!viewer_) viewer_ = std::make_unique<text_viewer>(dialogs_);
  viewer_->show_lines("打印投注结果 - " + path, lines);
}

// A non-empty message means the mapping was refused; it is shown and the page is not redrawn.
void result_list_view::n_returntoysjgClick() {
  const std::string message = map_back_through_transform(ctx_, engine_.main_results);
  if (!message.empty()) {
    dialogs_.message(message);
    return;
  }
  show_result_page();
}

// Checks the list against one issue's draw and adds the hit counts to the page.
void result_list_view::n_zqrewardClick() {
  // The issue picker f_qh is wired in by the page.
  if (!pick_issue) return;
  const auto issue_text = pick_issue();
  if (!issue_text) return;
  // Converted before the status text and the banner are set, so a text that is not a number fails
  // while neither is showing.
  const std::int32_t issue = to_int(trimmed_view(*issue_text), "期号");
  // The status bar first: the banner's painting paints it too.
  status(prize_banner_text);
  wait_banner banner(*this, prize_banner_text);
  const std::string message = prize_check_issue(ctx_, engine_.main_results, issue);
  if (!message.empty()) {
    banner.hide();
    dialogs_.message(message);
    return;
  }
  // Set after the check has succeeded, because this flag is what makes show_result_page add the
  // hit column.
  engine_.hits_valid = true;
  show_result_page();
}

}  // namespace tesmira
