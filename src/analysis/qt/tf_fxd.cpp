#include "analysis/qt/tf_fxd.h"

#include <QHideEvent>
#include <QVBoxLayout>

#include "analysis/common_combinations.h"
#include "analysis/jigsaw.h"
#include "analysis/qt/fxd_tabs.h"
#include "charts/qt/scroll_controls.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "platform/qt/desktop.h"
#include "platform/qt/image_control.h"
#include "platform/qt/late_controls.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

Tf_fxd::Tf_fxd(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window),
      scrolling(this, d, fxd_scroller(), [this] { return active_tab(); },
                [this](int tab, int step) {
                  if (tab_scroll[static_cast<std::size_t>(tab)]) tab_scroll[static_cast<std::size_t>(tab)](step);
                }),
      ctx_(ctx),
      shell_(shell),
      settings_(settings) {
  setObjectName("f_fxd");
  setWindowTitle(QString::fromUtf8("走势分析"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);

  pc_redfxd = new tab_pages(this);
  pc_redfxd->setObjectName("pc_redfxd");
  for (int i = 0; i < fxd_tab_count; ++i) {
    const fxd_tab_design& t = fxd_tabs()[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromUtf8(t.sheet.data(), static_cast<int>(t.sheet.size())));
    auto* sheet_layout = new QVBoxLayout(sheet);
    sheet_layout->setContentsMargins(2, 2, 2, 2);
    sheets[static_cast<std::size_t>(i)] = sheet;
    pc_redfxd->addTab(sheet, QString::fromUtf8(t.caption.data(), static_cast<int>(t.caption.size())));
    if (!t.shown) pc_redfxd->setTabVisible(i, false);
  }
  layout->addWidget(pc_redfxd, 1);
  build_display_menu();
  pm2 = new QMenu(this);
  pm2->setObjectName("pm2");
  build_pick_menu(*this);

  // The user's lists, before any tab is built (the tabs fill their controls
  // from them). A file that cannot be read is named in its own box and its
  // list stays empty: the page opens all the same.
  fxd_user_lists lists = read_fxd_user_lists(ctx_.app_dir);
  common_combinations = std::move(lists.common_combinations);
  shape_combinations = std::move(lists.shape_combinations);
  layout_names = std::move(lists.layout_names);
  jigsaw_lines = std::move(lists.jigsaw_lines);
  common_file_ = lists.common;
  shapes_file_ = lists.shapes;
  layout_names_file = lists.layout_names_file;
  // One in a folder the start's box named as one the user may not enter
  // would only say that again.
  for (const fxd_user_lists::unread_file& e : lists.errors)
    if (!ctx_.told_at_start(e.path)) get_dialogs().error(e.message);
  // A default jigsaw that could not be read has no file, as one too long for
  // the page: 修改 keeps its lines in memory until 创建 or 载入 names one.
  default_jigsaw = lists.jigsaw;
  // A default jigsaw beyond what 指标拼图 holds is refused at start, and since
  // it could not be taken it is never written over: the tab goes on without
  // a file until 创建 or 载入 names one.
  if (jigsaw_lines.size() > jigsaw_line_limit) {
    const std::string too_long = jigsaw_too_long(default_jigsaw_path(ctx_.app_dir), jigsaw_lines.size()).what();
    get_dialogs().message(too_long);
    default_jigsaw.refuse(too_long);
    jigsaw_lines.clear();
  }
  jigsaw_file = default_jigsaw.refused() ? std::string() : default_jigsaw_path(ctx_.app_dir);

  groups_ = {{build_matrix_tab, {fxd_hns}},
             {build_indicator_trend_tab, {fxd_zbzs}},
             {build_data_tables_tab, {fxd_cgd}},
             {build_map_tab, {fxd_fbd}},
             {build_omission_tabs, {fxd_zhyltb, fxd_ws_zqyltb}},
             {build_conversion_tab, {fxd_zhb}},
             {build_extended_tabs, {fxd_extend, fxd_extend2}},
             {build_combination_tab, {fxd_zbzhfx}},
             {build_shape_tabs, {fxd_zbzhxt, fxd_zhxtdb}},
             {build_jigsaw_tab, {fxd_zbzhdb}},
             {build_interval_charts, {fxd_ysd, fxd_jgd, fxd_average}},
             {build_number_omission_tab, {fxd_dgqzylzs}}};
  build_tab(fxd_hns);

  pc_redfxd->setCurrentIndex(fxd_hns);
  connect(pc_redfxd, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_redfxdChange();
          }));
  on_show = [this] { FormShow(); };
  on_mouse_wheel = [this](int delta, int, int) { FormMouseWheel(delta); };
}

