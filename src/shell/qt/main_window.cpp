#include "shell/qt/main_window.h"

#include <cstdlib>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <QWindow>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/qt_canvas.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "combine/restore_points.h"
#include "platform/qt/painted_window.h"
#include "platform/qt/wait_gate.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/http_get.h"
#include "shell/qt/tf_cpstyle.h"
#include "shell/kind_switch.h"
#include "shell/startup.h"

namespace tesmira {

namespace {

constexpr const char* blue_analysis_refused_message = "当前彩票种类没有蓝号（特别号码），无法进行蓝号分析";

// Issue and numbers of every draw, to tell whether a window changed them.
std::vector<std::int32_t> draws_of(const t_s_dm& ds) {
  std::vector<std::int32_t> out;
  const int fields = ds.number_fields();
  out.reserve(static_cast<std::size_t>(ds.count()) * static_cast<std::size_t>(fields + 1));
  for (int i = 1; i <= ds.count(); ++i)
    for (int f = 0; f <= fields; ++f) out.push_back(ds.record(i)[f]);
  return out;
}

struct sheet_design {
  const char* name;
  const char* caption;
  int icon;                         // our picture pic/tab<icon>.png
  QStyle::StandardPixmap fallback;  // when that picture is missing
};

constexpr std::array<sheet_design, main_sheet_count> sheet_designs = {{
    {"ts_tjq", "统计区", 0, QStyle::SP_FileDialogDetailedView},
    {"ts_zh", "超强组号", 1, QStyle::SP_DialogApplyButton},
    {"ts_fxd", " 综合分析", 2, QStyle::SP_FileDialogContentsView},
    {"ts_moredb", "更多图表", 3, QStyle::SP_FileDialogListView},
    {"ts_zbpx", "指标管理", 8, QStyle::SP_DirIcon},
    {"ts_zbpxz", "指标剖析", 5, QStyle::SP_FileDialogInfoView},
    {"ts_tdsh", "定胆杀号", 6, QStyle::SP_DialogYesButton},
    {"ts_set", "设置", 4, QStyle::SP_ComputerIcon},
}};

}  // namespace

Tf_main::Tf_main(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings,
                 const std::string& app_dir)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), settings_(settings) {
  setObjectName("f_main");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The least size is the pages' within the screen (bound_least_size), not
  // the layout's alone.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  layout->setMenuBar(MainMenu1);

  pagecontrol1 = new tab_pages(this);
  pagecontrol1->setObjectName("pagecontrol1");
  pagecontrol1->setDocumentMode(true);
  pagecontrol1->setMovable(false);
  for (int i = 0; i < main_sheet_count; ++i) {
    const sheet_design& s = sheet_designs[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(s.name);
    sheets[static_cast<std::size_t>(i)] = sheet;
    // Read by the layer's picture reader: a pipe or a device of that name
    // is skipped, never waited for, and the standard icon stands in.
    const QImage ours = read_picture_image(app_dir + "pic/tab" + std::to_string(s.icon) + ".png");
    pagecontrol1->addTab(sheet, ours.isNull() ? style()->standardIcon(s.fallback) : QIcon(QPixmap::fromImage(ours)),
                         QString::fromUtf8(s.caption));
    pagecontrol1->setTabVisible(i, false);
  }
  ts_tjq = sheets[sheet_tjq];
  ts_zh = sheets[sheet_zh];
  ts_fxd = sheets[sheet_fxd];
  ts_moredb = sheets[sheet_moredb];
  ts_zbpx = sheets[sheet_zbpx];
  ts_zbpxz = sheets[sheet_zbpxz];
  ts_tdsh = sheets[sheet_tdsh];
  ts_set = sheets[sheet_set];
  layout->addWidget(pagecontrol1, 1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  status_panel0_ = new QLabel(StatusBar1);
  status_panel0_->setObjectName("StatusBar1_panel0");
  status_panel0_->setTextFormat(Qt::PlainText);
  StatusBar1->addWidget(status_panel0_, 1);
  layout->addWidget(StatusBar1);

  pm1 = new QMenu(this);
  pm1->setObjectName("pm1");
  mi_close = pm1->addAction("关闭当前页");
  mi_close->setObjectName("mi_close");
  connect(mi_close, &QAction::triggered, this, guard([this](auto&&...) { mi_closeClick(); }));
  pagecontrol1->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pagecontrol1->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    pm1->popup(pagecontrol1->tabBar()->mapToGlobal(p) + QPoint(5, 0));
  });
  connect(pagecontrol1, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!syncing_) pagecontrol1Change();
          }));
  build_menu();

  fetch_page = [](const std::string& url) { return http_get(url); };
  run_program = start_program;
  open_file = open_with_default_program;
  open_link = open_web_address;
  path_variable = [] {
    const char* p = std::getenv("PATH");
    return std::string(p ? p : "");
  };
  // exit, not quit: quit first asks every window to close, and a form turns
  // the close event into its own close step, which would cancel the quit and
  // leave the process running with no window.
  end_application = [] { QCoreApplication::exit(0); };

  // The creation step: only the shared state and this window's own data, as
  // no other window exists yet.
  fill_component_table(shell_);
  setWindowTitle(QString::fromStdString(main_window_create_state(ctx_, app_dir, settings_)));
  resize(1028, 578);
  move(0, 0);
  shell_.screen_width = tesmira::screen_width();
  shell_.screen_height = tesmira::screen_height();

  on_show = [this] {
    if (first_shown_) return;
    first_shown_ = true;
    first_showing();
  };
  on_close = [this] { FormClose(); };
}

