#include "platform/qt/string_grid.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

using testing::process_events;
using testing::qt_app;

struct grid_fixture : ::testing::Test, testing::with_qt_app {
  grid_fixture() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    grid = new string_grid(&window);
    grid->setFrameShape(QFrame::NoFrame);
    window.resize(800, 600);
    grid->setGeometry(0, 0, 800, 600);
    window.show();
    process_events();
    grid->on_draw_cell = [this](int c, int r, const tesmira::rect& cr, const grid_draw_state& st, canvas& cv) {
      drawn.insert({c, r});
      last_rect[{c, r}] = cr;
      if (st.fixed) cv.set_brush_color(rgb(255, 203, 179));
      cv.fill_rect(cr);
      cv.text_out(cr.left + 2, cr.top + 4, grid->cell(c, r));
    };
  }
  // Paints the grid as the screen would and returns the picture.
  QImage paint() {
    drawn.clear();
    return grid->viewport()->grab().toImage();
  }
  void fill(int cols, int rows) {
    grid->set_col_count(cols);
    grid->set_row_count(rows);
    grid->set_default_row_height(20);
    grid->set_default_col_width(40);
    for (int r = 0; r < rows; r += 97) grid->set_cell(0, r, std::to_string(r));
    // The scroll bars come and go with the next layout pass.
    process_events();
  }
  scripted_dialogs boxes;
  form window{boxes};
  string_grid* grid;
  std::set<std::pair<int, int>> drawn;
  std::map<std::pair<int, int>, tesmira::rect> last_rect;
};

TEST_F(grid_fixture, big_grid_scrolls_to_its_end_and_paints_only_what_is_shown) {
  fill(60, 3000);
  paint();
  const std::size_t first_paint = drawn.size();
  // Fixed row and column plus what fits: 800 / 41 and 600 / 21, each rounded up.
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
  EXPECT_LT(grid->viewport()->height(), 600);
  EXPECT_LE(first_paint, 20u * 29u);
  EXPECT_GE(first_paint, 18u * 26u);
  EXPECT_EQ(grid->top_row(), 1);

  grid->set_row(2999);
  grid->set_col(59);
  EXPECT_EQ(grid->row(), 2999);
  EXPECT_EQ(grid->top_row(), grid->max_top_row());
  EXPECT_EQ(grid->left_col(), grid->max_left_col());
  const int rows_shown = grid->visible_row_count();
  EXPECT_EQ(grid->top_row() + rows_shown - 1, 2999);
  EXPECT_EQ(grid->verticalScrollBar()->value(), grid->top_row());
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), grid->max_top_row());

  paint();
  EXPECT_TRUE(drawn.count({59, 2999}));
  EXPECT_TRUE(drawn.count({0, 0}));       // the fixed corner stays
  EXPECT_TRUE(drawn.count({0, 2999}));    // the fixed column beside the last row
  EXPECT_TRUE(drawn.count({59, 0}));      // the fixed row above the last column
  EXPECT_FALSE(drawn.count({1, 1}));      // scrolled away
  EXPECT_LE(drawn.size(), first_paint);
  // The last row lies whole inside the client area.
  const tesmira::rect last = grid->cell_rect(59, 2999);
  EXPECT_GT(last.width(), 0);
  EXPECT_LE(last.bottom, grid->viewport()->height());
  EXPECT_EQ(last, (last_rect[{59, 2999}]));
}

TEST_F(grid_fixture, paint_cost_does_not_grow_with_the_row_count) {
  fill(60, 3000);
  paint();
  const std::size_t small = drawn.size();
  fill(60, 60000);
  paint();
  EXPECT_EQ(drawn.size(), small);
  grid->set_top_row(40000);
  paint();
  EXPECT_EQ(drawn.size(), small);
  EXPECT_EQ(grid->cells_painted(), static_cast<int>(small));
}

