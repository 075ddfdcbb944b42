#include "indicators/characteristic_table.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using test::fill;

std::vector<component_entry> defaults() { return component_table_of(default_components_in_use()); }

const component_entry& entry(const std::string& name) {
  static std::vector<component_entry> all = [] {
    std::vector<std::string> names = default_components_in_use();
    for (const std::string& n : default_components_usable()) names.push_back(n);
    return component_table_of(names);
  }();
  for (const component_entry& e : all)
    if (e.name == name) return e;
  throw std::runtime_error("no component " + name);
}

TEST(ComponentTable, TheDefaultsTakeThirtyColumnsAndANewComponentFollowsTheLast) {
  const std::vector<component_entry> t = defaults();
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"尾号", 10, 1}, {"奇偶", 2, 11}, {"质合", 2, 13},     {"小大", 2, 15},
      {"三区", 3, 17}, {"四区", 4, 20}, {"除三余数", 3, 24}, {"除四余数", 4, 27}};
  ASSERT_EQ(t.size(), expected.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].name, std::get<0>(expected[i]));
    EXPECT_EQ(t[i].classes, std::get<1>(expected[i]));
    EXPECT_EQ(t[i].first_column, std::get<2>(expected[i]));
  }
  std::vector<std::string> names = default_components_in_use();
  names.push_back("五区");
  const std::vector<component_entry> more = component_table_of(names);
  EXPECT_EQ(more.back().first_column, 31);
  EXPECT_EQ(more.back().classes, 5);

  app_context ctx;
  fill(ctx, {7});
  const characteristic_table a = build_characteristic_table(ctx, t, 1, 33, 2020001, 2020001);
  EXPECT_EQ(a.col_count(), 32);  // class columns 2 .. 31
  EXPECT_EQ(a.text(31, 1), "3");
  const characteristic_table b = build_characteristic_table(ctx, more, 1, 33, 2020001, 2020001);
  EXPECT_EQ(b.col_count(), 37);
  for (int c = 32; c <= 36; ++c) EXPECT_EQ(b.component_at(c), 8) << c;
  EXPECT_EQ(b.text(32, 0), "五区");
  EXPECT_EQ(b.text(36, 1), "五");
}

TEST(ComponentTable, TheDialogsThirtyNamesAndTheirLabels) {
  EXPECT_EQ(default_components_in_use().size() + default_components_usable().size(), 30u);
  EXPECT_EQ(default_components_usable().front(), "五区");
  EXPECT_EQ(default_components_usable().back(), "除十五余数");
  EXPECT_EQ(component_class_count("十五区"), 15);
  EXPECT_EQ(component_class_labels("十五区").back(), "十五");
  EXPECT_EQ(component_class_labels("除十五余数").back(), "14");
  EXPECT_EQ(component_class_labels("质合"), (std::vector<std::string>{"质", "合"}));
  // An unknown name takes no columns.
  EXPECT_EQ(component_class_count("二区"), 0);
  EXPECT_EQ(component_table_of({"二区", "奇偶"}).front().first_column, 1);
}

TEST(ComponentTable, ClassOfAValue) {
  struct case_ {
    const char* component;
    std::int32_t low, high, value;
    int cls;
  };
  const case_ cases[] = {
      {"小大", 1, 33, 16, 0},      {"小大", 1, 33, 17, 1},      {"小大", 1, 33, 33, 1},
      {"三区", 1, 33, 11, 0},      {"三区", 1, 33, 12, 1},      {"三区", 1, 33, 22, 1},
      {"三区", 1, 33, 23, 2},      {"三区", 1, 33, 33, 2},
      // Above a narrowed range: no zone, but every other class.
      {"三区", 1, 30, 31, -1},     {"尾号", 1, 30, 31, 1},      {"奇偶", 1, 30, 31, 0},
      {"质合", 1, 30, 31, 0},      {"除三余数", 1, 30, 31, 1},
      {"质合", 1, 33, 1, 0},       {"质合", 1, 33, 9, 1},       {"质合", 1, 33, 0, 1},
      {"奇偶", 1, 33, 0, 1},       {"尾号", 1, 33, 20, 0},      {"除十五余数", 1, 33, 29, 14},
      // A negative value's tail and remainder name no column.
      {"尾号", 1, 33, -7, -1},     {"除四余数", 1, 33, -5, -1}, {"奇偶", 1, 33, -7, 0},
  };
  for (const case_& c : cases)
    EXPECT_EQ(component_class_of(entry(c.component), c.low, c.high, c.value), c.cls)
        << c.component << " " << c.value << " over " << c.low << ".." << c.high;
}