Tf_fxd::tab_group* Tf_fxd::group_of(int tab) {
  for (tab_group& g : groups_)
    for (int t : g.tabs)
      if (t == tab) return &g;
  return nullptr;
}

const Tf_fxd::tab_group* Tf_fxd::group_of(int tab) const { return const_cast<Tf_fxd*>(this)->group_of(tab); }

bool Tf_fxd::tab_built(int tab) const {
  const tab_group* g = group_of(tab);
  return g && g->built;
}

bool Tf_fxd::build_tab(int tab) {
  tab_group* g = group_of(tab);
  if (!g || g->built) return false;
  g->built = true;
  // The sheet in front is on screen: its controls are placed before its
  // show step draws into them.
  QWidget* front = nullptr;
  for (int t : g->tabs)
    if (sheets[static_cast<std::size_t>(t)]->isVisible()) front = sheets[static_cast<std::size_t>(t)];
  if (front) add_controls_out_of_sight(*front, [this, g] { g->build(*this); });
  else g->build(*this);
  for (auto& step : g->then) step();
  g->then.clear();
  // What the tabs would have refilled at the page's last show: they meet
  // the history and the lists as they stand now.
  cursor_guard keep(ctx_.draw_store);
  for (int t : g->tabs)
    if (auto& refill = page_shown[static_cast<std::size_t>(t)]) refill();
  return true;
}

void Tf_fxd::when_built(int tab, std::function<void()> step) {
  tab_group* g = group_of(tab);
  if (!g) return;
  if (g->built) step();
  else g->then.push_back(std::move(step));
}

void Tf_fxd::build_display_menu() {
  pm1 = new QMenu(this);
  pm1->setObjectName("pm1");
  const auto modes = scrolling.add_display_modes(pm1, display_mode, [this] { refresh_active_table(); });
  pm_item_ballnum = modes[0];
  pm_item_ball = modes[1];
  pm_item_squarenum = modes[2];
  pm_item_square = modes[3];
  pm1->addSeparator();
  const scroll_menu_actions scroll = scrolling.add_scroll_menu(
      pm1, 0,
      {"pm_item_startmove", "N_stopmove", "pm_item_movedir", "N_scroll_down", "向下滚动", "n_scroll_up", "向上滚动",
       "N9", {"pm_item_slow", "pm_item_mid", "pm_item_quick", "pm_item_veryquick"}});
  pm_item_startmove = scroll.start;
  N_stopmove = scroll.stop;
  N_scroll_down = scroll.forward;
  n_scroll_up = scroll.back;
  pm_item_slow = scroll.speeds[0];
  pm_item_mid = scroll.speeds[1];
  pm_item_quick = scroll.speeds[2];
  pm_item_veryquick = scroll.speeds[3];
  pm1->addSeparator();
  n_selfcond = add_menu_item(pm1, get_dialogs(), {"n_selfcond", "过滤条件", [this] { n_selfcondClick(); }});

  static constexpr const char* timer_names[fxd_scroll_timer_count] = {"t_zhyltb_scroll", "t_ws_zqyltb_scroll",
                                                                      "t_redfbd_scroll", "t_zbzs_scroll"};
  scrolling.add_timers(timer_names);
  for (int t = 0; t < fxd_scroll_timer_count; ++t) timers[static_cast<std::size_t>(t)] = scrolling.timer_at(t);
}

