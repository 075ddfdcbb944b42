#include "indicators/qt/tf_zbpxz.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "core/shell_state.h"
#include "charts/qt/scroll_controls.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/stretch_lists.h"

namespace tesmira {

namespace {

// The names of the bars the views of the scrolling charts make under their
// image.
QString bar_name_of(int tab) {
  switch (tab) {
    case tab_jzzs: return QStringLiteral("sb_zhzs_h");
    case tab_mlsjfbd: return QStringLiteral("sb_mlsjfbd_h");
    case tab_mlsjtyzsd: return QStringLiteral("sb_mlsjtyzsd_h");
    case tab_yszsd: return QStringLiteral("sb_yszsd_h");
    case tab_tzd: return QStringLiteral("sb_tzd_h");
    case tab_change: return QStringLiteral("sb_change_h");
    case tab_ftc: return QStringLiteral("sb_ftc_kxd");
    case tab_ylzzs: return QStringLiteral("sb_ylzzs_h");
    case tab_dgqzylzs: return QStringLiteral("sb_dgqzylzzs_h");
    case tab_sjzfdzs: return QStringLiteral("sb_sjzfdzs_h");
    default: return {};
  }
}

// Two charts scroll through entries of their own (a value's occurrences, the
// segments of the cut) rather than through the history.
chart_view::window window_of(int tab) {
  return tab == tab_dgqzylzs || tab == tab_sjzfdzs ? chart_view::window::entries : chart_view::window::history;
}

}  // namespace

Tf_zbpxz::Tf_zbpxz(app_context& ctx, shell_state& shell, dialogs& d)
    : form(d, nullptr, Qt::Window),
      scrolling(this, d, analysis_scroller(), [this] { return active_tab(); },
                [this](int tab, int step) {
                  if (tab_scroll[static_cast<std::size_t>(tab)]) tab_scroll[static_cast<std::size_t>(tab)](step);
                }),
      ctx_(ctx),
      shell_(shell) {
  setObjectName("f_zbpxz");
  setWindowTitle(QString::fromUtf8("指标剖析"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(2);

  pc_zbpxz = new QTabWidget(this);
  pc_zbpxz->setObjectName("pc_zbpxz");
  for (int i = 0; i < analysis_tab_count; ++i) {
    const analysis_tab_design& t = analysis_tabs()[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromUtf8(t.sheet.data(), static_cast<int>(t.sheet.size())));
    auto* sheet_layout = new QVBoxLayout(sheet);
    sheet_layout->setContentsMargins(2, 2, 2, 2);
    if (!t.image.empty()) {
      auto* view = new chart_view(ctx_.draw_store, sheet,
                                  QString::fromUtf8(t.image.data(), static_cast<int>(t.image.size())),
                                  bar_name_of(i), window_of(i));
      image_control* image = view->image();
      // A bar over entries keeps the sheet's spacing from the image, as it
      // had when the tab made it.
      if (window_of(i) == chart_view::window::entries) view->layout()->setSpacing(sheet_layout->spacing());
      sheet_layout->addWidget(view, 1);
      images[static_cast<std::size_t>(i)] = image;
      views[static_cast<std::size_t>(i)] = view;
    } else {
      sheet_layout->addStretch(1);
    }
    sheets[static_cast<std::size_t>(i)] = sheet;
    pc_zbpxz->addTab(sheet, QString::fromUtf8(t.caption.data(), static_cast<int>(t.caption.size())));
  }
  layout->addWidget(pc_zbpxz, 1);
  connect(pc_zbpxz, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_zbpxzChange();
          }));

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  status_panel0_ = new QLabel(StatusBar1);
  status_panel0_->setObjectName("StatusBar1_panel0");
  status_panel0_->setTextFormat(Qt::PlainText);
  status_panel0_->setMinimumWidth(1000);
  StatusBar1->addWidget(status_panel0_, 1);
  layout->addWidget(StatusBar1);

  // --- the two popup menus ---------------------------------------------------------
  pm1 = new QMenu(this);
  pm1->setObjectName("pm1");
  const auto modes = scrolling.add_display_modes(pm1, display_mode, [this] { refresh_active_grid(); });
  pm_item_ballnum = modes[0];
  pm_item_ball = modes[1];
  pm_item_squarenum = modes[2];
  pm_item_square = modes[3];
  pm1->addSeparator();
  const scroll_menu_actions grid = scrolling.add_scroll_menu(
      pm1, scroll_menu_grid,
      {"pm_item_startmove", "N_stopmove", "pm_item_movedir", "N_scroll_down", "向下滚动", "n_scroll_up", "向上滚动",
       "N9", {"pm_item_slow", "pm_item_mid", "pm_item_quick", "pm_item_veryquick"}});
  pm_item_startmove = grid.start;
  N_stopmove = grid.stop;
  N_scroll_down = grid.forward;
  n_scroll_up = grid.back;
  pm_item_slow = grid.speeds[0];
  pm_item_mid = grid.speeds[1];
  pm_item_quick = grid.speeds[2];
  pm_item_veryquick = grid.speeds[3];

  pm_zsd = new QMenu(this);
  pm_zsd->setObjectName("pm_zsd");
  const scroll_menu_actions chart = scrolling.add_scroll_menu(
      pm_zsd, scroll_menu_chart,
      {"mi_zsd_start", "mi_zsd_stop", "MenuItem9", "mi_zsd_right", "向右滚动", "mi_zsd_left", "向左滚动", "MenuItem12",
       {"mi_zsd_slow", "mi_zsd_mid", "mi_zsd_quick", "mi_zsd_veryquick"}});
  mi_zsd_start = chart.start;
  mi_zsd_stop = chart.stop;
  mi_zsd_right = chart.forward;
  mi_zsd_left = chart.back;
  mi_zsd_slow = chart.speeds[0];
  mi_zsd_mid = chart.speeds[1];
  mi_zsd_quick = chart.speeds[2];
  mi_zsd_veryquick = chart.speeds[3];

  // The chart images of the five scrolling charts carry pm_zsd; the two grid
  // tabs carry pm1 (their grids open it on a right click).
  for (int tab : {tab_ftc, tab_jzzs, tab_mlsjfbd, tab_mlsjtyzsd, tab_ylzzs}) {
    image_control* image = images[static_cast<std::size_t>(tab)];
    image->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(image, &QWidget::customContextMenuRequested, this,
            [this, image](const QPoint& p) { pm_zsd->popup(image->mapToGlobal(p)); });
  }
  for (int tab : {tab_txd, tab_ylfbd}) {
    QWidget* sheet = sheets[static_cast<std::size_t>(tab)];
    sheet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sheet, &QWidget::customContextMenuRequested, this,
            [this, sheet](const QPoint& p) { pm1->popup(sheet->mapToGlobal(p)); });
  }

