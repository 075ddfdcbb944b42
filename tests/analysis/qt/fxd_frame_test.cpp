// The frame of the comprehensive page: its tabs and when they are built,
// creation with the user's list files, what every show runs and in which order, the wheel, the
// crosshair, the display menu with its timers and the 设置 of the two
// common combination lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QWheelEvent>
#include <QTimer>

#include "analysis/qt/fxd_fixture.h"
#include "charts/qt/chart_view.h"
#include "platform/qt/desktop.h"
#include "platform_qt/tab_keys.h"

namespace tesmira {
namespace {

using test::fxd_fixture;
using test::fxd_setup;

// Checks the widget against the fxd_tabs() table: index i means the same tab in the table, in the
// tab widget and in the page's sheets. Hidden tabs keep their index, so the count covers them too.
TEST_F(fxd_fixture, opens_on_the_matrix_tab_with_the_hidden_tabs_out_of_sight) {
  EXPECT_EQ(w->active_tab(), fxd_hns);
  EXPECT_EQ(w->windowTitle().toStdString(), "走势分析");
  ASSERT_EQ(w->pc_redfxd->count(), fxd_tab_count);
  for (int i = 0; i < fxd_tab_count; ++i) {
    const fxd_tab_design& t = fxd_tabs()[static_cast<std::size_t>(i)];
    EXPECT_EQ(w->pc_redfxd->isTabVisible(i), t.shown) << t.sheet;
    EXPECT_EQ(w->pc_redfxd->tabText(i).toStdString(), t.caption);
    EXPECT_EQ(w->sheets[static_cast<std::size_t>(i)]->objectName().toStdString(), t.sheet);
  }
}

TEST_F(fxd_fixture, keys_and_the_wheel_on_the_tab_row_never_reach_a_hidden_tab) {
  testing::expect_keys_and_wheel_skip_hidden_tabs(w->pc_redfxd, "综合分析");
}

// With no list files in the folder, creation fills in the eleven layout names and saves them,
// while the two combination lists are created as empty files. file_size would throw for a missing
// file, so it also proves they exist.
TEST_F(fxd_fixture, a_first_start_writes_the_layout_names_and_two_empty_lists) {
  EXPECT_TRUE(w->common_combinations.empty());
  EXPECT_TRUE(w->shape_combinations.empty());
  ASSERT_EQ(w->layout_names.size(), 11u);
  EXPECT_EQ(w->layout_names[0], "常规行列式");
  EXPECT_EQ(w->layout_names[10], "内置行列式10");
  EXPECT_EQ(read_save_file("hnssort.txt"), w->layout_names);
  EXPECT_EQ(std::filesystem::file_size(save_path("zbzhfx.txt")), 0u);
  EXPECT_EQ(std::filesystem::file_size(save_path("zbzhxt.txt")), 0u);
  EXPECT_EQ(w->jigsaw_file, dir.file("database/zbzh.zbz"));
}

// The start pays for 行列式 alone: every other tab is built when it is first
// shown, with the tabs its builder makes together, its controls placed and
// its lists filled before it draws.
TEST_F(fxd_fixture, a_tab_is_built_at_its_first_show_with_the_tabs_made_together) {
  EXPECT_TRUE(w->tab_built(fxd_hns));
  for (int t = 0; t < fxd_tab_count; ++t)
    if (t != fxd_hns) EXPECT_FALSE(w->tab_built(t)) << fxd_tabs()[static_cast<std::size_t>(t)].caption;
  // Controls of an unbuilt tab do not exist at all, so code looking them up by name gets null
  // until the tab is shown.
  EXPECT_EQ(w->findChild<QWidget*>("sg_zhb1"), nullptr);

  // Checked before the event loop turns: the tab's show step draws then.
  w->pc_redfxd->setCurrentIndex(fxd_zhb);
  EXPECT_TRUE(w->tab_built(fxd_zhb));
  auto* to = control<combo_box>("cb_zhb1sh_qsto");
  ASSERT_NE(to, nullptr);
  // The 200 draws of the default set-up. The tab missed the refill done when the page was shown,
  // so building it has to catch up.
  EXPECT_EQ(to->count(), 200);  // filled as a show of the page fills it
  auto* grid = control<QWidget>("sg_zhb1");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_GT(grid->width(), 1000);  // placed in the sheet, not at a control's first size

  show_tab(fxd_ysd);
  // Showing one of these three builds all of them; a tab outside the group stays unbuilt.
  for (int t : {fxd_ysd, fxd_jgd, fxd_average}) EXPECT_TRUE(w->tab_built(t));
  EXPECT_FALSE(w->tab_built(fxd_zbzhxt));
}

// when_built holds a step back until its tab exists and runs it once. Showing the page is not
// enough, and coming back to the tab does not repeat it.
TEST_F(fxd_fixture, the_programs_steps_on_a_tab_run_once_it_is_built) {
  int ran = 0;
  w->when_built(fxd_zbzhdb, [&] {
    ++ran;
    // By the time the step runs, the tab's own objects can be found, so a step may safely look
    // them up.
    EXPECT_NE(w->findChild<QObject*>("jigsaw_tab"), nullptr);
  });
  show_page();
  EXPECT_EQ(ran, 0);
  show_tab(fxd_zbzhdb);
  EXPECT_EQ(ran, 1);
  show_tab(fxd_hns);
  show_tab(fxd_zbzhdb);
  EXPECT_EQ(ran, 1);
  // On a built tab the step runs at once.
  w->when_built(fxd_zbzhdb, [&] { ++ran; });
  EXPECT_EQ(ran, 2);
}

// What the tabs show of a first start and of the files a user has.
TEST_F(fxd_fixture, a_first_start_opens_on_the_matrix_operations_with_the_layouts_and_empty_lists) {
  // These two belong to the matrix tab, built at the start; the controls looked up later need
  // their tabs shown first.
  auto* pc_hns = control<QTabWidget>("pc_hns");
  auto* cb_sort = control<combo_box>("cb_sort");
  ASSERT_TRUE(pc_hns && cb_sort);
  EXPECT_EQ(pc_hns->currentWidget()->objectName().toStdString(), "ts_hns_oper");
  ASSERT_EQ(cb_sort->count(), 11);
  EXPECT_EQ(cb_sort->item_index(), 0);
  EXPECT_EQ(cb_sort->item_u8(0), "常规行列式");
  EXPECT_EQ(cb_sort->item_u8(10), "内置行列式10");
  show_tab(fxd_zbzhxt);
  show_tab(fxd_zbzhfx);
  auto* zbzhxt = control<combo_box>("cb_zbzhxt_style");
  auto* zhxtdb = control<combo_box>("cb_zhxtdb_style");
  auto* zbzhfx = control<QListWidget>("lb_zbzhfx_style");
  ASSERT_TRUE(zbzhxt && zhxtdb && zbzhfx);
  EXPECT_EQ(zbzhxt->count(), 0);
  EXPECT_EQ(zhxtdb->count(), 0);
  EXPECT_EQ(zbzhfx->count(), 0);
}

// A small history with all three list files already in place, to check that a user's own content
// wins over the first-start defaults.
struct user_files : fxd_fixture {
  user_files() : fxd_fixture(fxd_setup{.draws = 40}) {}
  // Creation reads the files, so they have to be written before it.
  void before_create() override {
    write_save_file("zbzhfx.txt", {"甲        z_hz z_kd", "乙        z_ac"});
    write_save_file("zbzhxt.txt", {"形态        z_num1_w z_num2_w", "二        z_hz z_kd z_ac"});
    write_save_file("hnssort.txt", {"我的行列式", "第二"});
  }
};

TEST_F(user_files, fill_the_lists_of_their_tabs_with_the_first_line_chosen) {
  show_tab(fxd_zbzhxt);
  show_tab(fxd_zbzhfx);
  auto* cb_sort = control<combo_box>("cb_sort");
  auto* zbzhxt = control<combo_box>("cb_zbzhxt_style");
  auto* zhxtdb = control<combo_box>("cb_zhxtdb_style");
  auto* zbzhfx = control<QListWidget>("lb_zbzhfx_style");
  ASSERT_TRUE(cb_sort && zbzhxt && zhxtdb && zbzhfx);
  EXPECT_EQ(cb_sort->count(), 2);
  // The first line is the chosen one after filling, for this list and for the two combination
  // lists below.
  EXPECT_EQ(cb_sort->item_u8(cb_sort->item_index()), "我的行列式");
  for (combo_box* c : {zbzhxt, zhxtdb}) {
    ASSERT_EQ(c->count(), 2) << c->objectName().toStdString();
    EXPECT_EQ(c->item_u8(c->item_index()), "形态        z_num1_w z_num2_w");
  }
  ASSERT_EQ(zbzhfx->count(), 2);
  EXPECT_EQ(zbzhfx->item(0)->text().toStdString(), "甲        z_hz z_kd");
  // An existing layout file must come through unchanged, without the built-in names being written
  // over it.
  EXPECT_EQ(read_save_file("hnssort.txt"), (std::vector<std::string>{"我的行列式", "第二"}));
}

// Each of the three files unreadable in turn: its box names it, its list is
// empty, the others are read and the page opens on 行列式.
struct unreadable_list : fxd_fixture, ::testing::WithParamInterface<const char*> {
  void before_create() override {
    write_save_file("zbzhfx.txt", {"组合        z_hz z_kd"});
    write_save_file("zbzhxt.txt", {"形态        z_num1_w z_num2_w"});
    // A folder takes the file's place, so the path exists but cannot be read as a file. For
    // hnssort.txt, which was not written, the removal simply finds nothing.
    std::filesystem::remove(save_path(GetParam()));
    std::filesystem::create_directory(save_path(GetParam()));
    // Queued before creation, where the reading happens.
    boxes.expect_error();
  }
};

TEST_P(unreadable_list, is_named_in_its_box_and_the_page_still_opens) {
  const std::string name = GetParam();
  // One box and no more: a failure on one list must neither repeat nor spread to the others.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, dialog_kind::error);
  EXPECT_NE(boxes.shown()[0].text.find(save_path(name)), std::string::npos) << boxes.shown()[0].text;
  EXPECT_TRUE(w->is_shown());
  EXPECT_EQ(w->active_tab(), fxd_hns);
  EXPECT_EQ(w->common_combinations.size(), name == "zbzhfx.txt" ? 0u : 1u);
  EXPECT_EQ(w->shape_combinations.size(), name == "zbzhxt.txt" ? 0u : 1u);
  // hnssort.txt is absent in the two other runs, so there the eleven default names appear; only
  // when it is the unreadable one does the list stay empty.
  EXPECT_EQ(w->layout_names.size(), name == "hnssort.txt" ? 0u : 11u);
  // The obstacle is left as it was: nothing may be written or removed in its place.
  EXPECT_TRUE(std::filesystem::is_directory(save_path(name)));
}

INSTANTIATE_TEST_SUITE_P(fxd_frame, unreadable_list, ::testing::Values("zbzhfx.txt", "zbzhxt.txt", "hnssort.txt"));

// The frame's own steps, with every tab's hooks replaced by recorders.
struct fxd_hooks : fxd_fixture {
  // The page is made but not shown, so a case can place the cursor first and then show the page
  // itself.
  fxd_hooks() : fxd_fixture(fxd_setup{.draws = 60, .shown = false}) {}
  std::vector<std::string> log;
  void before_show() override {
    // Every tab built first, so that no first show plugs its own steps in
    // over the recorders.
    for (int t = 0; t < fxd_tab_count; ++t) w->build_tab(t);
    // Each recorder writes its kind and its tab number, so the log gives both which hooks ran and
    // in what order.
    for (int t = 0; t < fxd_tab_count; ++t) {
      const std::string n = std::to_string(t);
      // Captured by value in the lambdas, which are called long after this loop has ended.
      w->page_shown[static_cast<std::size_t>(t)] = [this, n] {
        log.push_back("refill " + n);
        // A refill walks the history and may leave the cursor anywhere.
        ctx.draw_store.first();
      };
      // Adds the cursor position, which reveals whether it was restored before the drawing or only
      // afterwards.
      w->tab_show[static_cast<std::size_t>(t)] = [this, n] { log.push_back("show " + n + " at " + at()); };
      w->tab_wheel[static_cast<std::size_t>(t)] = [this, n](int d) { log.push_back("wheel " + n + " " + std::to_string(d)); };
      w->tab_scroll[static_cast<std::size_t>(t)] = [this, n](int d) { log.push_back("scroll " + n + " " + std::to_string(d)); };
      w->tab_refresh[static_cast<std::size_t>(t)] = [this, n] { log.push_back("refresh " + n); };
    }
  }
  std::string at() { return std::to_string(ctx.draw_store.recno()); }
  // The expected start of a log after a show: one refill for each tab, in index order, hidden tabs
  // included.
  std::vector<std::string> refills() const {
    std::vector<std::string> out;
    for (int t = 0; t < fxd_tab_count; ++t) out.push_back("refill " + std::to_string(t));
    return out;
  }
};

// Each recorded refill moves the cursor to the first draw. The drawing must still see 40, so the
// page has to save the position before the refills and restore it before it calls the active tab.
TEST_F(fxd_hooks, a_show_refills_every_tab_then_redraws_the_active_one_from_where_the_cursor_stood) {
  ctx.draw_store.go_to(40);
  show_page();
  std::vector<std::string> want = refills();
  want.push_back("show 0 at 40");
  EXPECT_EQ(log, want);
  EXPECT_EQ(ctx.draw_store.recno(), 40);
}

TEST_F(fxd_hooks, only_the_tabs_that_redraw_on_a_show_are_drawn_again) {
  show_page();
  for (int t = 0; t < fxd_tab_count; ++t) {
    if (!fxd_tabs()[static_cast<std::size_t>(t)].shown) continue;
    // Selecting the tab logs entries of its own; the log is cleared afterwards so that the
    // following show is measured alone.
    show_tab(t);
    log.clear();
    show_page();  // hidden and shown again: the same tab is active
    EXPECT_EQ(w->active_tab(), t);
    // rfind with position 0 asks whether the entry begins with the word. A drawing can only be
    // last, since the refills come before it.
    const bool drawn = !log.empty() && log.back().rfind("show ", 0) == 0;
    EXPECT_EQ(drawn, fxd_redraws_on_page_show(t)) << fxd_tabs()[static_cast<std::size_t>(t)].caption;
    EXPECT_EQ(log.size(), static_cast<std::size_t>(fxd_tab_count) + (drawn ? 1 : 0));
  }
}

TEST_F(fxd_hooks, a_tab_change_during_the_refills_draws_nothing) {
  // Takes the place of one recorder and switches tabs from inside a refill. Drawing at that moment
  // would work on a page whose refills are still under way.
  w->page_shown[fxd_cgd] = [this] {
    log.push_back("refill");
    w->pc_redfxd->setCurrentIndex(fxd_zhb);
  };
  show_page();
  ASSERT_FALSE(log.empty());
  for (const std::string& l : log) EXPECT_NE(l.rfind("show ", 0), 0u) << l;
  // Once the show is over, a tab change draws again, so the suppression must not outlast the
  // refills.
  show_tab(fxd_extend);
  EXPECT_EQ(log.back().rfind("show " + std::to_string(fxd_extend), 0), 0u);
}

TEST_F(fxd_hooks, the_wheel_scrolls_the_map_and_the_indicator_trend_only) {
  show_page();
  for (int t : {fxd_fbd, fxd_zbzs, fxd_jgd, fxd_hns}) {
    show_tab(t);
    log.clear();
    // The sign is turned round: -120 becomes a step of 1 and 120 a step of -1. A turn of 0 makes
    // no step at all.
    w->FormMouseWheel(-120);  // towards the user: later draws
    w->FormMouseWheel(120);
    w->FormMouseWheel(0);
    const std::string n = std::to_string(t);
    if (fxd_wheel_scrolls(t))
      EXPECT_EQ(log, (std::vector<std::string>{"wheel " + n + " 1", "wheel " + n + " -1"}));
    else
      EXPECT_TRUE(log.empty()) << n;
  }
}

// A turn the controls under the mouse leave alone reaches the page (Qt
// passes it up to the form, as it did in the real window).
TEST_F(fxd_hooks, a_wheel_event_of_the_page_runs_its_wheel_step) {
  show_page();
  show_tab(fxd_fbd);
  log.clear();
  const QPointF at(20, 20);
  // The second point is the wheel's angle delta, -120 vertically, with no pixel delta. sendEvent
  // delivers it synchronously, so the log can be read straight afterwards.
  QWheelEvent towards_user(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.get(), &towards_user);
  EXPECT_EQ(log, (std::vector<std::string>{"wheel " + std::to_string(fxd_fbd) + " 1"}));
}

TEST_F(fxd_hooks, the_display_menu_starts_with_its_four_marks) {
  show_page();
  // One mark from each choice: numbered balls, stopped, scrolling down, slow. The items listed
  // next are the alternatives and must be unmarked.
  for (QAction* a : {w->pm_item_ballnum, w->N_stopmove, w->N_scroll_down, w->pm_item_slow})
    EXPECT_TRUE(a->isChecked()) << a->objectName().toStdString();
  for (QAction* a : {w->pm_item_ball, w->pm_item_squarenum, w->pm_item_square, w->pm_item_startmove,
                     w->n_scroll_up, w->pm_item_mid, w->pm_item_quick, w->pm_item_veryquick})
    EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
  // No timer runs until a scroll is started, and all begin with the 1000 ms that belong to the
  // slow mark.
  for (timer* t : w->timers) {
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->interval(), 1000);
  }
  EXPECT_FALSE(w->n_selfcond->isCheckable());
}

TEST_F(fxd_hooks, a_display_mode_redraws_an_active_table_and_moves_the_mark) {
  show_page();
  show_tab(fxd_zhyltb);
  // Drops the entries made by showing the page and the tab, so that the menu's own effect is all
  // that is logged.
  log.clear();
  w->pm_item_squarenum->trigger();
  EXPECT_EQ(w->display_mode, 2);
  EXPECT_TRUE(w->pm_item_squarenum->isChecked());
  EXPECT_FALSE(w->pm_item_ballnum->isChecked());
  // A change of mode calls the refresh step, not the show step, and calls it for the active tab
  // alone.
  EXPECT_EQ(log, (std::vector<std::string>{"refresh " + std::to_string(fxd_zhyltb)}));
  show_tab(fxd_fbd);
  log.clear();
  w->pm_item_ball->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"refresh " + std::to_string(fxd_fbd)}));
  // Elsewhere only the mode and its mark change.
  for (int t : {fxd_zbzs, fxd_jgd, fxd_hns}) {
    show_tab(t);
    log.clear();
    w->pm_item_square->trigger();
    EXPECT_EQ(w->display_mode, 3);
    EXPECT_TRUE(w->pm_item_square->isChecked());
    EXPECT_TRUE(log.empty()) << t;
  }
}

