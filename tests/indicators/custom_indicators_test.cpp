#include "indicators/custom_indicators.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// A list an editor saved as UTF-8 (its byte-order mark in front): the first
// indicator reads without the mark, every line as the UTF-8 it is, and the
// next save writes the list in GBK.
TEST(CustomIndicators, AFileWithTheUtf8MarkIsReadAsUtf8AndSavedAsGbk) {
  testing::temp_folder dir;
  const std::string path = dir.file("save/selfzb.txt");
  std::filesystem::create_directories(dir.file("save"));
  testing::write_bytes(path, "\xEF\xBB\xBF" "z_hz%7        和值除7\r\nz_ac        AC值\r\n");
  custom_indicator_list list(dir.dir());
  list.load();
  EXPECT_EQ(list.items(), (std::vector<std::string>{"z_hz%7        和值除7", "z_ac        AC值"}));
  list.add("z_kd", "跨度");
  EXPECT_EQ(read_whole_file(path), utf8_to_gbk("z_hz%7        和值除7\r\nz_ac        AC值\r\nz_kd        跨度\r\n"));
}

TEST(CustomIndicators, LinesTheProgramDidNotChangeKeepTheirBytes) {
  testing::temp_folder dir;
  const std::string path = dir.file("save/selfzb.txt");
  std::filesystem::create_directories(dir.file("save"));
  // 0x80 and 0xFF are no GBK text; the second line is plain GBK, the third
  // ends in a lone lead byte.
  const std::string foreign = "z_hz        \x80\xFF\xFE";
  const std::string plain = utf8_to_gbk("z_ac        AC值");
  const std::string cut = "z_num1        \xB0";
  write_file_atomically(path, foreign + "\r\n" + plain + "\n" + cut + "\r\n");

  custom_indicator_list list(dir.dir());
  list.load();
  ASSERT_EQ(list.items().size(), 3u);
  list.add("z_num2", "红号二");
  EXPECT_EQ(read_whole_file(path),
            foreign + "\r\n" + plain + "\r\n" + cut + "\r\n" + utf8_to_gbk("z_num2        红号二") + "\r\n");
  // Removing one line leaves the others' bytes alone; a changed line is
  // written from what the user now sees.
  ASSERT_TRUE(list.remove(1));
  ASSERT_TRUE(list.modify(1, "z_num1", "红号一"));
  EXPECT_EQ(read_whole_file(path), foreign + "\r\n" + utf8_to_gbk("z_num1        红号一\r\nz_num2        红号二\r\n"));
}

TEST(CustomIndicators, AFileThatCannotBeReadIsNeverReplaced) {
  struct unreadable_case {
    const char* what;
    void (*make)(const std::string& path);
    bool (*still_there)(const std::string& path);
  };
  const unreadable_case cases[] = {
      {"a folder in its place", [](const std::string& p) { std::filesystem::create_directories(p + "/mine"); },
       [](const std::string& p) { return std::filesystem::is_directory(p + "/mine"); }},
      {"a link to a drive that is gone",
       [](const std::string& p) { std::filesystem::create_symlink("/nonexistent-drive/selfzb.txt", p); },
       [](const std::string& p) { return std::filesystem::is_symlink(p); }},
  };
  for (const unreadable_case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::temp_folder dir;
    const std::string path = dir.file("save/selfzb.txt");
    std::filesystem::create_directories(dir.file("save"));
    c.make(path);
    custom_indicator_list list(dir.dir());
    EXPECT_THROW(list.load(), io_error);
    EXPECT_THROW(list.add("z_hz", "和值"), io_error);
    EXPECT_TRUE(list.items().empty());  // nothing is shown as saved that the file does not hold
    EXPECT_TRUE(c.still_there(path));
  }
}

TEST(CustomIndicators, ANameGbkCannotHoldIsRefusedNamingTheCharacter) {
  EXPECT_EQ(custom_indicator_name_fault("龍鳳和值"), "");
  EXPECT_EQ(custom_indicator_name_fault("和值😀除7"), "指标命名中的“😀”不能保存在文件中，请改用其他字符");
}

}  // namespace
}  // namespace tesmira