  static constexpr const char* timer_names[scroll_timer_count] = {
      "t_ylfbd_scroll", "t_txd_scroll", "t_jzzs_scroll", "t_sjfbd_scroll",
      "t_tyzsd_scroll", "t_ylzzs_scroll", "t_ftc_scroll"};
  scrolling.add_timers(timer_names);
  for (int t = 0; t < scroll_timer_count; ++t) timers[static_cast<std::size_t>(t)] = scrolling.timer_at(t);

  build_signal_tab(*this);
  build_mean_chart_tab(*this);
  build_occurrence_tab(*this);
  build_stacked_chart_tabs(*this);
  build_distribution_tab(*this);
  build_field_tab(*this);
  build_omission_count_tab(*this);
  build_omission_table_tab(*this);
  build_characteristic_tab(*this);
  build_itemized_tab(*this);
  build_segment_tab(*this);
  build_omission_trend_tabs(*this);

  // Placed for the screen size taken at start; a modal show places it over
  // the comprehensive page's sheet instead.
  move(0, 60);
  resize(shell_.screen_width, shell_.screen_height - 90);
  on_show = [this] { FormShow(); };
  on_close = [this] { FormClose(); };
}

void Tf_zbpxz::set_status_text(const std::string& text) { status_panel0_->setText(QString::fromStdString(text)); }

// --- the hand-over and the show modes --------------------------------------------

void Tf_zbpxz::take_series(const std::string& caption, std::int32_t low, std::int32_t high) {
  setWindowTitle(QString::fromStdString(caption));
  range_low = low;
  range_high = high;
}

void Tf_zbpxz::close_if_shown() {
  if (is_shown() || is_embedded()) close_window();
}

void Tf_zbpxz::show_embedded(const analysis_handover& h) {
  take_series(h.caption, h.range_low, h.range_high);
  // A hand-over that keeps the names of the key being picked leaves them.
  if (h.names_series) {
    shell_.analysed_indicator_code = h.indicator_code;
    shell_.analysed_formula = h.formula;
  }
  if (host.set_main_status) host.set_main_status(analysis_main_status(h.caption));
  begin_cursor_scope(h.entry_issue);
  QWidget* sheet = host.show_sheet ? host.show_sheet(analysis_sheet_caption(h.caption)) : nullptr;
  hide_window();
  if (sheet) embed_into(sheet);
  show_window();
}

modal_result Tf_zbpxz::show_modal_over(const std::string& caption, std::int32_t low, std::int32_t high,
                                       std::optional<std::int32_t> entry_issue) {
  // A window on screen (embedded in its sheet) cannot become modal: it goes
  // back into its hidden state first, its sheet with it.
  close_if_shown();
  begin_cursor_scope(entry_issue);
  take_series(caption, low, high);
  // Over a value dialog that stays on top itself; placed before it is shown,
  // so the window manager maps it there rather than where it last stood.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  place_unparented();
  const modal_result r = show_modal();
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
  return r;
}