Tf_main::~Tf_main() = default;

void Tf_main::build_menu() {
  auto item = [this](QMenu* menu, const char* name, const char* caption, void (Tf_main::*handler)()) {
    QAction* a = menu ? menu->addAction(QString::fromUtf8(caption)) : MainMenu1->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, guard([this, handler](auto&&...) { (this->*handler)(); }));
    return a;
  };
  QMenu* N1 = MainMenu1->addMenu("组件");
  N1->setObjectName("N1");
  n_zh = item(N1, "n_zh", "超强组号", &Tf_main::n_zhClick);
  N1->addSeparator();
  n_fxd = item(N1, "n_fxd", "综合分析", &Tf_main::n_fxdClick);
  n_moredb = item(N1, "n_moredb", "更多图表", &Tf_main::n_moredbClick);
  n_bluefxd = item(N1, "n_bluefxd", "蓝号分析", &Tf_main::n_bluefxdClick);
  N1->addSeparator();
  n_tjq = item(N1, "n_tjq", "统计区", &Tf_main::n_tjqClick);
  N1->addSeparator();
  n_zbpx = item(N1, "n_zbpx", "指标管理", &Tf_main::n_zbpxClick);
  N1->addSeparator();
  n_tdsh = item(N1, "n_tdsh", "定胆杀号", &Tf_main::n_tdshClick);
  N1->addSeparator();
  n_sjbh = item(N1, "n_sjbh", "数据变换", &Tf_main::n_sjbhClick);
  N1->addSeparator();
  n_set = item(N1, "n_set", "设置", &Tf_main::n_setClick);

  QMenu* N2 = MainMenu1->addMenu("数据维护");
  N2->setObjectName("N2");
  n_cpstyle = item(N2, "n_cpstyle", "彩种选择", &Tf_main::n_cpstyleClick);
  N2->addSeparator();
  n_gxsjq = item(N2, "n_gxsjq", "数据更新", &Tf_main::n_gxsjqClick);

  QMenu* N7 = MainMenu1->addMenu("工具");
  N7->setObjectName("N7");
  n_jsq = item(N7, "n_jsq", "计算器", &Tf_main::n_jsqClick);
  n_jsb = item(N7, "n_jsb", "记事本", &Tf_main::n_jsbClick);

  QMenu* n9 = MainMenu1->addMenu("帮助");
  n9->setObjectName("n9");
  n_help = item(n9, "n_help", "帮助主题", &Tf_main::n_helpClick);

  n_exit = item(nullptr, "n_exit", "退出", &Tf_main::n_exitClick);
}

void Tf_main::attach_pages(const main_pages& pages) { pages_ = pages; }

std::array<Tf_main::page_place, 7> Tf_main::page_places() {
  return {{{&pages_.f_fxd, ts_fxd, "f_fxd"},
           {&pages_.f_moredb, ts_moredb, "f_moredb"},
           {&pages_.f_tjq, ts_tjq, "f_tjq"},
           {&pages_.f_zh, ts_zh, "f_zh"},
           {&pages_.f_zbpx, ts_zbpx, "f_zbpx"},
           {&pages_.f_tdsh, ts_tdsh, "f_tdsh"},
           {&pages_.f_set, ts_set, "f_set"}}};
}