TEST_F(fxd_hooks, a_speed_sets_the_interval_of_the_active_tabs_timer_only) {
  show_page();
  show_tab(fxd_zbzs);
  w->pm_item_veryquick->trigger();
  // The speed goes to the timer of the tab in front; the three others keep 1000, so each tab
  // remembers its own pace.
  EXPECT_EQ(w->timers[t_zbzs_scroll]->interval(), 200);
  for (int t : {t_zhyltb_scroll, t_ws_zqyltb_scroll, t_redfbd_scroll}) EXPECT_EQ(w->timers[static_cast<std::size_t>(t)]->interval(), 1000);
  EXPECT_TRUE(w->pm_item_veryquick->isChecked());
  // On a tab without a timer only the mark moves.
  show_tab(fxd_cgd);
  w->pm_item_mid->trigger();
  EXPECT_TRUE(w->pm_item_mid->isChecked());
  // The middle speed chosen on a tab without a timer must not leak into the timer set earlier.
  EXPECT_EQ(w->timers[t_zbzs_scroll]->interval(), 200);
  for (int t : {t_zhyltb_scroll, t_ws_zqyltb_scroll, t_redfbd_scroll}) EXPECT_EQ(w->timers[static_cast<std::size_t>(t)]->interval(), 1000);
}