TEST(CharacteristicTable, RowsHoldTheIssueTheValueAndOneLabelPerComponent) {
  app_context ctx;
  fill(ctx, {5, 12, 1, 33, 20}, true);
  t_s_dm& ds = ctx.draw_store;
  ds.go_to(2);
  const characteristic_table t = build_characteristic_table(ctx, defaults(), 1, 33, 2020002, 9999999);
  EXPECT_EQ(ds.recno(), 2);
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.row_count(), 7);
  EXPECT_EQ(t.text(0, 0), "期号");
  EXPECT_EQ(t.text(1, 0), "指标值");
  EXPECT_EQ(t.text(2, 0), "尾号");
  EXPECT_EQ(t.text(11, 0), "尾号");
  EXPECT_EQ(t.text(12, 0), "奇偶");
  EXPECT_EQ(t.text(12, 1), "奇");
  EXPECT_EQ(t.text(0, 2), "2020002");
  EXPECT_EQ(t.text(1, 2), "12");
  EXPECT_EQ(t.text(0, 5), "预测区");
  // Row of 12: tail 2, even, composite, small, zone 二, zone 二 of four (9..16), remainders 0 and 0.
  std::vector<std::string> marked;
  for (int c = 2; c < t.col_count(); ++c)
    if (!t.text(c, 2).empty()) marked.push_back(std::to_string(c) + ":" + t.text(c, 2));
  EXPECT_EQ(marked, (std::vector<std::string>{"4:2", "13:偶", "15:合", "16:小", "19:二", "22:二", "25:0", "28:0"}));
  // 1 counts as prime.
  EXPECT_EQ(t.text(14, 3), "质");
  EXPECT_EQ(t.text(0, 6), "选号区");
  EXPECT_EQ(t.text(13, 6), "偶");
  EXPECT_EQ(t.text(32, 2), "");
  EXPECT_EQ(characteristic_note(t), "");
}

TEST(CharacteristicTable, NegativeValuesAndAReversedStretchAreNoted) {
  app_context ctx;
  fill(ctx, {-7, 4, -999});
  characteristic_table t = build_characteristic_table(ctx, defaults(), 1, 33, 2020001, 2020003);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.unmarked_values, 2);
  EXPECT_EQ(characteristic_note(t), "2 个负值没有尾号和余数的列，未标出");
  // -7 still marks its parity; no tail cell is written.
  EXPECT_EQ(t.text(12, 2), "奇");
  for (int c = 2; c <= 11; ++c) EXPECT_EQ(t.text(c, 2), "") << c;

  t = build_characteristic_table(ctx, defaults(), 1, 33, 2020003, 2020001);
  EXPECT_TRUE(t.reversed);
  EXPECT_EQ(t.rows.size(), 0u);
  EXPECT_EQ(t.row_count(), 3);
  EXPECT_EQ(t.text(0, 2), "选号区");
  EXPECT_EQ(characteristic_note(t), "起始期号在结束期号之后，没有可列出的期");
}

TEST(CharacteristicTable, EntriesThatOverlapOrOverflowThePickFlagsAreKeptApart) {
  app_context ctx;
  fill(ctx, {3});
  // A table put together by hand: the second entry claims columns of the first.
  const std::vector<component_entry> bad = {{"尾号", 10, 1}, {"奇偶", 2, 5}, {"除三余数", 3, 600}};
  const characteristic_table t = build_characteristic_table(ctx, bad, 1, 33, 2020001, 2020001);
  EXPECT_EQ(t.component_at(11), 0);
  EXPECT_EQ(t.component_at(12), 1);
  EXPECT_EQ(t.text(12, 2), "奇");
  // The entry beyond the 500 pick flags is left out.
  EXPECT_EQ(t.components.size(), 2u);
  EXPECT_EQ(t.col_count(), 14);
}

TEST(CharacteristicTable, PaintsMarksOnlyWhereTheRowHasThemAndHeadsEachComponentOnce) {
  app_context ctx;
  fill(ctx, {12});
  const characteristic_table t = build_characteristic_table(ctx, defaults(), 1, 33, 2020001, 2020001);
  characteristic_picks picks{};
  characteristic_paint_style style;
  style.col_pitch = 21;
  const rect cell{100, 40, 120, 60};
  auto paint = [&](int c, int r) {
    recording_canvas cv;
    paint_characteristic_cell(cv, t, style, picks, c, r, cell);
    return cv;
  };
  // The draw row's mark of 偶, in the mark colour over the band.
  recording_canvas cv = paint(13, 2);
  const canvas_call* mark = cv.find_text("偶");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->font_state.colour, characteristic_mark_text);
  EXPECT_EQ(cv.of(canvas_op::fill_rect).back().brush_state.colour, characteristic_even_band);
  // An empty class cell writes nothing.
  EXPECT_TRUE(paint(12, 2).texts().empty());
  // The pick row shows a label only where its flag is set (index = column - 2).
  EXPECT_EQ(paint(13, t.pick_row()).find_text("偶"), nullptr);
  picks[11] = 1;
  EXPECT_NE(paint(13, t.pick_row()).find_text("偶"), nullptr);
  // In 球 mode the picture goes without the text.
  style.display_mode = 1;
  EXPECT_EQ(paint(13, 2).find_text("偶"), nullptr);
  style.display_mode = 0;
  // The name of 奇偶 (columns 12, 13) spans both: the second cell's rectangle
  // starts one pitch to the left and ends at its own right edge.
  recording_canvas head = paint(13, 0);
  const rect spanned = head.of(canvas_op::fill_rect).front().r;
  EXPECT_EQ(spanned.left, 79);
  EXPECT_EQ(spanned.right, 120);
  EXPECT_EQ(head.of(canvas_op::fill_rect).front().brush_state.colour, characteristic_name_colour);
}

}  // namespace
}  // namespace tesmira