TEST_F(grid_fixture, fixed_cells_stay_and_mouse_maps_to_the_cell_drawn_there) {
  fill(60, 3000);
  grid->set_col_width(0, 70);
  grid->set_top_row(100);
  grid->set_left_col(10);
  int c = 0, r = 0;
  ASSERT_TRUE(grid->mouse_to_cell(5, 5, c, r));
  EXPECT_EQ(std::pair(c, r), std::pair(0, 0));
  ASSERT_TRUE(grid->mouse_to_cell(71, 21, c, r));  // first pixel right of and below the fixed cells
  EXPECT_EQ(std::pair(c, r), std::pair(10, 100));
  ASSERT_TRUE(grid->mouse_to_cell(71 + 41 * 2 + 3, 21 + 21 * 3 + 3, c, r));
  EXPECT_EQ(std::pair(c, r), std::pair(12, 103));
  EXPECT_EQ(grid->cell_rect(12, 103), (tesmira::rect{71 + 82, 21 + 63, 71 + 82 + 40, 21 + 63 + 20}));
  // Past the last column of a small grid there is no cell.
  fill(3, 3);
  EXPECT_FALSE(grid->mouse_to_cell(500, 5, c, r));
  EXPECT_EQ(std::pair(c, r), std::pair(-1, -1));
}

TEST_F(grid_fixture, select_cell_handler_may_refuse_and_a_click_selects) {
  fill(10, 50);
  std::vector<std::pair<int, int>> asked;
  grid->on_select_cell = [&](int c, int r, bool& can) {
    asked.push_back({c, r});
    can = r != 7;
  };
  EXPECT_TRUE(grid->select_cell(2, 5));
  EXPECT_FALSE(grid->select_cell(3, 7));
  EXPECT_EQ(std::pair(grid->col(), grid->row()), std::pair(2, 5));
  EXPECT_EQ(asked.size(), 2u);
  // Fixed cells cannot be current: the nearest scrolled cell is asked instead.
  grid->select_cell(0, 0);
  EXPECT_EQ(asked.back(), std::pair(1, 1));
  int clicks = 0, dbl = 0;
  grid->on_click = [&] { ++clicks; };
  grid->on_dbl_click = [&] { ++dbl; };
  const tesmira::rect cr = grid->cell_rect(4, 3);
  const QPointF at(cr.left + 3, cr.top + 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &press);
  QApplication::sendEvent(grid->viewport(), &release);
  QApplication::sendEvent(grid->viewport(), &twice);
  EXPECT_EQ(std::pair(grid->col(), grid->row()), std::pair(4, 3));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dbl, 1);
}

// A grid refilled with its heading alone (a list of no results) and then
// with rows again keeps its heading fixed: no key, click, wheel or scroll
// bar puts the current cell on it or scrolls it away. Before, the heading
// came back as a plain row: Ctrl+Home went onto it and it scrolled away.
TEST_F(grid_fixture, fixed_lines_stay_fixed_through_a_refill_with_the_headings_alone) {
  fill(10, 50);
  grid->set_row_count(1);
  grid->set_col_count(1);
  EXPECT_EQ(grid->fixed_rows(), 1);
  EXPECT_EQ(grid->fixed_cols(), 1);
  // All heading: nothing can be current, nothing scrolls.
  EXPECT_FALSE(grid->select_cell(0, 0));
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(grid, &home);
  EXPECT_GE(grid->row(), grid->row_count());
  grid->set_col_count(10);
  grid->set_row_count(50);
  process_events();
  ASSERT_EQ(grid->fixed_rows(), 1);
  ASSERT_EQ(grid->fixed_cols(), 1);
  EXPECT_EQ(std::pair(grid->col(), grid->row()), std::pair(1, 1));

  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(grid, &press);
  };
  auto wheel_up = [&] {
    const QPointF at(100, 100);
    QWheelEvent w(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * 20), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &w);
  };
  auto click_at = [&](int c, int r) {
    const tesmira::rect cr = grid->cell_rect(c, r);
    const QPointF at(cr.left + 3, cr.top + 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
  };
  struct step {
    const char* what;
    std::function<void()> act;
  };
  const step steps[] = {
      {"Ctrl+Home after Ctrl+End",
       [&] {
         key(Qt::Key_End, Qt::ControlModifier);
         key(Qt::Key_Home, Qt::ControlModifier);
       }},
      {"PageUp from the middle",
       [&] {
         grid->select_cell(5, 30);
         key(Qt::Key_PageUp);
         key(Qt::Key_PageUp);
       }},
      {"Up and Left from the first cell",
       [&] {
         grid->select_cell(1, 1);
         key(Qt::Key_Up);
         key(Qt::Key_Left);
         key(Qt::Key_Home);
       }},
      {"the wheel from the end",
       [&] {
         grid->select_cell(1, 49);
         wheel_up();
       }},
      {"the scroll bar to its top", [&] { grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum()); }},
      {"a click on the heading",
       [&] {
         grid->select_cell(3, 4);
         click_at(3, 0);
         click_at(0, 4);
       }},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_GE(grid->row(), 1);
    EXPECT_GE(grid->col(), 1);
    EXPECT_GE(grid->top_row(), 1);
    EXPECT_GE(grid->left_col(), 1);
    // The heading stands at the top.
    EXPECT_EQ(grid->cell_rect(1, 0).top, 0);
  }
  key(Qt::Key_End, Qt::ControlModifier);
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->row(), 1);
}