TEST_F(fxd_hooks, a_started_scroll_steps_its_tab_and_stops_at_its_first_tick_elsewhere) {
  show_page();
  show_tab(fxd_zhyltb);
  w->pm_item_startmove->trigger();
  EXPECT_TRUE(w->timers[t_zhyltb_scroll]->enabled());
  EXPECT_TRUE(w->pm_item_startmove->isChecked());
  log.clear();
  // Ticks are called by hand, so the case does not depend on time. The first goes down, the
  // starting direction, and logs 1; after the upward item is chosen the next logs -1.
  w->scroll_timer_tick(t_zhyltb_scroll);
  w->n_scroll_up->trigger();
  w->scroll_timer_tick(t_zhyltb_scroll);
  const std::string n = std::to_string(fxd_zhyltb);
  EXPECT_EQ(log, (std::vector<std::string>{"scroll " + n + " 1", "scroll " + n + " -1"}));
  show_tab(fxd_fbd);
  // Showing the other tab has logged its own entry; it is removed so that the late tick starts
  // from an empty log.
  log.erase(log.begin(), log.end());
  // The timer still belongs to the tab that was left. Its next tick finds another tab active,
  // scrolls nothing, stops itself and moves the mark to stopped.
  w->scroll_timer_tick(t_zhyltb_scroll);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(w->timers[t_zhyltb_scroll]->enabled());
  EXPECT_TRUE(w->N_stopmove->isChecked());
  // Coming back does not start it again.
  show_tab(fxd_zhyltb);
  EXPECT_FALSE(w->timers[t_zhyltb_scroll]->enabled());
}