void Tf_main::adopt_page(form& page) {
  for (const page_place& p : page_places()) {
    if (page.objectName() != QLatin1String(p.name)) continue;
    *p.slot = &page;
    if (first_shown_ && !page.is_embedded()) page.embed_into(p.sheet);
  }
}

form* Tf_main::page_of(form*& slot, const char* name) {
  if (!slot && pages_.make_page) pages_.make_page(name);
  return slot;
}

std::string Tf_main::status_text() const { return status_panel0_->text().toStdString(); }
void Tf_main::set_status_text(const std::string& text) { status_panel0_->setText(QString::fromStdString(text)); }

int Tf_main::sheet_id(QWidget* sheet) const {
  for (int i = 0; i < main_sheet_count; ++i)
    if (sheets[static_cast<std::size_t>(i)] == sheet) return i;
  return -1;
}

void Tf_main::sync_tabs() {
  // The rule holds the truth; the tab widget is brought in line with it
  // without the change handler, which is for changes by hand only.
  syncing_ = true;
  const std::vector<int>& order = tabs_.order();
  for (int pos = 0; pos < static_cast<int>(order.size()); ++pos) {
    const int from = pagecontrol1->indexOf(sheets[static_cast<std::size_t>(order[static_cast<std::size_t>(pos)])]);
    if (from != pos) pagecontrol1->tabBar()->moveTab(from, pos);
  }
  for (int pos = 0; pos < pagecontrol1->count(); ++pos)
    pagecontrol1->setTabVisible(pos, tabs_.visible(sheet_id(pagecontrol1->widget(pos))));
  if (tabs_.active() >= 0) pagecontrol1->setCurrentWidget(sheets[static_cast<std::size_t>(tabs_.active())]);
  syncing_ = false;
}

void Tf_main::show_sheet_by_tab_rule(QWidget* sheet) {
  const int id = sheet_id(sheet);
  if (id < 0) return;
  tabs_.show_sheet(id);
  sync_tabs();
}

void Tf_main::hide_sheet_by_tab_rule(QWidget* sheet) {
  const int id = sheet_id(sheet);
  if (id < 0) return;
  tabs_.hide_sheet(id);
  sync_tabs();
}

bool Tf_main::sheet_visible(QWidget* sheet) const { return tabs_.visible(sheet_id(sheet)); }

void Tf_main::activate_sheet(QWidget* sheet) {
  const int id = sheet_id(sheet);
  if (id < 0) return;
  tabs_.activate(id);
  sync_tabs();
}

std::vector<int> Tf_main::visible_tabs() const {
  std::vector<int> out;
  for (int pos = 0; pos < pagecontrol1->count(); ++pos)
    if (pagecontrol1->isTabVisible(pos)) out.push_back(sheet_id(pagecontrol1->widget(pos)));
  return out;
}

void Tf_main::open_page(form* page, main_sheet sheet, const char* status, bool close_draw_window) {
  if (close_draw_window && pages_.f_gxsjq && pages_.f_gxsjq->is_shown()) pages_.f_gxsjq->close_window();
  if (page) page->show_window();
  show_sheet_by_tab_rule(sheets[static_cast<std::size_t>(sheet)]);
  // Also when the page was in front already: the keys go to the page, not
  // to the tab row or the page left before.
  pagecontrol1->focus_current_page();
  set_status_text(status);
}

void Tf_main::n_fxdClick() { open_page(pages_.f_fxd, sheet_fxd, "综合分析", true); }
void Tf_main::n_zhClick() { open_page(pages_.f_zh, sheet_zh, "超强组号", true); }
void Tf_main::n_moredbClick() { open_page(page_of(pages_.f_moredb, "f_moredb"), sheet_moredb, "更多图表", true); }
void Tf_main::n_zbpxClick() { open_page(pages_.f_zbpx, sheet_zbpx, "指标管理", true); }
void Tf_main::n_tdshClick() { open_page(page_of(pages_.f_tdsh, "f_tdsh"), sheet_tdsh, "定胆杀号", true); }
void Tf_main::n_tjqClick() { open_page(page_of(pages_.f_tjq, "f_tjq"), sheet_tjq, "统计区", true); }
void Tf_main::n_setClick() { open_page(pages_.f_set, sheet_set, "设置", false); }

void Tf_main::pagecontrol1Change() {
  const int id = sheet_id(pagecontrol1->currentWidget());
  tabs_.activate(id);
  if (id >= 0) set_status_text(active_sheet_caption());
}

