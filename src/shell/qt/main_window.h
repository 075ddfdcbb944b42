#pragma once
// The main window f_main: the menu, the page control whose sheets hold the
// pages (made visible by the tab rule), the status bar, the first showing
// and the close step that ends the program.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include "platform/qt/tab_pages.h"

#include "core/kinds.h"
#include "platform/qt/form.h"
#include "shell/qt/desktop_tools.h"
#include "shell/notice.h"
#include "shell/scheme_files.h"
#include "shell/tab_rule.h"
#include "shell/web_update.h"

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;
class Tf_showpic;
class Tf_informdownload;

// The sheets of pagecontrol1 in design order.
enum main_sheet : int {
  sheet_tjq = 0,
  sheet_zh,
  sheet_fxd,
  sheet_moredb,
  sheet_zbpx,
  sheet_zbpxz,
  sheet_tdsh,
  sheet_set,
  main_sheet_count
};

// The windows the main window drives, set once the window table is made. A
// page made at its first use is null here until make_page has made it.
struct main_pages {
  form* f_fxd = nullptr;
  form* f_moredb = nullptr;
  form* f_tjq = nullptr;
  form* f_zh = nullptr;
  form* f_zbpx = nullptr;
  form* f_zbpxz = nullptr;
  form* f_tdsh = nullptr;
  form* f_set = nullptr;
  form* f_gxsjq = nullptr;
  form* f_bh = nullptr;
  form* f_cpstyle = nullptr;
  Tf_showpic* f_showpic = nullptr;
  Tf_informdownload* f_informdownload = nullptr;
  // Makes the page of that instance name ("f_moredb"), which then comes back
  // through adopt_page.
  std::function<void(const std::string& name)> make_page;
};

inline constexpr const char* exit_question = "是否退出本软件";
// After the conversion error of a bound, when the conditions cannot be saved at exit.
inline constexpr const char* exit_unsaved_question = "当前过滤条件无法保存。是否不保存过滤条件直接退出？";
inline constexpr const char* help_missing_message = "帮助文件丢失";
inline constexpr const char* no_help_viewer_message = "没有找到能打开帮助文件的程序（可安装网页浏览器，如 firefox-esr 或 chromium）：";
inline constexpr const char* no_calculator_message = "没有找到计算器程序（可安装 gnome-calculator、kcalc、galculator 或 xcalc）";
inline constexpr const char* no_editor_message = "没有找到文本编辑器程序（可安装 gedit、kate、mousepad 等）";

class Tf_main : public form {
  Q_OBJECT
 public:
  // Runs the creation step: the shared state for kind 0 is ready afterwards.
  Tf_main(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings, const std::string& app_dir);
  ~Tf_main() override;