TEST_F(fxd_hooks, a_real_timer_scrolls_until_stopped_and_a_hidden_page_scrolls_nothing) {
  show_page();
  show_tab(fxd_fbd);
  w->pm_item_veryquick->trigger();
  w->pm_item_startmove->trigger();
  log.clear();
  // Waits in slices of 20 ms, at most 60 of them or about 1.2 s, and leaves early at the first
  // entry. With a 200 ms interval that gives the timer several chances.
  for (int i = 0; i < 60 && log.empty(); ++i) {
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(20);
    while (pause.isActive()) testing::process_events();
  }
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "scroll " + std::to_string(fxd_fbd) + " 1");
  // Hiding the page has to stop the running timer and set the stopped mark, as otherwise it would
  // go on ticking for a page nobody sees.
  w->hide_window();
  EXPECT_FALSE(w->timers[t_redfbd_scroll]->enabled());
  EXPECT_TRUE(w->N_stopmove->isChecked());
}

TEST_F(fxd_hooks, the_filter_item_adds_a_self_set_condition) {
  int asked = 0;
  // The menu item does not know what a condition is; it calls this callback, which is set from
  // outside the page.
  w->add_self_condition = [&asked] { ++asked; };
  show_page();
  w->n_selfcond->trigger();
  EXPECT_EQ(asked, 1);
}