TEST_F(grid_fixture, user_scrolling_moves_the_top_row_and_tells_the_page) {
  fill(10, 500);
  int moves = 0;
  grid->on_top_left_changed = [&] { ++moves; };
  grid->verticalScrollBar()->setValue(200);
  EXPECT_EQ(grid->top_row(), 200);
  EXPECT_EQ(moves, 1);
  grid->set_top_row(100000);  // beyond the end: the last screen
  EXPECT_EQ(grid->top_row(), grid->max_top_row());
}

TEST_F(grid_fixture, texts_survive_and_cells_outside_the_grid_read_empty) {
  fill(5, 5);
  grid->set_cell(3, 4, "红号1");
  EXPECT_EQ(grid->cell(3, 4), "红号1");
  EXPECT_EQ(grid->cell(4, 4), "");
  EXPECT_EQ(grid->cell(9, 9), "");
  grid->set_cell(9, 9, "ignored");
  EXPECT_EQ(grid->cell(9, 9), "");
  grid->set_row_count(3);
  grid->set_row_count(5);
  EXPECT_EQ(grid->cell(3, 4), "");
}

TEST_F(grid_fixture, cells_are_painted_by_the_handler_in_their_rectangles) {
  fill(4, 4);
  grid->on_draw_cell = [](int c, int r, const tesmira::rect& cr, const grid_draw_state&, canvas& cv) {
    cv.set_brush_color(c == 0 || r == 0 ? rgb(255, 203, 179) : rgb(206, 255, 255));
    cv.fill_rect(cr);
  };
  const QImage img = paint();
  const tesmira::rect head = grid->cell_rect(1, 0), body = grid->cell_rect(2, 2);
  EXPECT_EQ(img.pixel(head.left + 5, head.top + 5), qRgb(255, 203, 179));
  EXPECT_EQ(img.pixel(body.left, body.top), qRgb(206, 255, 255));
  EXPECT_EQ(img.pixel(body.right - 1, body.bottom - 1), qRgb(206, 255, 255));
  // The grid line right of a cell is not the cell's.
  EXPECT_EQ(img.pixel(body.right, body.top + 3), qRgb(192, 192, 192));
}

TEST_F(grid_fixture, a_cell_joined_to_its_right_neighbour_paints_over_the_line_between) {
  fill(5, 4);
  // Columns 1 and 2 of row 0 form one heading, filled across both.
  grid->joins_right = [](int c, int r) { return r == 0 && c == 1; };
  grid->on_draw_cell = [this](int c, int r, const tesmira::rect& cr, const grid_draw_state&, canvas& cv) {
    tesmira::rect box = cr;
    if (r == 0 && c == 1) box.right = grid->cell_rect(2, 0).right;
    if (r == 0 && c == 2) box.left = grid->cell_rect(1, 0).left;
    cv.set_brush_color(rgb(255, 169, 128));
    cv.fill_rect(box);
  };
  const QImage img = paint();
  const tesmira::rect joined = grid->cell_rect(1, 0), after = grid->cell_rect(2, 0), below = grid->cell_rect(1, 1);
  EXPECT_EQ(img.pixel(joined.right, joined.top + 5), qRgb(255, 169, 128));
  // The heading's own right edge, the line below it and the lines of other
  // rows stay.
  EXPECT_EQ(img.pixel(after.right, after.top + 5), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(joined.left + 5, joined.bottom), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(below.right, below.top + 5), qRgb(192, 192, 192));
}

