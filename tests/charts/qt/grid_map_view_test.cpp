/*
 * Drives a grid map view inside a real, shown widget and checks what ends up in its grid, scroll
 * bars and click results. The fixture plays the page: it supplies the fill that lays out and
 * writes the grid, says whether the map is in front, and records presses. A paint, a bar move or a
 * resize leads back into that fill, so the tests count fills to see redraws. A mouse press goes
 * through the image to the map controller, whose result reaches the page's callback.
 */
#include "charts/qt/grid_map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

// A map of 100 draws in ten one-column groups on a sheet of its own: the
// fill writes every draw's number into column 0 and leaves the pick row.
struct grid_map_view_fixture : ::testing::Test, testing::with_qt_app {
  grid_map_view_fixture() {
    new QVBoxLayout(&sheet);
    view = new grid_map_view(&sheet, "demo_map", "demo", 20, 60, nullptr);
    view->fill = [this](canvas&, std::int32_t width, std::int32_t height) {
      ++fills;
      // This is the view's own grid, so the cells written here are the ones the tests later read
      // back and aim at.
      t_s_grid& g = view->grid;
      g.clear_cells();
      g.columns_used = 11;
      g.set_rect({10, 10, width - 10, height - 10});
      // The columns total 60 + 10 × 200 = 2060 pixels, wider than the 900-pixel sheet, so the
      // horizontal bar has something to scroll.
      for (int c = 0; c < 11; ++c) g.set_col_width(c, c == 0 ? 60 : 200);
      std::vector<std::pair<std::int32_t, std::int32_t>> groups;
      for (int c = 1; c <= 10; ++c) groups.emplace_back(c, c);
      view->map.set_groups(groups);
      map_take_layout(view->map, g, 100);
      const int first = view->map.first_record();
      // Just the rows that fit are filled. A row's draw comes from the map, so the same loop
      // serves any scroll position; record 0 marks the pick row.
      g.rows_used = g.fixed_rows + g.visible_rows;
      for (int row = g.fixed_rows; row < g.rows_used; ++row) {
        const int record = view->map.record_of_row(row);
        g.set_text(0, row, record ? std::to_string(record) : "选号区");
      }
      (void)first;
      map_show_on(view->map, g);
      g.layout();
      return refusal;
    };
    // The callbacks read the fixture's members when they run, so a test can change front or
    // refusal after the view is wired up. They are set before the sheet is shown, because showing
    // and resizing may already ask for a fill.
    view->in_front = [this] { return front; };
    view->on_press = [this](mouse_button, int, int, const map_controller::click_result& r) { presses.push_back(r); };
    sheet.resize(900, 500);
    sheet.show();
    testing::process_events();
  }
  // The centre of a cell, in image pixels.
  point centre(int col, int row) const {
    const t_s_grid& g = view->grid;
    const t_s_cell& c = const_cast<t_s_grid&>(g).cell(col, row);
    // Fixed columns stay put, while the others shift left by the scroll offset, plus one pixel.
    // With target.left 10, a scrolling cell at x 60 that is 200 wide and an offset of 0 give 10 +
    // 60 + 100 + 1 = 171.
    return {g.target.left + c.x + c.width / 2 + (col >= g.fixed_columns ? 1 - g.scroll_offset : 0),
            g.target.top + c.y + c.height / 2};
  }

  QWidget sheet;
  // A descendant of the sheet, which deletes it; the fixture must not.
  grid_map_view* view = nullptr;
  int fills = 0;
  bool front = true;
  std::string refusal;
  std::vector<map_controller::click_result> presses;
};

TEST_F(grid_map_view_fixture, the_image_and_its_bars_carry_the_maps_names) {
  EXPECT_EQ(sheet.findChild<grid_map_view*>("demo_map"), view);
  EXPECT_EQ(sheet.findChild<image_control*>("i_demo"), view->image);
  EXPECT_EQ(sheet.findChild<scroll_bar*>("sb_demo_v"), view->sb_v);
  EXPECT_EQ(sheet.findChild<scroll_bar*>("sb_demo_h"), view->sb_h);
  EXPECT_EQ(view->sb_v->orientation(), Qt::Vertical);
  EXPECT_EQ(view->sb_h->orientation(), Qt::Horizontal);
}