// Each chart image keeps its own crosshair: a move over one leaves the others
// as they were, and a redraw takes the image's crosshair away.
TEST_F(fxd_fixture, every_chart_image_has_a_crosshair_of_its_own) {
  // The images exist only once their tabs are built. Showing fxd_ysd also builds fxd_jgd and
  // fxd_average, which are therefore not listed.
  for (int t : {fxd_extend, fxd_zbzhfx, fxd_zbzhxt, fxd_ysd, fxd_dgqzylzs, fxd_zbzs}) show_tab(t);
  std::vector<image_control*> images;
  for (const char* name : {"i_extend", "i_extend2", "i_zbzhfx", "i_zbzhxt", "i_ysd", "i_jgd", "i_dgqzylzs", "i_average", "i_zbzs"})
    if (auto* i = w->findChild<image_control*>(name)) images.push_back(i);
  if (images.size() < 2) GTEST_SKIP() << "fewer than two chart images are built";
  int k = 0;
  for (image_control* i : images) {
    ASSERT_TRUE(i->on_mouse_move) << i->objectName().toStdString();
    // Each image gets a different point, (10, 20), (11, 21) and so on, so a crosshair shared
    // between them would show up as a wrong position.
    i->on_mouse_move(10 + k, 20 + k);
    ++k;
  }
  k = 0;
  for (image_control* i : images) {
    EXPECT_EQ(i->crosshair(), QPoint(10 + k, 20 + k)) << i->objectName().toStdString();
    ++k;
  }
  auto* view = qobject_cast<chart_view*>(images[0]->parentWidget());
  ASSERT_NE(view, nullptr);
  // Redrawing the first view clears its own crosshair, while the second image must still hold (11,
  // 21).
  view->redraw();
  EXPECT_FALSE(images[0]->crosshair().has_value());
  EXPECT_EQ(images[1]->crosshair(), QPoint(11, 21));
}

