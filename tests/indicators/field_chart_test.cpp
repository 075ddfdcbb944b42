/*
 * Covers the group lines of the field chart, from the text file that holds them to the drawn
 * bands. A file holds ten charts of K lines one after another, so the group count picks both the
 * file and the place of a line in it. A value is matched against the lines of one chart to get its
 * band, and a value found in none of them goes to the extra band K + 1. The last test draws the
 * charts of several tabs on an empty history to show that they can do without a record.
 */
#include "indicators/field_chart.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "charts/chart_render.h"
#include "indicators/distribution_chart.h"
#include "indicators/remainder_chart.h"
#include "core/test_history.h"
#include "platform/record_file.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

struct field_files : ::testing::Test {
  testing::temp_folder dir;
  std::string app_dir;
  void SetUp() override {
    app_dir = dir.dir();
    // Paths here are joined by plain concatenation, so app_dir has to end in a separator. The
    // folder is made first because loading creates a missing file but not a missing folder.
    std::filesystem::create_directory(app_dir + "database");
  }
};

TEST_F(field_files, AMissingFileIsCreatedWithOneValueAGroupForEveryChart) {
  const field_chart_groups g = load_field_groups(app_dir, 4);
  std::string want;
  for (int c = 0; c < 10; ++c) want += "01\r\n02\r\n03\r\n04\r\n";
  EXPECT_EQ(testing::read_bytes(app_dir + "database/tyzsd4.txt"), want);  // 40 lines
  for (const auto& chart : g) {
    EXPECT_EQ(chart[0], "01");
    EXPECT_EQ(chart[3], "04");
    // A chart has ten slots whatever K is; those from K on have no line in the file.
    for (std::size_t j = 4; j < 10; ++j) EXPECT_TRUE(chart[j].empty());
  }
}

TEST_F(field_files, TheFileNameComesFromTheGroupCountHeldToTwoToTen) {
  // Counts outside 2 to 10 are moved to the nearer end: 1 and -5 share the file of 2, and 12 uses
  // that of 10.
  const std::pair<std::int32_t, const char*> rows[] = {{4, "tyzsd4.txt"}, {2, "tyzsd2.txt"}, {10, "tyzsd10.txt"},
                                                       {1, "tyzsd2.txt"}, {12, "tyzsd10.txt"}, {-5, "tyzsd2.txt"}};
  for (const auto& [k, name] : rows) EXPECT_EQ(field_group_file(app_dir, k), app_dir + "database/" + name) << k;
}

TEST_F(field_files, ChartsReadTheirOwnLinesAndAShortFileLeavesTheRestEmpty) {
  // With K = 3 the first three lines belong to chart 0 and the other two to chart 1. Line ends may
  // be mixed within one file.
  testing::write_bytes(app_dir + "database/tyzsd3.txt", "01 11 21\r\n02 12\r\n03\r\n04 05\n06\n");
  const field_chart_groups g = load_field_groups(app_dir, 3);
  EXPECT_EQ(g[0][0], "01 11 21");
  EXPECT_EQ(g[0][2], "03");
  EXPECT_EQ(g[1][0], "04 05");
  EXPECT_EQ(g[1][1], "06");
  EXPECT_TRUE(g[1][2].empty());
  EXPECT_TRUE(g[9][0].empty());
}

TEST_F(field_files, SavingWritesKLinesAChartAndLeavesOtherFilesAlone) {
  load_field_groups(app_dir, 4);
  const std::string four = testing::read_bytes(app_dir + "database/tyzsd4.txt");
  field_chart_groups g = load_field_groups(app_dir, 6);
  // All ten slots are filled although K is 6, so the last four have to be dropped on saving.
  for (std::size_t j = 0; j < 10; ++j) g[2][j] = "组" + std::to_string(j + 1);
  save_field_groups(app_dir, 6, g);
  const std::vector<std::string> lines = read_gbk_lines(app_dir + "database/tyzsd6.txt");
  ASSERT_EQ(lines.size(), 60u);
  // A line's index is chart * K + group: 2 * 6 + 0 = 12 starts chart 2, and 18 starts chart 3 with
  // its default.
  EXPECT_EQ(lines[12], "组1");
  EXPECT_EQ(lines[17], "组6");
  EXPECT_EQ(lines[18], "01");
  const field_chart_groups back = load_field_groups(app_dir, 6);
  EXPECT_EQ(back[2][5], "组6");
  EXPECT_TRUE(back[2][6].empty());  // typed beyond K: not kept
  EXPECT_EQ(testing::read_bytes(app_dir + "database/tyzsd4.txt"), four);
}

TEST_F(field_files, AFileThatCannotBeMadeOrReadIsAnError) {
  // A folder under the file's name can be neither read nor created as a file, and it has to
  // survive the failed load.
  std::filesystem::create_directory(app_dir + "database/tyzsd5.txt");
  EXPECT_THROW(load_field_groups(app_dir, 5), io_error);
  EXPECT_TRUE(std::filesystem::is_directory(app_dir + "database/tyzsd5.txt"));
  EXPECT_THROW(load_field_groups(dir.file("nowhere/"), 4), io_error);
}

