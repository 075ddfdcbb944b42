#include "indicators/custom_indicators.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

TEST(CustomIndicators, LineBuildAndSplit) {
  EXPECT_EQ(custom_indicator_line("z_hz%7", "和值除7"), "z_hz%7        和值除7");
  EXPECT_EQ(custom_indicator_line("z_hz%7", ""), "z_hz%7");
  EXPECT_EQ(split_custom_indicator_line("z_hz%7        和值除7"),
            std::make_pair(std::string("z_hz%7"), std::string("和值除7")));
  EXPECT_EQ(split_custom_indicator_line("z_hz%7"), std::make_pair(std::string("z_hz%7"), std::string()));
  EXPECT_EQ(split_custom_indicator_line("a b  c"), std::make_pair(std::string("a"), std::string("b  c")));
}

TEST(CustomIndicators, AddModifyDeleteKeepFileAndListEqualInGbkCrLf) {
  testing::temp_folder dir;
  custom_indicator_list list(dir.dir());
  list.load();  // no file yet
  EXPECT_TRUE(list.items().empty());
  list.add("z_hz%7", "和值除7");
  list.add("getzf(z_ac)", "");
  list.add("z_num1+z_num6", "首尾和");
  const std::string path = dir.file("save/selfzb.txt");
  EXPECT_EQ(read_whole_file(path),
            utf8_to_gbk("z_hz%7        和值除7\r\ngetzf(z_ac)\r\nz_num1+z_num6        首尾和\r\n"));

  ASSERT_TRUE(list.modify(1, "getzf(z_ac)", "AC振幅"));
  EXPECT_EQ(list.items()[1], "getzf(z_ac)        AC振幅");
  ASSERT_TRUE(list.remove(0));
  EXPECT_FALSE(list.remove(5));
  EXPECT_FALSE(list.modify(9, "x", "y"));
  EXPECT_EQ(read_gbk_lines(path), list.items());

  custom_indicator_list again(dir.dir());
  again.load();
  EXPECT_EQ(again.items(), list.items());
  ASSERT_EQ(again.items().size(), 2u);
  EXPECT_EQ(again.items()[0], "getzf(z_ac)        AC振幅");
}

}  // namespace
}  // namespace tesmira