// --- 设置 of the common combination lists ---------------------------------------------

struct common_lists : fxd_fixture {
  // Starts with two common combinations and one shape combination on disk, and counts how often
  // the page reports a change of either list.
  common_lists() : fxd_fixture(fxd_setup{.draws = 30}) {}
  int common_changes = 0;
  int shape_changes = 0;
  void before_create() override {
    write_save_file("zbzhfx.txt", {"甲        z_hz z_kd", "乙        z_ac"});
    write_save_file("zbzhxt.txt", {"形态        z_num1_w z_num2_w z_num3_w"});
  }
  void before_show() override {
    // Separate counters, so that editing one list can be seen to leave the other unreported.
    w->on_common_combinations_changed = [this] { ++common_changes; };
    w->on_shape_combinations_changed = [this] { ++shape_changes; };
  }
  // Runs `in_dialog` once the modal list dialog is up.
  template <class F>
  void when_shown(F in_dialog) {
    // Has to be called before the edit: the zero timer waits until the modal dialog turns the
    // event loop.
    QTimer::singleShot(0, &lists_dialog, in_dialog);
  }
};

TEST_F(common_lists, ok_takes_the_dialogs_lines_and_rewrites_the_file) {
  when_shown([this] {
    // The dialog opens with the page's present lines and is given its title for the common list.
    EXPECT_EQ(lists_dialog.lines(), w->common_combinations);
    EXPECT_EQ(lists_dialog.windowTitle().toStdString(), "常用指标组合设置");
    lists_dialog.lb_zbzhfx_style->setCurrentRow(0);
    lists_dialog.b_zbzhfx_delete->click();
    // Button1 accepts the dialog and Button2, used further down, cancels it.
    lists_dialog.Button1->click();
  });
  EXPECT_TRUE(w->edit_common_combinations());
  // Page, file and callback all follow the accepted lines: the deleted first line is gone from
  // both copies, and one change is reported.
  EXPECT_EQ(w->common_combinations, (std::vector<std::string>{"乙        z_ac"}));
  EXPECT_EQ(read_save_file("zbzhfx.txt"), w->common_combinations);
  EXPECT_EQ(common_changes, 1);
  EXPECT_EQ(shape_changes, 0);
}