void Tf_fxd::FormShow() {
  in_show_ = true;
  {
    // The refills walk the history for their issue lists; the active tab's
    // show then draws from where the cursor stood.
    cursor_guard keep(ctx_.draw_store);
    for (auto& refill : page_shown)
      if (refill) refill();
  }
  in_show_ = false;
  const int tab = active_tab();
  // A tab made current while the page was out of sight is drawn now.
  const bool built_now = build_tab(tab);
  const bool redraw = fxd_redraws_on_page_show(tab) || history_changed_ || built_now;
  history_changed_ = false;
  if (redraw && tab >= 0 && tab < fxd_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_fxd::history_changed() {
  for (auto& drop : tab_history_changed)
    if (drop) drop();
  history_changed_ = true;
}

void Tf_fxd::pc_redfxdChange() {
  const int tab = active_tab();
  build_tab(tab);
  if (tab >= 0 && tab < fxd_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_fxd::FormMouseWheel(int delta) {
  if (delta == 0) return;
  const int tab = active_tab();
  if (fxd_wheel_scrolls(tab) && tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](delta < 0 ? 1 : -1);
}

// --- the display menu and the timers ----------------------------------------------

void Tf_fxd::refresh_active_table() {
  const int tab = active_tab();
  if (fxd_display_mode_redraws(tab) && tab_refresh[static_cast<std::size_t>(tab)])
    tab_refresh[static_cast<std::size_t>(tab)]();
}

void Tf_fxd::n_selfcondClick() {
  if (add_self_condition) add_self_condition();
}

void Tf_fxd::hideEvent(QHideEvent* e) {
  stop_scrolling();
  form::hideEvent(e);
}

// --- the common combination lists --------------------------------------------------

bool Tf_fxd::reread_if_unread(file_read_state& state, const std::string& path, std::vector<std::string>& lines) {
  if (!state.refused()) return true;
  try {
    lines = read_list_file(path);
  } catch (const io_error& e) {
    get_dialogs().error(combination_list_unread_message(e.what()));
    return false;
  }
  state.read();
  return true;
}

bool Tf_fxd::save_common_combinations() {
  try {
    write_gbk_lines(common_combination_path(ctx_.app_dir), common_combinations);
  } catch (const io_error& e) {
    get_dialogs().error(e.what());
    return false;
  }
  return true;
}

bool Tf_fxd::save_common_shapes() {
  try {
    write_gbk_lines(shape_combination_path(ctx_.app_dir), shape_combinations);
  } catch (const io_error& e) {
    get_dialogs().error(e.what());
    return false;
  }
  return true;
}

bool Tf_fxd::edit_common_combinations() {
  if (!f_regularzbzhset) return false;
  // A file creation could not read is tried again, so its lines are never
  // replaced by an edit of a list the page never had.
  if (common_file_.refused()) {
    if (!reread_if_unread(common_file_, common_combination_path(ctx_.app_dir), common_combinations)) return false;
    if (on_common_combinations_changed) on_common_combinations_changed();
  }
  std::optional<std::vector<std::string>> lines = f_regularzbzhset->edit_lines(common_combinations);
  if (!lines) return false;
  common_combinations = std::move(*lines);
  save_common_combinations();
  if (on_common_combinations_changed) on_common_combinations_changed();
  return true;
}

bool Tf_fxd::edit_shape_combinations() {
  if (!f_regularzbzhset) return false;
  if (shapes_file_.refused()) {
    if (!reread_if_unread(shapes_file_, shape_combination_path(ctx_.app_dir), shape_combinations)) return false;
    if (on_shape_combinations_changed) on_shape_combinations_changed();
  }
  std::optional<std::vector<std::string>> lines = f_regularzbzhset->edit_lines(shape_combinations);
  if (!lines) return false;
  shape_combinations = std::move(*lines);
  save_common_shapes();
  if (on_shape_combinations_changed) on_shape_combinations_changed();
  return true;
}

}  // namespace tesmira