std::string Tf_main::active_sheet_caption() const {
  const int id = tabs_.active();
  if (id < 0 || !tabs_.visible(id)) return {};
  const int i = pagecontrol1->indexOf(sheets[static_cast<std::size_t>(id)]);
  return pagecontrol1->tabText(i).trimmed().toStdString();
}

void Tf_main::mi_closeClick() {
  // The page itself stays open; only its tab goes. The status bar names the
  // page now in front, or nothing when no tab is left.
  if (!tabs_.visible(tabs_.active())) return;
  tabs_.hide_active();
  sync_tabs();
  set_status_text(active_sheet_caption());
}

void Tf_main::close_all_pages(bool include_draw_window) {
  auto shown = [](form* f) { return f && f->is_shown(); };
  if (shown(pages_.f_fxd)) {
    activate_sheet(ts_fxd);
    // A hide: the comprehensive page keeps its state and runs no close step.
    pages_.f_fxd->hide_window();
  }
  if (shown(pages_.f_moredb)) {
    activate_sheet(ts_moredb);
    pages_.f_moredb->close_window();
  }
  if (shown(pages_.f_zh)) pages_.f_zh->close_window();
  if (shown(pages_.f_zbpx)) pages_.f_zbpx->close_window();
  if (shown(pages_.f_zbpxz)) pages_.f_zbpxz->close_window();
  if (shown(pages_.f_tdsh)) {
    activate_sheet(ts_tdsh);
    pages_.f_tdsh->close_window();
  }
  if (shown(pages_.f_tjq)) {
    activate_sheet(ts_tjq);
    pages_.f_tjq->close_window();
  }
  if (include_draw_window && shown(pages_.f_gxsjq)) pages_.f_gxsjq->close_window();
  tabs_.hide_all();
  sync_tabs();
  // No page is in front any more: the status bar names none.
  set_status_text(active_sheet_caption());
}

void Tf_main::n_gxsjqClick() {
  close_all_pages(false);
  const std::vector<std::int32_t> before = draws_of(ctx_.draw_store);
  if (pages_.f_gxsjq && !pages_.f_gxsjq->is_shown()) pages_.f_gxsjq->show_modal();
  if (on_history_changed && draws_of(ctx_.draw_store) != before) on_history_changed();
}

void Tf_main::n_sjbhClick() {
  close_all_pages(true);
  const std::vector<std::int32_t> before = draws_of(ctx_.draw_store);
  if (pages_.f_bh && !pages_.f_bh->is_shown() && !pages_.f_bh->is_embedded()) pages_.f_bh->show_modal();
  // A transform relabels the numbers: picks and results of the old ones go.
  if (on_history_changed && draws_of(ctx_.draw_store) != before) on_history_changed();
}

void Tf_main::n_cpstyleClick() {
  close_all_pages(true);
  int chosen = ctx_.kind.index;
  if (auto* chooser = qobject_cast<Tf_cpstyle*>(pages_.f_cpstyle)) {
    // Closed by 确定 or by its close box, the chooser's selection counts.
    if (!chooser->is_shown()) chooser->show_modal();
    chosen = chooser->selected_kind();
  }
  n_gxsjq->setEnabled(true);
  const kind_values before = ctx_.kind;
  switch_kind(ctx_, chosen, schemes);
  setWindowTitle(QString::fromStdString(untransformed_caption(ctx_.kind_table[ctx_.kind.index].name)));
  std::string dropped;
  if (on_kind_switched) dropped = on_kind_switched(before);
  if (on_history_changed) on_history_changed();
  // The pages' resets may have written their own status; no page is in
  // front. Results that had to go are told there instead.
  set_status_text(dropped.empty() ? active_sheet_caption() : dropped);
}

void Tf_main::n_bluefxdClick() {
  if (pages_.f_gxsjq && pages_.f_gxsjq->is_shown()) pages_.f_gxsjq->close_window();
  // Without special numbers the range would be 1 .. 0 and f_num1 no number.
  if (ctx_.kind.special_count <= 0 || ctx_.kind.special_max < 1) {
    get_dialogs().message(blue_analysis_refused_message);
    return;
  }
  if (analyse_indicator) analyse_indicator("f_num1", "蓝号", 1, ctx_.kind.special_max);
}

void Tf_main::start_tool(const std::vector<std::string>& programs, const char* missing_message) {
  const std::string path = find_program(programs, path_variable ? path_variable() : std::string());
  if (path.empty()) {
    get_dialogs().message(missing_message);
    return;
  }
  // A failure to start is not reported, as with any desktop launcher.
  if (run_program) run_program(path);
}

