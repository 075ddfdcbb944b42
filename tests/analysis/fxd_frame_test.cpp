/*
 * Checks what the frame starts from: the user's lists on disk, the table of tabs and the scroll
 * timers. read_fxd_user_lists takes the application folder, makes the missing save files and
 * returns the lines of each list, the errors to tell, and a state per file whose refused() is true
 * when something is there but cannot be read. Missing and unreadable are therefore different
 * outcomes, and several tests set them against each other. The list tests work in temporary
 * folders; the tab and timer tests touch no files.
 */
#include "analysis/fxd_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_folder.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

struct user_lists : ::testing::Test {
  testing::temp_folder dir;
  std::string file(const std::string& name) const { return dir.file(name); }
};

TEST_F(user_lists, a_first_start_makes_the_three_save_files) {
  const fxd_user_lists l = read_fxd_user_lists(dir.dir());
  EXPECT_TRUE(l.errors.empty());
  EXPECT_TRUE(l.common_combinations.empty());
  EXPECT_TRUE(l.shape_combinations.empty());
  EXPECT_TRUE(l.jigsaw_lines.empty());
  EXPECT_EQ(testing::read_bytes(file("save/zbzhfx.txt")), "");
  EXPECT_EQ(testing::read_bytes(file("save/zbzhxt.txt")), "");
  // 常规行列式, then 内置行列式1 .. 内置行列式10, GBK, CR LF.
  std::string layouts = "\xb3\xa3\xb9\xe6\xd0\xd0\xc1\xd0\xca\xbd\r\n";
  // The number is appended at run time: a digit written straight after \xbd in the literal would
  // be taken into the hex escape.
  for (int n = 1; n <= 10; ++n) layouts += "\xc4\xda\xd6\xc3\xd0\xd0\xc1\xd0\xca\xbd" + std::to_string(n) + "\r\n";
  // Comparing raw bytes fixes the encoding and the line ends, which a comparison of decoded names
  // would miss.
  EXPECT_EQ(testing::read_bytes(file("save/hnssort.txt")), layouts);
  ASSERT_EQ(l.layout_names.size(), 11u);
  EXPECT_EQ(l.layout_names.front(), "常规行列式");
  EXPECT_EQ(l.layout_names.back(), "内置行列式10");
  // No jigsaw file is made: the tab reads one only when the user has it.
  EXPECT_FALSE(std::filesystem::exists(file("database/zbzh.zbz")));
}

TEST_F(user_lists, files_that_are_there_are_read_as_they_stand) {
  std::filesystem::create_directories(file("save"));
  std::filesystem::create_directories(file("database"));
  write_gbk_lines(file("save/zbzhfx.txt"), {"组合        z_hz z_kd", "b        x"});
  write_gbk_lines(file("save/zbzhxt.txt"), {"形态        z_num1_w z_num2_w z_num3_w"});
  write_gbk_lines(file("save/hnssort.txt"), {"我的"});
  write_gbk_lines(file("database/zbzh.zbz"), {"z_hz", "z_kd"});
  // The lines come back unsplit, with the wide gap between name and codes intact, and the one
  // stored layout name is not topped up with the defaults.
  const fxd_user_lists l = read_fxd_user_lists(dir.dir());
  EXPECT_TRUE(l.errors.empty());
  EXPECT_EQ(l.common_combinations, (std::vector<std::string>{"组合        z_hz z_kd", "b        x"}));
  EXPECT_EQ(l.shape_combinations, (std::vector<std::string>{"形态        z_num1_w z_num2_w z_num3_w"}));
  EXPECT_EQ(l.layout_names, (std::vector<std::string>{"我的"}));
  EXPECT_EQ(l.jigsaw_lines, (std::vector<std::string>{"z_hz", "z_kd"}));
}

TEST_F(user_lists, each_file_that_cannot_be_read_is_named_and_the_others_still_read) {
  for (const char* name : {"save/zbzhfx.txt", "save/zbzhxt.txt", "save/hnssort.txt"}) {
    // A folder for each round, so that the damage of one round does not reach the next.
    testing::temp_folder d;
    std::filesystem::create_directories(d.file("save"));
    write_gbk_lines(d.file("save/zbzhfx.txt"), {"a        x"});
    write_gbk_lines(d.file("save/zbzhxt.txt"), {"b        y"});
    // In the third round hnssort.txt was never written; remove then just returns false.
    std::filesystem::remove(d.file(name));
    std::filesystem::create_directory(d.file(name));  // there, but unreadable
    const fxd_user_lists l = read_fxd_user_lists(d.dir());
    ASSERT_EQ(l.errors.size(), 1u) << name;
    EXPECT_NE(l.errors[0].message.find(d.file(name)), std::string::npos) << l.errors[0].message;
    EXPECT_EQ(l.errors[0].path, d.file(name));
    const std::string n = name;
    EXPECT_EQ(l.common.refused(), n == "save/zbzhfx.txt");
    EXPECT_EQ(l.shapes.refused(), n == "save/zbzhxt.txt");
    EXPECT_EQ(l.common_combinations.size(), n == "save/zbzhfx.txt" ? 0u : 1u);
    EXPECT_EQ(l.shape_combinations.size(), n == "save/zbzhxt.txt" ? 0u : 1u);
    // In the first two rounds hnssort.txt is missing, so the read makes it and returns its 11
    // default names. In the third it is unreadable, and the list stays empty instead of falling
    // back on the defaults.
    EXPECT_EQ(l.layout_names.size(), n == "save/hnssort.txt" ? 0u : 11u);
    EXPECT_EQ(l.layout_names_file.refused(), n == "save/hnssort.txt");
    EXPECT_FALSE(l.jigsaw.refused());
    // What could not be read must still be there afterwards, not replaced by a new file.
    EXPECT_TRUE(std::filesystem::is_directory(d.file(name)));
  }
}