TEST_F(grid_fixture, the_current_last_row_stays_whole_when_a_narrower_window_brings_a_scroll_bar) {
  fill(6, 100);
  grid->select_cell(1, 99);
  process_events();
  ASSERT_FALSE(grid->horizontalScrollBar()->isVisible());
  ASSERT_LE(grid->cell_rect(1, 99).bottom, grid->viewport()->height());
  // 6 columns of 40 no longer fit: the horizontal bar takes the bottom.
  window.resize(200, 600);
  grid->setGeometry(0, 0, 200, 600);
  process_events();
  ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
  const tesmira::rect last = grid->cell_rect(1, 99);
  ASSERT_GT(last.height(), 0);
  EXPECT_LE(last.bottom, grid->viewport()->height());
  EXPECT_EQ(grid->top_row(), grid->max_top_row());
}

TEST_F(grid_fixture, a_row_scrolled_out_of_view_is_not_brought_back_by_a_resize) {
  fill(6, 100);
  grid->select_cell(1, 99);
  grid->set_top_row(1);
  process_events();
  grid->setGeometry(0, 0, 200, 600);
  process_events();
  EXPECT_EQ(grid->top_row(), 1);
}

TEST_F(grid_fixture, an_exception_in_the_draw_handler_is_shown_once_after_the_paint) {
  fill(4, 4);
  grid->on_draw_cell = [](int c, int, const tesmira::rect&, const grid_draw_state&, canvas&) {
    if (c == 2) throw std::runtime_error("画不了");
  };
  boxes.expect_error("画不了");
  paint();
  paint();
  process_events();
  grid->viewport()->update();
  process_events();
  EXPECT_TRUE(boxes.all_answered());
  // Once the cells paint again, a new failure is shown again.
  grid->on_draw_cell = nullptr;
  paint();
  grid->on_draw_cell = [](int, int, const tesmira::rect&, const grid_draw_state&, canvas&) {
    throw std::runtime_error("又坏了");
  };
  boxes.expect_error("又坏了");
  paint();
  process_events();
}

TEST_F(grid_fixture, after_paint_draws_once_over_the_visible_cells_across_rows) {
  fill(60, 3000);
  grid->set_top_row(500);
  std::vector<tesmira::rect> calls;
  std::size_t cells_before = 0;
  grid->on_after_paint = [&](const tesmira::rect& shown, canvas& cv) {
    calls.push_back(shown);
    cells_before = drawn.size();
    // A line from the first scrolled cell down across three rows.
    const tesmira::rect a = grid->cell_rect(1, 500), b = grid->cell_rect(1, 503);
    cv.set_pen(pen{colors::black, 1, pen_style::solid});
    cv.move_to(a.left + 20, a.top + 10);
    cv.line_to(b.left + 20, b.top + 10);
  };
  const QImage img = paint();
  ASSERT_EQ(calls.size(), 1u);
  // Every cell was painted before it, and it got the area the cells cover.
  EXPECT_EQ(cells_before, drawn.size());
  const int cols = grid->visible_col_count(), rows = grid->visible_row_count();
  EXPECT_EQ(calls[0].left, 0);
  EXPECT_EQ(calls[0].top, 0);
  EXPECT_GE(calls[0].right, 40 + 41 * cols);
  EXPECT_LE(calls[0].right, grid->viewport()->width());
  EXPECT_GE(calls[0].bottom, 20 + 21 * rows);
  EXPECT_LE(calls[0].bottom, grid->viewport()->height());
  // The line crosses the grid lines between the rows: no cell clips it.
  const tesmira::rect mid = grid->cell_rect(1, 501);
  EXPECT_EQ(img.pixel(mid.left + 20, mid.bottom), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(mid.left + 20, mid.top + 3), qRgb(0, 0, 0));
  // One call per paint, also after scrolling.
  grid->set_top_row(900);
  paint();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(grid_fixture, a_text_source_feeds_only_the_cells_shown) {
  fill(209, 3000);
  std::set<std::pair<int, int>> asked;
  grid->text_source = [&](int c, int r) {
    asked.insert({c, r});
    return std::to_string(c) + ":" + std::to_string(r);
  };
  grid->on_draw_cell = nullptr;
  grid->set_top_row(2000);
  paint();
  EXPECT_FALSE(asked.empty());
  EXPECT_LE(asked.size(), static_cast<std::size_t>(grid->cells_painted()));
  EXPECT_TRUE(asked.count({0, 2000}));
  EXPECT_FALSE(asked.count({5, 5}));
  EXPECT_EQ(grid->text(7, 2001), "7:2001");
  EXPECT_EQ(grid->text(209, 1), "");  // outside the grid the source is not asked
}

}  // namespace
}  // namespace tesmira
