#include "charts/qt/chart_view.h"

#include <gtest/gtest.h>

#include "core/draw_store.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct chart_view_fixture : ::testing::Test, testing::with_qt_app {
  t_s_dm store;
  QWidget host;
  chart_view* view = nullptr;
  std::vector<std::int32_t> drawn_from;  // the cursor at every scene asked for
  int redrawn = 0;

  void SetUp() override {
    for (int i = 1; i <= 50; ++i) {
      store.append();
      store.set_field(0, 2020000 + i);
    }
    store.go_to(12);
    view = new chart_view(store, &host, "i_chart", "sb_chart");
    view->scene_for = [this](chart_view::size s, std::int32_t) {
      drawn_from.push_back(store.recno());
      chart_scene scene;
      scene.width = s.width;
      scene.height = s.height;
      return scene;
    };
    view->on_redrawn = [this] { ++redrawn; };
    host.resize(600, 400);
    view->resize(600, 400);
  }
};

TEST_F(chart_view_fixture, showing_draws_once_and_binds_the_bar_to_the_cursor) {
  view->show_chart();
  EXPECT_EQ(drawn_from, std::vector<std::int32_t>{12});
  ASSERT_NE(view->scroll(), nullptr);
  EXPECT_EQ(view->scroll()->objectName(), "sb_chart");
  EXPECT_EQ(view->scroll()->minimum(), 1);
  EXPECT_EQ(view->scroll()->maximum(), 50);
  EXPECT_EQ(view->scroll()->position(), 12);
  EXPECT_EQ(view->scroll()->pageStep(), 10);
  EXPECT_EQ(view->image()->objectName(), "i_chart");
  EXPECT_EQ(redrawn, 1);
}

TEST_F(chart_view_fixture, the_bar_moves_the_cursor_and_every_redraw_drops_the_crosshair) {
  view->show_chart();
  view->image()->set_crosshair(10, 10);
  view->scroll()->set_position(30);
  EXPECT_EQ(store.recno(), 30);
  EXPECT_EQ(drawn_from.back(), 30);
  EXPECT_FALSE(view->image()->crosshair().has_value());
  // Another chart moved the shared cursor to 31 meanwhile: the bar moved to
  // 31 still draws, though the cursor stands there already.
  store.go_to(31);
  const std::size_t before = drawn_from.size();
  view->scroll()->set_position(31);
  ASSERT_EQ(drawn_from.size(), before + 1);
  EXPECT_EQ(drawn_from.back(), 31);
}

TEST_F(chart_view_fixture, a_step_moves_one_record_and_holds_at_either_end) {
  view->show_chart();
  EXPECT_TRUE(view->step(+1));
  EXPECT_EQ(store.recno(), 13);
  view->scroll()->set_position(50);
  EXPECT_FALSE(view->step(+1));
  EXPECT_EQ(store.recno(), 50);
  view->scroll()->set_position(1);
  EXPECT_FALSE(view->step(-1));
  EXPECT_EQ(store.recno(), 1);
}

TEST_F(chart_view_fixture, the_shown_choice_offers_its_five_windows_and_redraws) {
  std::int32_t asked = 0;
  view->scene_for = [&](chart_view::size, std::int32_t shown) {
    asked = shown;
    return chart_scene{};
  };
  combo_box* c = view->add_shown_choice("cb_shown", &host);
  ASSERT_EQ(c->count(), 5);
  EXPECT_EQ(c->text_u8(), "显示36期");
  EXPECT_EQ(view->shown(), 36);
  c->set_item_index(3);
  c->on_change();
  EXPECT_EQ(asked, 60);
}

TEST_F(chart_view_fixture, a_chart_without_history_scrolling_has_no_bar) {
  chart_view plain(store, &host, "i_plain");
  EXPECT_EQ(plain.scroll(), nullptr);
  EXPECT_FALSE(plain.step(+1));
  plain.scene_for = [](chart_view::size, std::int32_t) { return chart_scene{}; };
  plain.show_chart();
  EXPECT_EQ(store.recno(), 12);
}