TEST_F(common_lists, ok_without_a_change_rewrites_the_same_lines_and_cancel_touches_nothing) {
  // Compared byte by byte, so a rewrite that altered encoding or line ends would be noticed even
  // if the lines read the same.
  const std::string before = testing::read_bytes(save_path("zbzhxt.txt"));
  when_shown([this] { lists_dialog.Button1->click(); });
  EXPECT_TRUE(w->edit_shape_combinations());
  EXPECT_EQ(testing::read_bytes(save_path("zbzhxt.txt")), before);
  // Accepting counts as a change even when the lines are equal, so listeners must cope with being
  // called for an unchanged list.
  EXPECT_EQ(shape_changes, 1);
  // With the file gone, any write after a cancel would bring it back and be seen.
  std::filesystem::remove(save_path("zbzhxt.txt"));
  when_shown([this] {
    // Empties the dialog's own list. The page works on a separate copy, so its one line is still
    // there after the cancel.
    lists_dialog.lb_zbzhfx_style->clear();
    lists_dialog.Button2->click();
  });
  EXPECT_FALSE(w->edit_shape_combinations());
  EXPECT_FALSE(std::filesystem::exists(save_path("zbzhxt.txt")));
  EXPECT_EQ(w->shape_combinations.size(), 1u);
  EXPECT_EQ(shape_changes, 1);
}

TEST_F(common_lists, add_and_modify_go_through_the_entry_dialog) {
  when_shown([this] {
    // The timers are nested because the dialogs are: the click on add blocks until the entry
    // dialog closes, so the code that fills it must be queued first.
    QTimer::singleShot(0, &entry_dialog, [this] {
      EXPECT_EQ(entry_dialog.windowTitle().toStdString(), "添加常用指标组合");
      EXPECT_TRUE(entry_dialog.Edit1->text_u8().empty());
      EXPECT_EQ(entry_dialog.focusWidget(), entry_dialog.Edit1);
      entry_dialog.Edit1->set_text_u8("  新的 ");
      // Blanks at both ends are dropped, but the doubled blank between the codes is kept, as the
      // saved line shows.
      entry_dialog.Edit2->set_text_u8(" z_hz  z_kd ");
      entry_dialog.b_ok->click();
    });
    lists_dialog.b_zbzhfx_add->click();
    QTimer::singleShot(0, &entry_dialog, [this] {
      EXPECT_EQ(entry_dialog.windowTitle().toStdString(), "修改常用指标组合");
      // Modify splits the stored line at its wide gap into name and codes and puts them in the two
      // boxes; on OK they are joined again in the same row.
      EXPECT_EQ(entry_dialog.Edit1->text_u8(), "甲");
      EXPECT_EQ(entry_dialog.Edit2->text_u8(), "z_hz z_kd");
      entry_dialog.Edit2->set_text_u8("z_ws");
      entry_dialog.b_ok->click();
    });
    lists_dialog.lb_zbzhfx_style->setCurrentRow(0);
    lists_dialog.b_zbzhfx_modify->click();
    // A cancelled entry changes nothing.
    QTimer::singleShot(0, &entry_dialog, [this] {
      // The name is altered before cancelling, so a dialog that wrote its boxes back anyway would
      // change the second line.
      entry_dialog.Edit1->set_text_u8("x");
      entry_dialog.b_cancel->click();
    });
    lists_dialog.lb_zbzhfx_style->setCurrentRow(1);
    lists_dialog.b_zbzhfx_modify->click();
    lists_dialog.Button1->click();
  });
  EXPECT_TRUE(w->edit_common_combinations());
  EXPECT_EQ(w->common_combinations,
            (std::vector<std::string>{"甲        z_ws", "乙        z_ac", "新的        z_hz  z_kd"}));
  EXPECT_EQ(read_save_file("zbzhfx.txt"), w->common_combinations);
}