void Tf_main::n_jsqClick() { start_tool(calculator_programs, no_calculator_message); }
void Tf_main::n_jsbClick() { start_tool(text_editor_programs, no_editor_message); }

void Tf_main::n_helpClick() {
  // From the program's folder: the current folder is wherever a file dialog
  // last went. One page: the help topics (the start page beside the
  // program only leads to them).
  const std::string topics = ctx_.app_dir + "database/help.htm";
  if (!file_exists(topics)) {
    get_dialogs().message(help_missing_message);
    return;
  }
  // As with the calculator: a desktop without a program for web pages
  // would otherwise do nothing at all.
  if (open_file && !open_file(topics)) get_dialogs().message(std::string(no_help_viewer_message) + topics);
}

void Tf_main::n_exitClick() {
  if (get_dialogs().ask_yes_no(exit_question, "退出提示")) close_window();
}

web_update_result Tf_main::run_web_update(const std::function<void()>& before_fetch) {
  web_update_hooks hooks;
  if (fetch_page)
    hooks.fetch = [this, &before_fetch](const std::string& url) {
      if (before_fetch) before_fetch();
      return fetch_page(url);
    };
  hooks.show_popup = [this] {
    if (pages_.f_informdownload) pages_.f_informdownload->show_window();
  };
  return web_update(ctx_, settings_, online_, hooks);
}

void Tf_main::first_showing() {
  for (const page_place& p : page_places())
    if (*p.slot) (*p.slot)->embed_into(p.sheet);
  tabs_.hide_all();
  sync_tabs();
  set_layout_order(ctx_);
  // Maximised first, and standing so before the banner comes over it: a
  // banner that stands for seconds (a slow notice page) stood over the
  // window at its first size in the screen's corner, off its centre.
  stand_maximised();
  // Nothing the update meets stops the start, and a failed fetch is not
  // told: nobody asked for it. The banner is up while the page is fetched
  // and the draws merged; a start with nothing to fetch (no notice address,
  // another kind) waits for nothing. What has to be told comes once the
  // banner is gone: it stays on top and would cover the box.
  std::string not_saved;
  std::string draws_note;
  std::string failed;
  try {
    const web_update_result r = run_web_update([this] {
      if (pages_.f_showpic) pages_.f_showpic->show_text("请稍候，正在更新数据.");
    });
    not_saved = r.save_error;
    draws_note = r.draws_note;
  } catch (const std::exception& e) {
    failed = error_box_text(e);
  }
  if (pages_.f_informdownload) pages_.f_informdownload->show_window();
  prepare_latest_draw(ctx_, shell_);
  n_fxdClick();
  // The banner goes once the page stands drawn: gone before, it left the
  // window empty for a while, and clicks aimed at the page went elsewhere.
  if (pages_.f_showpic && pages_.f_showpic->is_shown()) {
    wait_until_drawn(*this, [this] { return standing_maximised(); });
    pages_.f_showpic->hide_window();
  }
  // What has to be told comes over the page, the banner gone.
  if (!not_saved.empty()) get_dialogs().message(not_saved);
  // The page's draws that were not taken.
  if (!draws_note.empty()) get_dialogs().message(draws_note);
  if (!failed.empty()) get_dialogs().error(failed);
  if (shell_.screen_width < 1024) get_dialogs().message(narrow_screen_message);
}

void Tf_main::stand_maximised() {
  // The pages just embedded raise the window's least size: it is set before
  // the maximise, as a resize that reaches the window manager after the
  // maximise undoes it.
  if (QLayout* l = layout()) l->activate();
  bound_least_size();
  // Un-maximised, the window returns to where it stood when maximised: by
  // its frame on the screen, not by its inside with the title bar above.
  // The window manager keeps that place once it maximises, so the maximise
  // waits for the frame (a window manager that frames nothing gets it soon).
  place_by_frame(free_screen_area(*this).topLeft(), size());
  maximise_pending_ = true;
  if (frame_known()) {
    maximise();
  } else if (QWindow* w = windowHandle()) {
    // A window manager frames a window before it shows it: at its first
    // exposure the frame is known, or there is none to wait for.
    w->installEventFilter(this);
  } else {
    maximise();
  }
  // Still the start's wait: what the user gives the window meanwhile,
  // not ready yet, is dropped as the banner's wait drops it.
  const input_block start_wait;
  // Drawn once more when it stands maximised: a window system that sends
  // no exposure after its resize (the offscreen one) has drawn it only at
  // the size before, and the wait would last to its bound.
  bool drawn_again = false;
  wait_until_drawn(*this, [this, &drawn_again] {
    if (!standing_maximised()) return false;
    if (!drawn_again) update();
    drawn_again = true;
    return true;
  });
}