TEST_F(grid_map_view_fixture, a_paint_fills_the_whole_image_and_sets_both_bars) {
  EXPECT_EQ(view->paint(), "");
  EXPECT_EQ(view->image->bitmap_width(), view->image->width());
  EXPECT_EQ(view->image->bitmap_height(), view->image->height());
  const int v = view->grid.visible_rows;
  ASSERT_GT(v, 2);
  EXPECT_EQ(view->sb_v->maximum(), 100);
  // One visible row is the pick row, so v rows hold v - 1 draws. With v = 20 the window starts at
  // 100 - 20 + 2 = 82 and shows draws 82 to 100.
  EXPECT_EQ(view->sb_v->position(), 100 - v + 2);
  // 60 + 10 × 200 pixels are wider than the image: the pixel bar reaches the rest.
  EXPECT_EQ(view->sb_h->maximum(), 60 + 2000 - view->image->width() + 30);
  refusal = "太窄";
  EXPECT_EQ(view->paint(), "太窄");
}

TEST_F(grid_map_view_fixture, a_moved_bar_redraws_the_map_from_the_record_it_names) {
  view->paint();
  const int before = fills;
  view->sb_v->set_position(1);
  EXPECT_EQ(fills, before + 1);
  EXPECT_EQ(view->grid.get_text(0, view->grid.fixed_rows), "1");
  EXPECT_TRUE(view->step(+1));
  EXPECT_EQ(view->grid.get_text(0, view->grid.fixed_rows), "2");
  // The bar stands on 2, so the first step back succeeds and the second is the one refused. Had
  // the first been refused, the bar would still be on 2 and the next check would fail.
  EXPECT_FALSE(view->step(-1) && view->step(-1)) << "held at the first draw";
  EXPECT_EQ(view->sb_v->position(), 1);
}

TEST_F(grid_map_view_fixture, a_press_picks_or_highlights_and_the_page_hears_of_it) {
  view->paint();
  const int pick_row = view->map.pick_grid_row();
  point p = centre(3, pick_row);
  view->image->on_mouse_down(mouse_button::left, p.x, p.y);
  // Group 3 consists of column 3 alone, so the column pressed and the number picked are the same.
  EXPECT_EQ(view->map.picks(), std::vector<std::int32_t>{3});
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_TRUE(presses[0].redraw);
  p = centre(2, view->grid.fixed_rows + 1);
  view->image->on_mouse_down(mouse_button::right, p.x, p.y);
  EXPECT_EQ(view->map.selected_record(), view->map.record_of_row(view->grid.fixed_rows + 1));
  EXPECT_EQ(presses.back().open, map_controller::menu::draw_row);
  // Outside every cell nothing changes, and the page still hears of the press.
  view->image->on_mouse_down(mouse_button::left, 1, 1);
  EXPECT_FALSE(presses.back().redraw);
  EXPECT_EQ(presses.size(), 3u);
  view->reset();
  EXPECT_TRUE(view->map.picks().empty());
  EXPECT_EQ(view->map.selected_record(), 0);
}

TEST_F(grid_map_view_fixture, a_resize_redraws_only_while_the_maps_tab_is_in_front) {
  view->paint();
  int before = fills;
  sheet.resize(1000, 560);
  testing::process_events();
  // A resize may arrive as more than one event, so the test asks for more fills and not for an
  // exact count.
  EXPECT_GT(fills, before);
  EXPECT_EQ(view->image->bitmap_width(), view->image->width());
  front = false;
  before = fills;
  sheet.resize(800, 450);
  testing::process_events();
  EXPECT_EQ(fills, before);
}

}  // namespace
}  // namespace tesmira