TEST_F(common_lists, delete_and_modify_without_a_selected_line_say_so) {
  // Expected in the order of the clicks below: first the deletion, then the modification.
  boxes.expect_message("请先选择你要删除的指标组合");
  boxes.expect_message("请先选择你要修改的指标组合");
  when_shown([this] {
    lists_dialog.lb_zbzhfx_style->clearSelection();
    // A list widget keeps its current row apart from its selection, so both are cleared to leave
    // no line chosen.
    lists_dialog.lb_zbzhfx_style->setCurrentRow(-1);
    lists_dialog.b_zbzhfx_delete->click();
    lists_dialog.b_zbzhfx_modify->click();
    lists_dialog.Button2->click();
  });
  EXPECT_FALSE(w->edit_common_combinations());
  EXPECT_EQ(w->common_combinations.size(), 2u);
}

TEST_F(common_lists, the_formula_input_replaces_the_codes) {
  std::optional<std::string> answer = "z_hz+1";
  // Stands in for the formula dialog: a value replaces the codes entirely, while an empty optional
  // means cancelled.
  entry_dialog.formula_input = [&answer] { return answer; };
  entry_dialog.Edit2->set_text_u8("old");
  entry_dialog.b_fzsr->click();
  EXPECT_EQ(entry_dialog.Edit2->text_u8(), "z_hz+1");
  answer.reset();  // cancelled: the codes stay
  entry_dialog.b_fzsr->click();
  EXPECT_EQ(entry_dialog.Edit2->text_u8(), "z_hz+1");
}

// A list file creation could not read is never replaced by an edit of the
// empty list the page was left with.
struct unread_common_list : fxd_fixture {
  unread_common_list() : fxd_fixture(fxd_setup{.draws = 30}) {}
  void before_create() override {
    // A folder under the list's name makes the first reading, during creation, fail and leaves the
    // page with an empty list.
    std::filesystem::create_directory(save_path("zbzhfx.txt"));
    boxes.expect_error();
  }
};

TEST_F(unread_common_list, setting_it_reads_it_again_first) {
  // The box says what lifts the refusal: the next 修改 reads it again.
  boxes.expect_error("读取文件“" + save_path("zbzhfx.txt") +
                     "”失败：这是一个文件夹。为免覆盖其中的组合，它暂不能修改；处理好这个文件后再修改一次，它就会重新读入。");
  // The edit tries to read the file before opening anything. As that fails again, it returns
  // false, since accepting the empty list would overwrite combinations the user never saw.
  EXPECT_FALSE(w->edit_common_combinations());  // still unreadable: no dialog
  EXPECT_TRUE(std::filesystem::is_directory(save_path("zbzhfx.txt")));
  // Once it can be read, 设置 starts from its lines.
  std::filesystem::remove(save_path("zbzhfx.txt"));
  write_save_file("zbzhfx.txt", {"甲        z_hz"});
  QTimer::singleShot(0, &lists_dialog, [this] {
    // The lines come from the file just written and not from the empty list kept since creation,
    // so an immediate OK saves them back unchanged.
    EXPECT_EQ(lists_dialog.lines(), (std::vector<std::string>{"甲        z_hz"}));
    lists_dialog.Button1->click();
  });
  EXPECT_TRUE(w->edit_common_combinations());
  EXPECT_EQ(read_save_file("zbzhfx.txt"), (std::vector<std::string>{"甲        z_hz"}));
}

}  // namespace
}  // namespace tesmira