namespace {
// Whether a window manager put a frame round the window, sized or not yet.
bool has_frame(const QWidget& w) { return w.frameGeometry() != w.geometry(); }
}  // namespace

bool Tf_main::standing_maximised() const {
  if (maximise_pending_) return false;
  const QWindow* w = windowHandle();
  if (!w || !w->isExposed()) return false;
  // Without a window manager nothing maximises the window.
  if (!has_frame(*this)) return true;
  return maximised_size_came_;
}

bool Tf_main::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    // Framed: placed by the frame, then maximised (framed()). A window
    // manager slow to size the frame it made (a loaded machine) leaves it
    // unknown here: maximised now, the window came back from the maximise
    // where it first stood, its frame off the screen's left edge, so the
    // maximise waits for the frame, which any later event may bring. Without
    // a frame at all no window manager framed it, and none will.
    place_again_when_framed();
    if (!has_frame(*this) || frame_known()) maximise();
  }
  return form::eventFilter(watched, e);
}

void Tf_main::framed() { maximise(); }

void Tf_main::maximise() {
  if (!maximise_pending_) return;
  maximise_pending_ = false;
  size_before_maximise_ = size();
  setWindowState(windowState() | Qt::WindowMaximized);
  // Without a window manager nothing honours the state: the window takes
  // the screen's free area itself. It stood at its first size for good,
  // and the pages were drawn over each other in it.
  if (!has_frame(*this)) setGeometry(free_screen_area(*this));
}

bool Tf_main::event(QEvent* e) {
  // The window system's answer to the maximise: the window at a new size.
  if (e->type() == QEvent::Resize && e->spontaneous() && size_before_maximise_ &&
      static_cast<QResizeEvent*>(e)->size() != *size_before_maximise_)
    maximised_size_came_ = true;
  // The room changes as the frame becomes known: the least size follows
  // before the window is placed in it.
  if (room_for_inside(*this) != least_room_) bound_least_size();
  const bool handled = form::event(e);
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize) bound_least_size();
  return handled;
}

void Tf_main::bound_least_size() {
  // Pages made at their first use raise what the layout needs; past the
  // screen it would push the window over the edge and undo the maximise.
  QLayout* l = layout();
  if (!l) return;
  // The room of an un-maximised frame, even while maximised: a least size
  // that fits only the maximised frame (no borders at its sides) left the
  // window two pixels wider than the screen once un-maximised.
  least_room_ = room_for_inside(*this);
  QSize least = l->totalMinimumSize().boundedTo(least_room_);
  // A maximised window is not resized: its size as last reported may be the
  // one before the maximise, and a resize would undo it. The least size
  // follows once the maximised size is in.
  if (maximise_pending_ || (windowState() & Qt::WindowMaximized)) least = least.boundedTo(size());
  if (least != minimumSize()) setMinimumSize(least);
}

void Tf_main::FormClose() {
  const std::string exit_file = ctx_.app_dir + "exitset.zh";
  bool keep_restore_points = false;
  if (save_main_conditions) {
    try {
      save_main_conditions(exit_file);
    } catch (const conversion_error& e) {
      // A typo in a bound: the user may stay and mend it, or leave without
      // these conditions. Leaving keeps the last exitset.zh as it was and the
      // restore points, the newest conditions that were saved.
      if (!get_dialogs().ask_yes_no(std::string(e.what()) + "\n" + exit_unsaved_question, "退出提示"))
        throw close_refused{};
      keep_restore_points = true;
    } catch (const std::exception& e) {
      // The disk refused the file: holding the program open would not help.
      // Say so and close, but keep the restore points, now the only copy of
      // the recent conditions.
      keep_restore_points = true;
      get_dialogs().message(std::string("退出时未能保存当前过滤条件（") + exit_file + "）：" + e.what() + "\n" +
                            kept_restore_points_line(ctx_.app_dir, kept_restore_points(ctx_.app_dir)));
    }
  }
  if (!keep_restore_points) delete_restore_points(ctx_.app_dir);
  if (online_.open_page == "是") open_download_links(online_.download_links, open_link);
  if (end_application) end_application();
}

}  // namespace tesmira