// Of the default jigsaw only a file that is not there at all is missing: a
// folder in its place is one that cannot be read, named once in its box.
TEST_F(user_lists, a_default_jigsaw_that_cannot_be_read_is_named_once_and_marked_unread) {
  std::filesystem::create_directories(file("database/zbzh.zbz"));
  const fxd_user_lists l = read_fxd_user_lists(dir.dir());
  ASSERT_EQ(l.errors.size(), 1u);
  const std::string& box = l.errors[0].message;
  EXPECT_NE(box.find(default_jigsaw_path(dir.dir())), std::string::npos) << box;
  // The first and the last find agree only if the path stands in the message once.
  EXPECT_EQ(box.find(default_jigsaw_path(dir.dir())), box.rfind(default_jigsaw_path(dir.dir()))) << box;
  EXPECT_TRUE(l.jigsaw.refused());
  EXPECT_TRUE(l.jigsaw_lines.empty());
  std::filesystem::remove(file("database/zbzh.zbz"));
  EXPECT_FALSE(read_fxd_user_lists(dir.dir()).jigsaw.refused());  // missing: nothing to lose
}

TEST_F(user_lists, a_folder_where_nothing_can_be_made_keeps_the_lists_in_memory_untold) {
  // app_dir's save is a file: none of the three lists can be made. The
  // start has said once that the folder cannot be written.
  testing::write_bytes(file("save"), "x");
  const fxd_user_lists l = read_fxd_user_lists(dir.dir());
  EXPECT_TRUE(l.errors.empty());
  EXPECT_FALSE(l.common.refused());  // there was nothing to lose
  EXPECT_FALSE(l.shapes.refused());
  // Unlike an unreadable file, one that cannot be made still leaves the default names to work
  // with.
  EXPECT_EQ(l.layout_names, default_layout_names());
  EXPECT_EQ(testing::read_bytes(file("save")), "x");
}

TEST(fxd_tabs, nineteen_in_order_with_two_hidden) {
  ASSERT_EQ(fxd_tabs().size(), 19u);
  EXPECT_EQ(fxd_tabs()[fxd_hns].caption, "行列式");
  EXPECT_EQ(fxd_tabs()[fxd_average].caption, "离中量");
  // Hidden tabs keep their place in the table, so the tab constants stay valid as indexes.
  for (int t = 0; t < fxd_tab_count; ++t)
    EXPECT_EQ(fxd_tabs()[static_cast<std::size_t>(t)].shown, t != fxd_fqyltb && t != fxd_fhylzs) << t;
}

TEST(fxd_scroller, each_timer_follows_its_own_tab_and_interval) {
  auto_scroller s = fxd_scroller();
  ASSERT_EQ(s.timer_count(), fxd_scroll_timer_count);
  EXPECT_EQ(s.timer_on_tab(0, fxd_zhyltb), t_zhyltb_scroll);
  EXPECT_EQ(s.timer_on_tab(0, fxd_ws_zqyltb), t_ws_zqyltb_scroll);
  EXPECT_EQ(s.timer_on_tab(0, fxd_fbd), t_redfbd_scroll);
  EXPECT_EQ(s.timer_on_tab(0, fxd_zbzs), t_zbzs_scroll);
  // A tab without a timer of its own answers -1, which must not be used as a timer index.
  EXPECT_EQ(s.timer_on_tab(0, fxd_jgd), -1);
  // 特快 on 指标走势 is 200 ms there only.
  s.set_speed(0, speed_very_quick, fxd_zbzs);
  EXPECT_EQ(s.timer(t_zbzs_scroll).interval_ms, 200);
  for (int t : {t_zhyltb_scroll, t_ws_zqyltb_scroll, t_redfbd_scroll}) EXPECT_EQ(s.timer(t).interval_ms, 1000);
}

}  // namespace
}  // namespace tesmira