TEST(FieldBand, AValueGoesToTheFirstLineHoldingItsTwoDigits) {
  std::array<std::string, 10> lines{"01 11 21", "02,12;1", "31 1", "05"};
  // Band numbers start at 1, and K + 1 = 5 means no match. The value 3 is looked up as 03, so the
  // 31 in the third line does not catch it.
  const std::pair<std::int32_t, std::int32_t> rows[] = {
      {1, 1}, {11, 1}, {21, 1}, {2, 2}, {12, 2}, {3, 5}, {31, 3}, {5, 4}, {0, 5}, {100, 5}};
  for (const auto& [v, band] : rows) EXPECT_EQ(field_band(lines, 4, v), band) << v;
  // Lines beyond K do not count.
  EXPECT_EQ(field_band(lines, 3, 5), 4);
}

using test::fill;

TEST(FieldChart, BandsOfTheChosenChartWithTheGroupLinesAsLabels) {
  app_context ctx;
  fill(ctx, 60, {1, 4, 7, 2});
  ctx.draw_store.go_to(5);
  field_chart_groups g = default_field_groups(4);
  // The other six slots become empty strings. Listing 07 first shows that the band comes from the
  // line's place and not from the size of the value.
  g[2] = {"07 08", "01", "02", "04"};
  field_chart_options o;
  o.groups = 4;
  o.chart = 2;
  const chart_scene s = field_chart_at_cursor(ctx, g, o, 1000, 600);
  const chart_panel& p = s.panels[0];
  EXPECT_EQ(p.y.ymin, 0);
  EXPECT_EQ(p.y.ymax, 5);
  EXPECT_EQ(p.y.labels, (std::vector<std::string>{"07 08", "01", "02", "04"}));
  EXPECT_EQ(p.rules, (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(p.layout.width, 780.0f);
  EXPECT_EQ(p.layout.y0, 560);
  const std::int32_t want[] = {2, 4, 1, 3, 2};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.lines[0].points[static_cast<std::size_t>(i)].y, want[i]) << i;
  ASSERT_EQ(p.discs.size(), 36u);
  EXPECT_EQ(p.discs[0].text, "04");
  recording_canvas cv;
  // The origin stands 20 pixels right of the group lines.
  EXPECT_EQ(panel_axes(cv, p).x0, cv.text_width("07 08") + 20);

  // A wider line further up moves the origin with it.
  g[2][3] = "04 14 24 34";
  EXPECT_EQ(panel_axes(cv, field_chart_at_cursor(ctx, g, o, 1000, 600).panels[0]).x0, cv.text_width("04 14 24 34") + 20);

  // The defaults: values 5 and more fall into the extra band.
  o.chart = 0;
  const chart_scene d = field_chart_at_cursor(ctx, g, o, 1000, 600);
  EXPECT_EQ(d.panels[0].lines[0].points[2].y, 5);  // 7
  EXPECT_EQ(d.panels[0].lines[0].points[1].y, 4);  // 4
}

TEST(FieldChart, TenGroupsDrawNineRulesAndALongLineKeepsThePlotOnTheImage) {
  app_context ctx;
  fill(ctx, 60, {3, 33, 12});
  ctx.draw_store.go_to(1);
  field_chart_groups g = default_field_groups(10);
  std::string all;
  for (int v = 1; v <= 33; ++v) all += num_two_digits(v) + " ";
  // Twice 33 entries of three characters give 198 characters; an origin placed to the right of
  // them would leave no room for the plot.
  g[0][0] = all + all;  // far wider than the image
  field_chart_options o;
  o.groups = 10;
  const chart_scene s = field_chart_at_cursor(ctx, g, o, 800, 500);
  EXPECT_EQ(s.panels[0].rules.size(), 9u);
  recording_canvas cv;
  render(cv, s);
  for (const canvas_call& c : cv.of(canvas_op::line)) {
    EXPECT_LE(std::max(c.from.x, c.to.x), 800);
    EXPECT_GE(std::min(c.from.x, c.to.x), 0);
    EXPECT_GE(std::min(c.from.y, c.to.y), 0);
  }
  for (const canvas_call& c : cv.of(canvas_op::ellipse)) EXPECT_LE(c.r.right, 800);
}

}  // namespace
}  // namespace tesmira

namespace tesmira {
namespace {

// An empty history (the scratch hand-over of a page with no rows) and a tiny
// image: every chart of these tabs still makes a scene and draws only axes.
TEST(PanelChartsOnNothing, AnEmptyHistoryAndATinyImageDrawAxesOnly) {
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  ctx.draw_store.reset();
  stacked_chart_options so;
  so.range_low = 0;
  so.range_high = 33;
  field_chart_options fo;
  const distribution_order order = build_distribution_order(0, 35, 3);
  // The 12 by 9 image is too small for labels and margins, which the charts still have to get
  // through without drawing a disc.
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{800, 500}, {12, 9}};
  for (const auto& [w, h] : sizes) {
    const chart_scene scenes[] = {remainder_chart_at_cursor(ctx, so, w, h), feature_chart_at_cursor(ctx, so, w, h),
                                change_chart_at_cursor(ctx, so, w, h),
                                distribution_chart_at_cursor(ctx, order, {}, w, h),
                                field_chart_at_cursor(ctx, default_field_groups(4), fo, w, h)};
    for (const chart_scene& s : scenes) {
      recording_canvas cv;
      render(cv, s);
      EXPECT_TRUE(cv.of(canvas_op::ellipse).empty()) << w;
    }
  }
}

}  // namespace
}  // namespace tesmira
