/*
 * Shows small omission tables in a real string grid and checks its cells, marks, menus and painted
 * pixels. A helper turns a short series into a table, the view writes it to the grid, and mouse
 * events sent to the viewport reach the view's picks and menu callbacks. Marks belong to the view
 * and not to the table, so they survive a new table. Lines and blank areas are checked on a
 * grabbed image, since they leave no trace in the cell texts.
 */
#include "charts/qt/omission_grid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

using testing::process_events;

// Values 1 .. 5, a hit where the series equals the value, as the analysis
// window's table; one leading column.
omission_table table_of(const std::vector<std::int32_t>& series) {
  omission_table_input in;
  in.values = {1, 2, 3, 4, 5};
  in.bands = zone_bands(5, 2);
  in.lead_headers = {"期号"};
  for (std::size_t r = 0; r < series.size(); ++r) in.rows.push_back({{std::to_string(r + 1)}, {}});
  // Returns 0 for a hit and -1 for a miss: with series 3, 3, 1, row 0 gives 0 for value 3 and -1
  // for value 4. The series is captured by copy, so the function does not depend on the caller's
  // temporary vector.
  in.hit_slice = [series](int row, std::int32_t v) { return series[static_cast<std::size_t>(row)] == v ? 0 : -1; };
  return build_omission_table(std::move(in));
}

struct omission_grid_fixture : ::testing::Test, testing::with_qt_app {
  explicit omission_grid_fixture(omission_picks::kind kind = omission_picks::kind::single) {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    grid = new string_grid(&window);
    grid->setFrameShape(QFrame::NoFrame);
    window.resize(600, 500);
    grid->setGeometry(0, 0, 600, 500);
    grid->set_default_row_height(20);
    view = std::make_unique<omission_grid>(*grid, kind);
    window.show();
    process_events();
  }
  void press(Qt::MouseButton b, int c, int r) {
    const tesmira::rect cr = grid->cell_rect(c, r);
    // A cell scrolled out of sight or missing would have no width, and the press would miss. The
    // assertion leaves this helper only; the calling test goes on.
    ASSERT_GT(cr.width(), 0);
    const QPointF at(cr.left + 3, cr.top + 3);
    QMouseEvent e(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), b, b, Qt::NoModifier);
    // The event is delivered before sendEvent returns, so the tests can check the result at once.
    QApplication::sendEvent(grid->viewport(), &e);
  }
  QImage paint() { return grid->viewport()->grab().toImage(); }
  scripted_dialogs boxes;
  form window{boxes};
  string_grid* grid;
  // The view works on the grid, and the window owns the grid. Declared last, the view is destroyed
  // before both.
  std::unique_ptr<omission_grid> view;
};

TEST_F(omission_grid_fixture, the_grid_shows_the_table_and_its_pick_row_marks_one_value) {
  view->show(table_of({3, 3, 1, 5, 2}), 30);
  EXPECT_EQ(grid->col_count(), 6);
  // Row 0 is the header, rows 1 to 5 are the series and six footer rows follow, so the pick row is
  // row 6.
  EXPECT_EQ(grid->row_count(), 1 + 5 + 6);
  EXPECT_EQ(grid->fixed_cols(), 1);
  EXPECT_EQ(grid->col_width(3), 30);
  EXPECT_EQ(grid->text(3, 1), "3");
  EXPECT_EQ(grid->text(0, 6), "选号区");
  EXPECT_EQ(grid->text(4, 8), "9999");  // 最大遗漏 of 4, never hit
  press(Qt::LeftButton, 4, 6);
  EXPECT_EQ(view->picks().single_value(), 4);
  press(Qt::LeftButton, 2, 6);  // a second value while one is marked: nothing
  EXPECT_EQ(view->picks().single_value(), 4);
  int menus = 0;
  view->on_menu = [&](int, int) { ++menus; };
  press(Qt::RightButton, 2, 6);  // right on the pick row clears, opens nothing
  EXPECT_EQ(view->picks().single_value(), -1);
  EXPECT_EQ(menus, 0);
  press(Qt::RightButton, 2, 3);
  EXPECT_EQ(menus, 1);
  // A rebuilt table keeps the mark.
  press(Qt::LeftButton, 5, 6);
  view->show(table_of({1, 2}), 30);
  EXPECT_EQ(view->picks().single_value(), 5);
  // The pick row has moved from row 6 to row 3, yet the mark on 5 holds because it is kept by
  // value.
  EXPECT_EQ(grid->row_count(), 1 + 2 + 6);
}

