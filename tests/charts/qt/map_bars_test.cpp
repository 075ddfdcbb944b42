#include "charts/qt/map_bars.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct map_bars_fixture : ::testing::Test, testing::with_qt_app {
  map_bars_fixture() {
    map.set_layout(2054, 2, 38);
    map.set_widths(1500, 900);
    map.first_record();
    bars.sync();
  }
  map_controller map;
  QScrollBar vertical{Qt::Vertical};
  QScrollBar horizontal{Qt::Horizontal};
  int redraws = 0;
  map_bars bars{map, vertical, horizontal, [this] { ++redraws; }};
};

TEST_F(map_bars_fixture, sync_shows_the_controller_without_redrawing) {
  EXPECT_EQ(vertical.minimum(), 1);
  EXPECT_EQ(vertical.maximum(), 2054);
  EXPECT_EQ(vertical.value(), 2018);
  EXPECT_EQ(vertical.pageStep(), 10);
  EXPECT_EQ(horizontal.maximum(), 630);
  EXPECT_EQ(horizontal.singleStep(), 10);
  EXPECT_EQ(horizontal.pageStep(), 50);
  EXPECT_EQ(redraws, 0);
}

TEST_F(map_bars_fixture, a_moved_bar_moves_the_map_and_redraws_once) {
  vertical.setValue(1000);
  EXPECT_EQ(map.first_record(), 1000);
  EXPECT_EQ(redraws, 1);
  horizontal.setValue(120);
  EXPECT_EQ(map.scroll_x(), 120);
  EXPECT_EQ(redraws, 2);
}

TEST_F(map_bars_fixture, wheel_and_steps_go_through_the_bar_and_stop_at_its_end) {
  EXPECT_TRUE(bars.wheel(-120));
  EXPECT_EQ(map.first_record(), 2019);
  EXPECT_EQ(vertical.value(), 2019);
  EXPECT_EQ(redraws, 1);
  vertical.setValue(2054);
  redraws = 0;
  EXPECT_FALSE(bars.step(1));
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(bars.wheel(0));
  EXPECT_TRUE(bars.step(-1));
  EXPECT_EQ(map.first_record(), 2053);
}

}  // namespace
}  // namespace tesmira