modal_result Tf_zbpxz::show_scratch(const std::vector<scratch_row>& rows, const std::string& caption,
                                    std::optional<range_override> range) {
  close_if_shown();
  handover_request request;
  request.caption = caption;
  request.show = analysis_show::scratch;
  request.series = rows;
  request.range = range;
  modal_result r = modal_result::none;
  analysis_window_port window = port();
  window.show_modal = [this, &r](const analysis_handover& h) {
    take_series(h.caption, h.range_low, h.range_high);
    begin_cursor_scope(h.entry_issue);
    place_unparented();
    r = show_modal();
  };
  hand_over(ctx_, request, window);
  return r;
}

analysis_window_port Tf_zbpxz::port() {
  analysis_window_port p;
  p.show_embedded = [this](const analysis_handover& h) { show_embedded(h); };
  p.show_modal = [this](const analysis_handover& h) {
    show_modal_over(h.caption, h.range_low, h.range_high, h.entry_issue);
  };
  p.name_series = [this](const std::string& code, const std::string& formula) {
    shell_.analysed_indicator_code = code;
    shell_.analysed_formula = formula;
  };
  return p;
}

void Tf_zbpxz::place_unparented() {
  if (!host.modal_area) return;
  const QRect area = host.modal_area();
  if (area.isEmpty()) return;
  place_by_frame(area.topLeft(), area.size());
}

void Tf_zbpxz::FormShow() {
  // A show without an opener's draw (the scratch rows) returns to the place
  // it was shown at.
  if (!outside_issue_) outside_issue_ = current_issue();
  own_issue_.reset();
  on_screen_ = true;
  if (!is_embedded()) place_unparented();
  show_state = reset_show_state(range_low);
  issues = store_issues(ctx_.draw_store);
  for (image_control* image : images)
    if (image) image->clear_crosshair();
  for (const auto& shown : tab_window_shown)
    if (shown) shown();
  // The two first tabs are drawn from the cursor the opener placed; the
  // builders return to it themselves.
  in_show_ = true;
  pc_zbpxz->setCurrentIndex(tab_jzzs);
  pc_zbpxz->setCurrentIndex(tab_ftc);
  in_show_ = false;
  if (tab_show[tab_jzzs]) tab_show[tab_jzzs]();
  if (tab_show[tab_ftc]) tab_show[tab_ftc]();
  set_status_text(analysis_tab_status(caption(), tab_ftc));
}

void Tf_zbpxz::FormClose() {
  stop_scrolling();
  leave_screen();
  outside_issue_.reset();
  own_issue_.reset();
  un_embed();
  // Run on its own (not through close_window) the step must still leave the
  // window hidden, never as a stray top-level window.
  if (!is_modal_running()) hide_window();
  if (host.hide_sheet) host.hide_sheet();
}

void Tf_zbpxz::pc_zbpxzChange() {
  const int tab = active_tab();
  set_status_text(analysis_tab_status(caption(), tab));
  if (tab >= 0 && tab < analysis_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_zbpxz::refresh_active_grid() {
  const int tab = active_tab();
  if ((tab == tab_ylfbd || tab == tab_txd) && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_zbpxz::b_fqfwClick() {
  if (!pick_range) return;
  const auto [low, high] = pick_range(range_low, range_high);
  range_low = low;
  range_high = high;
}

// --- the popup menus and the timers -----------------------------------------------

void Tf_zbpxz::hideEvent(QHideEvent* e) {
  stop_scrolling();
  leave_screen();
  form::hideEvent(e);
}

void Tf_zbpxz::showEvent(QShowEvent* e) {
  form::showEvent(e);
  // Only a window that left the screen while still open (its sheet hidden)
  // comes back to its own place; a new show is FormShow's.
  if (is_shown() && !on_screen_ && own_issue_) enter_screen();
}

// --- the cursor while the window is on screen ----------------------------------------

std::optional<std::int32_t> Tf_zbpxz::current_issue() const {
  const t_s_dm& ds = ctx_.draw_store;
  if (ds.recno() < 1 || ds.recno() > ds.count()) return std::nullopt;
  return ds.record(ds.recno())[0];
}

void Tf_zbpxz::go_to_issue(std::int32_t issue) {
  if (current_issue() != issue) move_cursor_to_issue(ctx_.draw_store, issue);
}

void Tf_zbpxz::begin_cursor_scope(std::optional<std::int32_t> entry_issue) {
  // The hand-over has placed the cursor for the new series: the place the
  // window held before is given up, not restored.
  on_screen_ = false;
  own_issue_.reset();
  outside_issue_ = entry_issue;
}

void Tf_zbpxz::leave_screen() {
  if (!on_screen_) return;
  on_screen_ = false;
  own_issue_ = current_issue();
  if (outside_issue_) go_to_issue(*outside_issue_);
}

void Tf_zbpxz::enter_screen() {
  on_screen_ = true;
  outside_issue_ = current_issue();
  if (own_issue_) go_to_issue(*own_issue_);
}

}  // namespace tesmira