struct toggle_fixture : omission_grid_fixture {
  toggle_fixture() : omission_grid_fixture(omission_picks::kind::toggle) {}
};

TEST_F(toggle_fixture, right_on_the_pick_row_opens_the_pick_menu_right_of_the_mouse) {
  view->show(table_of({3, 3, 1, 5, 2}), 30);
  press(Qt::LeftButton, 2, 6);
  press(Qt::LeftButton, 5, 6);
  EXPECT_EQ(view->picks().marked_values(), (std::vector<std::int32_t>{2, 5}));
  std::vector<std::pair<int, int>> at;
  view->on_pick_menu = [&](int x, int y) { at.push_back({x, y}); };
  press(Qt::RightButton, 3, 6);
  ASSERT_EQ(at.size(), 1u);
  const tesmira::rect cr = grid->cell_rect(3, 6);
  // The press lands 3 pixels inside the cell, and the menu opens 5 pixels further right at the
  // same height.
  EXPECT_EQ(at[0], std::pair(cr.left + 3 + 5, cr.top + 3));
  EXPECT_EQ(view->picks().marked_values(), (std::vector<std::int32_t>{2, 5}));
}

TEST_F(omission_grid_fixture, hit_lines_cross_the_rows_only_when_asked) {
  // Hits in columns 3 (value 3) then 1 (value 1): a slanted line between rows 1 and 2.
  view->show(table_of({3, 1, 1, 1}), 30);
  const tesmira::rect a = grid->cell_rect(3, 1), b = grid->cell_rect(1, 2);
  // The grid line between the two rows, halfway between the two centres.
  const int y = a.bottom;
  // With equal columns, the midpoint between columns 3 and 1 is the centre of column 2, where
  // neither row has a hit.
  const int x = (a.left + a.width() / 2 + b.left + b.width() / 2) / 2;
  // Looks two pixels to either side, which allows for rounding in the slanted line. The threshold
  // of 60 separates it from the ordinary grid line, as the first check without hit lines confirms.
  auto dark_near = [&](const QImage& img) {
    for (int dx = -2; dx <= 2; ++dx)
      if (qGray(img.pixel(x + dx, y)) < 60) return true;
    return false;
  };
  EXPECT_FALSE(dark_near(paint()));
  // The style is read when painting, so the next grab shows the lines without the table being
  // shown again.
  view->style().show_hit_lines = true;
  EXPECT_TRUE(dark_near(paint()));
  // The vertical line under the repeated hits in column 1 crosses the next grid line.
  const tesmira::rect c = grid->cell_rect(1, 3);
  EXPECT_LT(qGray(paint().pixel(c.left + c.width() / 2, c.bottom)), 60);
}

TEST_F(omission_grid_fixture, an_empty_table_paints_white_and_takes_no_picks) {
  view->show(table_of({3, 1}), 30);
  view->show_empty();
  EXPECT_EQ(grid->text(1, 1), "");
  const QImage img = paint();
  const tesmira::rect cr = grid->cell_rect(1, 1);
  EXPECT_EQ(img.pixel(cr.left + 2, cr.top + 2), qRgb(255, 255, 255));
  // Row 3 was the pick row of the two-row table, so before show_empty this press would have marked
  // value 1.
  press(Qt::LeftButton, 1, 3);
  EXPECT_EQ(view->picks().single_value(), -1);
}

}  // namespace
}  // namespace tesmira
