/*
 * Checks the explanatory texts line by line: zone tables built for a top number and turned into
 * text, and the shape text checked against the names shape_name gives. The zone tests fill a
 * zone_tables with build before asking for its lines; the shape text takes no input. Exact spacing
 * counts throughout, since lines are compared as whole strings or by their start and end.
 */
#include "shell/settings_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shape_names.h"

namespace tesmira {
namespace {

// The 分区说明 memo for 1 .. 33, line by line.
const std::vector<std::string> golden_zones_33 = {
    "(二区的分区设定)",
    "小区<1..16>          大区<17..33>",
    "",
    "(三区的分区设定)",
    "一区<1..11>          二区<12..22>          三区<23..33>",
    "",
    "(四区的分区设定)",
    "一区<1..8>          二区<9..16>          三区<17..24>          四区<25..33>",
    "",
    "(五区的分区设定)",
    "一区<1..6>          二区<7..12>          三区<13..19>          四区<20..26>          五区<27..33>",
    "",
    "(六区的分区设定)",
    "一区<1..5>          二区<6..10>          三区<11..15>          四区<16..21>          五区<22..27>         六区<28..33>",
    "",
    "(七区的分区设定)",
    "一区<1..4>          二区<5..8>          三区<9..13>          四区<14..18>          五区<19..23>         六区<24..28>         七区<29..33>",
    "",
    "(八区的分区设定)",
    "一区<1..4>          二区<5..8>          三区<9..12>          四区<13..16>          五区<17..20>         六区<21..24>         七区<25..28>         八区<29..33>",
    "",
    "(九区的分区设定)",
    "一区<1..3>          二区<4..6>          三区<7..9>          四区<10..13>          五区<14..17>         六区<18..21>         七区<22..25>         八区<26..29>         九区<30..33>",
    "",
    "(十区的分区设定)",
    "一区<1..3>          二区<4..6>          三区<7..9>          四区<10..12>          五区<13..15>         六区<16..18>         七区<19..21>         八区<22..25>         九区<26..29>         十区<30..33>",
    "",
    "(十一区的分区设定)",
    "一区<1..3>          二区<4..6>          三区<7..9>          四区<10..12>          五区<13..15>         六区<16..18>         七区<19..21>         八区<22..24>         九区<25..27>         十区<28..30>         十一区<31..33>",
    "",
    "(十二区的分区设定)",
    "一区<1..2>          二区<3..4>          三区<5..6>          四区<7..9>          五区<10..12>         六区<13..15>         七区<16..18>         八区<19..21>         九区<22..24>         十区<25..27>         十一区<28..30>         十二区<31..33>",
    "",
    "(十三区的分区设定)",
    "一区<1..2>          二区<3..4>          三区<5..6>          四区<7..8>          五区<9..10>         六区<11..12>         七区<13..15>         八区<16..18>         九区<19..21>         十区<22..24>         十一区<25..27>         十二区<28..30>         十三区<31..33>",
    "",
    "(十四区的分区设定)",
    "一区<1..2>          二区<3..4>          三区<5..6>          四区<7..8>          五区<9..10>         六区<11..12>         七区<13..14>         八区<15..16>         九区<17..18>         十区<19..21>         十一区<22..24>         十二区<25..27>         十三区<28..30>         十四区<31..33>",
    "",
    "(十五区的分区设定)",
    "一区<1..2>          二区<3..4>          三区<5..6>          四区<7..8>          五区<9..10>         六区<11..12>         七区<13..14>         八区<15..16>         九区<17..18>         十区<19..20>         十一区<21..22>         十二区<23..24>         十三区<25..27>         十四区<28..30>         十五区<31..33>",
    "",
};

// The golden text pins how a remainder is shared: the last zones each take one extra number. For
// five zones, 33 / 5 is 6 remainder 3, so two zones of 6 are followed by three of 7, starting at
// 13, 20 and 27. It also pins ten spaces between the first five entries and nine from there on.
TEST(settings_texts, zone_text_for_1_to_33_matches_the_golden_text) {
  zone_tables z;
  z.build(33);
  EXPECT_EQ(zone_explanation_lines(z), golden_zones_33);
}

TEST(settings_texts, zone_text_for_1_to_35) {
  zone_tables z;
  z.build(35);
  const auto lines = zone_explanation_lines(z);
  // Zone counts 2 to 15 give 14 blocks of heading, zones and blank line, so 42 lines. The assert
  // stops the test before a short result is indexed.
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[1], "小区<1..17>" + std::string(10, ' ') + "大区<18..35>");
  const std::string& last = lines[40];
  const std::string tail = "十四区<30..32>" + std::string(9, ' ') + "十五区<33..35>";
  // Without this the unsigned subtraction below could wrap and substr would throw.
  ASSERT_GE(last.size(), tail.size());
  EXPECT_EQ(last.substr(last.size() - tail.size()), tail);
  EXPECT_EQ(lines[39], "(十五区的分区设定)");
}

TEST(settings_texts, shape_text_has_four_sections_of_seven_tables) {
  const auto lines = shape_explanation_lines();
  // Each section is a heading plus seven table lines; blank lines stand only between sections,
  // hence three and not four.
  ASSERT_EQ(lines.size(), 4u * 8u + 3u);
  EXPECT_EQ(lines[0], "两个指标组合的单选形态");
  EXPECT_EQ(lines[9], "两个指标组合的组选形态");
  EXPECT_EQ(lines[18], "三个指标组合的单选形态");
  EXPECT_EQ(lines[27], "三个指标组合的组选形态");
  EXPECT_EQ(lines[8], "");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(lines[1].rfind(std::string(6, ' ') + "0=  偶偶" + std::string(6, ' ') + "1=  偶奇", 0), 0u);
  // Entries per line: the table sizes in family order, codes from 0 up.
  const int sizes[4][7] = {{4, 4, 4, 9, 9, 9, 9}, {3, 3, 3, 6, 6, 6, 6}, {8, 8, 8, 27, 27, 27, 27},
                           {4, 4, 4, 10, 10, 10, 10}};
  for (int s = 0; s < 4; ++s)
    for (int t = 0; t < 7; ++t) {
      const std::string& line = lines[static_cast<std::size_t>(s * 9 + 1 + t)];
      int count = 0;
      // Each entry holds one "=  " after its code, so counting these counts entries.
      for (std::size_t at = line.find("=  "); at != std::string::npos; at = line.find("=  ", at + 1)) ++count;
      EXPECT_EQ(count, sizes[s][t]) << "section " << s << " table " << t;
      const int last = sizes[s][t] - 1;
      // Tables are numbered straight through the sections, seven to each, so section 3, table 6 is
      // 27. Codes start at 0, which makes the last one size - 1.
      const std::string end = std::to_string(last) + "=  " + std::string(shape_name(s * 7 + t, last));
      EXPECT_EQ(line.substr(line.size() - end.size()), end);
    }
}

}  // namespace
}  // namespace tesmira