  void attach_pages(const main_pages& pages);
  // A page made after the table (at its first use) takes its place: embedded
  // in its sheet at once when the first showing has embedded the others.
  void adopt_page(form& page);
  const main_pages& pages() const { return pages_; }
  online_state& online() { return online_; }
  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }

  QMenuBar* MainMenu1;
  tab_pages* pagecontrol1;
  QStatusBar* StatusBar1;
  QMenu* pm1;
  QAction* mi_close;
  std::array<QWidget*, main_sheet_count> sheets{};
  QWidget* ts_tjq;
  QWidget* ts_zh;
  QWidget* ts_fxd;
  QWidget* ts_moredb;
  QWidget* ts_zbpx;
  QWidget* ts_zbpxz;
  QWidget* ts_tdsh;
  QWidget* ts_set;
  QAction *n_zh, *n_fxd, *n_moredb, *n_bluefxd, *n_tjq, *n_zbpx, *n_tdsh, *n_sjbh, *n_set;
  QAction *n_cpstyle, *n_gxsjq, *n_jsq, *n_jsb, *n_help, *n_exit;

  // --- what other windows use ------------------------------------------------
  std::string status_text() const;
  void set_status_text(const std::string& text);
  std::uint8_t open_tab_count() const { return tabs_.open_tab_count(); }
  const tab_rule& tabs() const { return tabs_; }
  // The tab rule for a sheet of pagecontrol1: made visible (count + 1, moved
  // to position count - 1) when hidden, then activated.
  void show_sheet_by_tab_rule(QWidget* sheet);
  // Hidden, the count lowered only when it was visible.
  void hide_sheet_by_tab_rule(QWidget* sheet);
  bool sheet_visible(QWidget* sheet) const;
  void activate_sheet(QWidget* sheet);
  // The sheet ids of the visible tabs, left to right, as the tab bar shows them.
  std::vector<int> visible_tabs() const;
  // The caption of the tab in front, without the blanks some captions carry;
  // empty when no tab is visible.
  std::string active_sheet_caption() const;
  // Before the history or the kind changes; include_draw_window false for
  // 数据更新, which opens that very window next.
  void close_all_pages(bool include_draw_window = true);
  // The update with the fetch and popup of this window (callers show the
  // banner, or hand in what runs just before the page is fetched).
  web_update_result run_web_update(const std::function<void()>& before_fetch = {});

  // --- handlers ----------------------------------------------------------------
  void first_showing();
  void n_fxdClick();
  void n_zhClick();
  void n_moredbClick();
  void n_zbpxClick();
  void n_tdshClick();
  void n_tjqClick();
  void n_setClick();
  void n_bluefxdClick();
  void n_sjbhClick();
  void n_cpstyleClick();
  void n_gxsjqClick();
  void n_jsqClick();
  void n_jsbClick();
  void n_helpClick();
  void n_exitClick();
  void mi_closeClick();
  void pagecontrol1Change();
  void FormClose();

  // --- what the desktop does; tests replace these -------------------------------
  std::function<fetch_result(const std::string&)> fetch_page;
  std::function<bool(const std::string&)> run_program;
  std::function<bool(const std::string&)> open_file;
  url_opener open_link;
  std::function<std::string()> path_variable;
  std::function<void()> end_application;
  // The combination page's 'save the current conditions' (exitset.zh at close).
  std::function<void(const std::string& path)> save_main_conditions;
  // The kind switch's steps on the other windows (kind_switch_windows.h),
  // after the shared state and the caption follow the new kind, given the
  // kind switched from; returns what the status bar tells of results that
  // had to go ("" for none).
  std::function<std::string(const kind_values& before)> on_kind_switched;
  // After a kind switch, and after the draw-data window or the data
  // transform changed the draws: every window drops what it kept of the
  // history before (form::history_changed).
  std::function<void()> on_history_changed;
  // 蓝号剖析's analysis: the indicator management page's 开始剖析 of the
  // formula under the name over low .. high.
  std::function<void(const std::string& formula, const std::string& name, std::int32_t low, std::int32_t high)>
      analyse_indicator;

  // The banker/kill page's formula schemes of the current kind, read by the
  // kind switch.
  kind_schemes schemes;

 protected:
  bool event(QEvent* e) override;
  void framed() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The least size the pages ask for, within the screen.
  void bound_least_size();
  // Once, at the first showing: asks for the maximise and returns once the
  // window stands maximised and drawn.
  void stand_maximised();
  void maximise();
  // Maximised by the window manager (or there is none to do it) and on screen.
  bool standing_maximised() const;
  bool maximise_pending_ = false;
  std::optional<QSize> size_before_maximise_;
  bool maximised_size_came_ = false;
  // The room the least size was last bounded by.
  QSize least_room_;
  // The page in the slot, made first when it is not made yet.
  form* page_of(form*& slot, const char* name);
  struct page_place {
    form** slot;
    QWidget* sheet;
    const char* name;
  };
  // The pages the main window embeds in its sheets.
  std::array<page_place, 7> page_places();
  void open_page(form* page, main_sheet sheet, const char* status, bool close_draw_window);
  void sync_tabs();
  int sheet_id(QWidget* sheet) const;
  void start_tool(const std::vector<std::string>& programs, const char* missing_message);
  void build_menu();

  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  main_pages pages_;
  online_state online_;
  tab_rule tabs_{main_sheet_count};
  QLabel* status_panel0_;
  bool first_shown_ = false;
  bool syncing_ = false;
};

}  // namespace tesmira