// A window over entries: the page sets its range and place without a redraw,
// the user's moves (and the timer's steps) reach the page and redraw, and the
// store's cursor never moves.
TEST_F(chart_view_fixture, a_window_over_entries_scrolls_the_entries_and_leaves_the_cursor) {
  chart_view entries(store, &host, "i_entries", "sb_entries", chart_view::window::entries);
  int draws = 0;
  entries.scene_for = [&draws](chart_view::size, std::int32_t) {
    ++draws;
    return chart_scene{};
  };
  std::vector<std::int32_t> moved;
  entries.on_entry = [&moved](std::int32_t p) { moved.push_back(p); };
  ASSERT_NE(entries.scroll(), nullptr);
  EXPECT_EQ(entries.scroll()->objectName(), "sb_entries");
  EXPECT_EQ(entries.scroll()->minimum(), 1);
  EXPECT_EQ(entries.scroll()->maximum(), 1);

  entries.set_entries(80, 45);
  EXPECT_EQ(entries.scroll()->maximum(), 80);
  EXPECT_EQ(entries.scroll()->position(), 45);
  EXPECT_EQ(entries.scroll()->pageStep(), 10);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(draws, 0);

  entries.scroll()->set_position(20);
  EXPECT_EQ(moved, std::vector<std::int32_t>{20});
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(entries.step(-1));
  EXPECT_EQ(moved.back(), 19);
  EXPECT_EQ(store.recno(), 12);

  // Showing draws and keeps the window where the page put it.
  entries.show_chart();
  EXPECT_EQ(entries.scroll()->maximum(), 80);
  EXPECT_EQ(entries.scroll()->position(), 19);
  // No entries at all: the bar stands on 1 .. 1.
  entries.set_entries(0, 1);
  EXPECT_EQ(entries.scroll()->maximum(), 1);
  EXPECT_FALSE(entries.step(+1));
}

TEST_F(chart_view_fixture, the_mouse_draws_the_crosshair_unless_the_chart_has_none) {
  view->show_chart();
  view->image()->on_mouse_move(30, 40);
  EXPECT_EQ(view->image()->crosshair(), QPoint(30, 40));
  view->redraw();
  EXPECT_FALSE(view->image()->crosshair().has_value());
  view->track_crosshair(false);
  view->image()->on_mouse_move(30, 40);
  EXPECT_FALSE(view->image()->crosshair().has_value());
}

// The window maximised and restored: a drawn chart follows its image's size,
// drawn again from the record it was drawn from (another chart may have
// moved the shared cursor since), which stays where that chart put it. A
// size taken while hidden is drawn at the next show; a tab that repaints at
// a new size itself turns this off.
TEST_F(chart_view_fixture, a_drawn_chart_follows_its_image_s_size) {
  std::vector<chart_view::size> sizes;
  view->scene_for = [this, &sizes](chart_view::size s, std::int32_t) {
    drawn_from.push_back(store.recno());
    sizes.push_back(s);
    return chart_scene{};
  };
  const auto image_size = [this] { return chart_view::size{view->image()->width(), view->image()->height()}; };
  const auto same = [](chart_view::size a, chart_view::size b) { return a.width == b.width && a.height == b.height; };
  host.show();
  testing::process_events();
  // Not drawn yet: a resize draws nothing (the page draws when it is ready).
  view->resize(640, 420);
  testing::process_events();
  EXPECT_TRUE(sizes.empty());

  view->show_chart();
  ASSERT_EQ(sizes.size(), 1u);
  store.go_to(40);
  view->resize(1200, 800);
  testing::process_events();
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_TRUE(same(sizes.back(), image_size()));
  EXPECT_EQ(drawn_from.back(), 12);
  EXPECT_EQ(store.recno(), 40);
  view->resize(500, 300);
  testing::process_events();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_TRUE(same(sizes.back(), image_size()));
  EXPECT_EQ(sizes.back().width, 500);

  host.hide();
  view->resize(700, 350);
  testing::process_events();
  EXPECT_EQ(sizes.size(), 3u);
  host.show();
  testing::process_events();
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_TRUE(same(sizes.back(), image_size()));
  EXPECT_EQ(sizes.back().width, 700);

  view->follow_size(false);
  view->resize(600, 400);
  testing::process_events();
  EXPECT_EQ(sizes.size(), 4u);
}

}  // namespace
}  // namespace tesmira
