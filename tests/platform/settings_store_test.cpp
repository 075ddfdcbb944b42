#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {

using testing::temp_folder;

TEST(settings_store, round_trip_survives_a_new_store) {
  temp_folder tmp;
  {
    settings_store s(tmp.file("cfg"));
    ASSERT_TRUE(s.open_key(settings_key, true));
    EXPECT_FALSE(s.value_exists("qs"));
    s.write_integer("qs", 30);
    s.write_integer("coldcs", -2);
    s.write_string("inform", "第一行\n第二行 a=b \\ end");
    s.close_key();
  }
  settings_store s(tmp.file("cfg"));
  ASSERT_TRUE(s.open_key(settings_key, false));
  EXPECT_TRUE(s.value_exists("qs"));
  EXPECT_EQ(s.read_integer("qs"), 30);
  EXPECT_EQ(s.read_integer("coldcs"), -2);
  EXPECT_EQ(s.read_string("inform"), "第一行\n第二行 a=b \\ end");
}

TEST(settings_store, a_value_of_the_wrong_type_reads_as_missing) {
  temp_folder tmp;
  settings_store s(tmp.path());
  ASSERT_TRUE(s.open_key(settings_key, true));
  s.write_string("qs", "30");
  s.write_integer("newbbh", 5);
  EXPECT_TRUE(s.value_exists("qs"));
  EXPECT_EQ(s.read_integer("qs"), std::nullopt);
  EXPECT_EQ(s.read_string("qs"), "30");
  EXPECT_EQ(s.read_string("newbbh"), std::nullopt);
  EXPECT_EQ(s.read_integer("missing"), std::nullopt);
  // Writing again with the other type replaces the value and its type.
  s.write_integer("qs", 31);
  EXPECT_EQ(s.read_integer("qs"), 31);
  EXPECT_EQ(s.read_string("qs"), std::nullopt);
}

TEST(settings_store, open_without_create_fails_on_a_missing_key) {
  temp_folder tmp;
  settings_store s(tmp.path());
  EXPECT_FALSE(s.open_key(settings_key, false));
  EXPECT_FALSE(s.is_open());
  EXPECT_FALSE(s.value_exists("qs"));
  EXPECT_THROW(s.write_integer("qs", 1), std::logic_error);
  EXPECT_TRUE(s.open_key(settings_key, true));
  // Creating the key already made it persistent.
  settings_store again(tmp.path());
  EXPECT_TRUE(again.open_key(settings_key, false));
}

TEST(settings_store, keys_are_kept_apart_and_names_may_hold_odd_characters) {
  temp_folder tmp;
  settings_store s(tmp.path());
  s.open_key("one", true);
  s.write_integer("a=b", 1);
  s.open_key("two]x", true);
  s.write_integer("a=b", 2);
  settings_store r(tmp.path());
  r.open_key("one", false);
  EXPECT_EQ(r.read_integer("a=b"), 1);
  r.open_key("two]x", false);
  EXPECT_EQ(r.read_integer("a=b"), 2);
}

TEST(settings_store, failed_write_raises_and_memory_keeps_the_old_value) {
  temp_folder tmp;
  settings_store s(tmp.path());
  s.open_key(settings_key, true);
  s.write_integer("qs", 30);
  std::filesystem::create_directory(temporary_name_for(s.file_path()));
  EXPECT_THROW(s.write_integer("qs", 40), io_error);
  EXPECT_EQ(s.read_integer("qs"), 30);
}

// Values written together reach the file together, and a failed write
// leaves none of them, in memory or in the file.
TEST(settings_store, a_batch_is_written_whole_or_not_at_all) {
  temp_folder tmp;
  settings_store s(tmp.path());
  s.open_key(settings_key, true);
  s.write_integers({{"qs", 50}, {"coldcs", 3}, {"hotcs", 10}});
  settings_store fresh(tmp.path());
  ASSERT_TRUE(fresh.open_key(settings_key, false));
  EXPECT_EQ(fresh.read_integer("qs"), 50);
  EXPECT_EQ(fresh.read_integer("hotcs"), 10);
  const std::string before = read_whole_file(s.file_path());
  std::filesystem::create_directory(temporary_name_for(s.file_path()));
  EXPECT_THROW(s.write_integers({{"qs", 60}, {"f_qs", 7}}), io_error);
  EXPECT_EQ(s.read_integer("qs"), 50);
  EXPECT_FALSE(s.value_exists("f_qs"));
  EXPECT_EQ(read_whole_file(s.file_path()), before);
}

TEST(settings_store, default_folder_follows_xdg_config_home) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/some/where", 1);
  EXPECT_EQ(settings_store::default_folder(), "/some/where/tesmira");
  ::unsetenv("XDG_CONFIG_HOME");
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(settings_store::default_folder(), std::string(home) + "/.config/tesmira");
  }
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace tesmira

namespace tesmira {

TEST(settings_store, lines_it_does_not_know_are_kept_on_write) {
  testing::temp_folder tmp;
  const std::string folder = tmp.file("cfg");
  std::filesystem::create_directories(folder);
  const std::string before =
      "# written by hand\n"
      "[software\\\\brvsettings]\n"
      "qs=int:30\n"
      "; the address of our own notice page\n"
      "mirror=http://example.test/\n"
      "coldcs=int:twelve\n"
      "[other]\n"
      "theme=float:0.5\n";
  write_file_atomically(folder + "/settings.ini", before);
  settings_store s(folder);
  ASSERT_TRUE(s.open_key(settings_key, false));
  s.write_integer("hotcs", 8);
  const std::string after = read_whole_file(folder + "/settings.ini");
  for (const char* line : {"# written by hand\n", "; the address of our own notice page\n",
                           "mirror=http://example.test/\n", "coldcs=int:twelve\n", "theme=float:0.5\n", "qs=int:30\n",
                           "hotcs=int:8\n"})
    EXPECT_NE(after.find(line), std::string::npos) << line << "\n" << after;
  // Kept lines stay inside their own key.
  EXPECT_GT(after.find("mirror="), after.find("[software"));
  EXPECT_GT(after.find("theme="), after.find("[other]"));
  // A second write does not repeat them.
  s.write_integer("hotcs", 9);
  const std::string again = read_whole_file(folder + "/settings.ini");
  EXPECT_EQ(again.find("mirror="), again.rfind("mirror="));
}

// What stands in the file's place cannot be read (as root even mode 000 reads,
// so a folder stands in for an unreadable file): the store works from
// memory and never writes over it.
TEST(settings_store, a_file_that_cannot_be_read_is_never_written) {
  testing::temp_folder tmp;
  const std::string folder = tmp.file("cfg");
  settings_store s(folder);
  std::filesystem::create_directories(s.file_path() + "/mine");
  ASSERT_TRUE(s.open_key(settings_key, true));
  EXPECT_NE(s.unreadable().find(s.file_path()), std::string::npos) << s.unreadable();
  EXPECT_FALSE(s.value_exists("qs"));
  try {
    s.write_integer("qs", 30);
    FAIL() << "written";
  } catch (const io_error& e) {
    EXPECT_NE(std::string(e.what()).find("不能读取"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("没有写入"), std::string::npos) << e.what();
  }
  EXPECT_EQ(s.read_integer("qs"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(s.file_path() + "/mine"));
  EXPECT_FALSE(std::filesystem::exists(temporary_name_for(s.file_path())));
  // Once it can be read again the store reads and writes as usual.
  std::filesystem::remove_all(s.file_path());
  write_file_atomically(s.file_path(), "[software\\\\brvsettings]\nqs=int:45\n");
  ASSERT_TRUE(s.open_key(settings_key, false));
  EXPECT_EQ(s.unreadable(), "");
  EXPECT_EQ(s.read_integer("qs"), 45);
  s.write_integer("coldcs", 3);
  EXPECT_NE(read_whole_file(s.file_path()).find("coldcs=int:3"), std::string::npos);
}

// A settings file an editor saved as UTF-8 begins with the byte-order mark:
// its first key is read, and a write neither loses nor repeats it.
TEST(settings_store, a_file_with_the_utf8_mark_is_read_whole) {
  testing::temp_folder tmp;
  const std::string folder = tmp.file("cfg");
  std::filesystem::create_directories(folder);
  write_file_atomically(folder + "/settings.ini",
                        "\xEF\xBB\xBF[software\\\\brvsettings]\nqs=int:45\ninform=str:今日公告\n");
  settings_store s(folder);
  ASSERT_TRUE(s.open_key(settings_key, false));
  EXPECT_EQ(s.read_integer("qs"), 45);
  EXPECT_EQ(s.read_string("inform"), "今日公告");
  s.write_integer("coldcs", 3);
  const std::string after = read_whole_file(folder + "/settings.ini");
  EXPECT_EQ(after.find("[software"), after.rfind("[software")) << after;
  EXPECT_NE(after.find("qs=int:45"), std::string::npos) << after;
}

}  // namespace tesmira

namespace tesmira {

// A write turned carriage returns into line breaks, dropped blank lines and
// cut a line such as "[x]y" to "[x]", which then took the values below it as
// its own key's.
TEST(settings_store, lines_it_does_not_own_go_back_byte_for_byte) {
  testing::temp_folder tmp;
  const std::string folder = tmp.file("cfg");
  std::filesystem::create_directories(folder);
  const std::string heading = "; Tesmira settings: [key], then name=int:<integer> or name=str:<text>\n";
  auto file = [](const std::string& ours) {
    return "# by hand\r\n"
           "[software\\\\brvsettings]\r\n"
           "qs=int:" + ours + "\r\n"
           "\r\n"
           "\n"
           "; a note ending in a carriage return\r"
           "[x]y\n"
           "qs=int:77\n"
           "mirror=a\rb\n"
           "[other]\n"
           "theme=float:0.5";
  };
  write_file_atomically(folder + "/settings.ini", file("30"));
  settings_store s(folder);
  ASSERT_TRUE(s.open_key(settings_key, false));
  // Below "[x]y" the values are not this key's.
  EXPECT_EQ(s.read_integer("qs"), 30);
  s.write_integer("hotcs", 8);
  std::string expected = heading + file("30");
  expected.insert(expected.find("qs=int:30\r\n") + 11, "hotcs=int:8\n");
  EXPECT_EQ(read_whole_file(folder + "/settings.ini"), expected);
  // A value the file holds is changed where it stands, its line end kept.
  s.write_integer("qs", 31);
  expected = heading + file("31");
  expected.insert(expected.find("qs=int:31\r\n") + 11, "hotcs=int:8\n");
  EXPECT_EQ(read_whole_file(folder + "/settings.ini"), expected);
  // A key the file lacks goes at its end, after a line end of its own.
  s.open_key("new", true);
  s.write_integer("a", 1);
  EXPECT_EQ(read_whole_file(folder + "/settings.ini"), expected + "\n[new]\na=int:1\n");
  settings_store again(folder);
  ASSERT_TRUE(again.open_key("other", false));
  EXPECT_FALSE(again.value_exists("theme"));
  ASSERT_TRUE(again.open_key(settings_key, false));
  EXPECT_EQ(again.read_integer("qs"), 31);
  EXPECT_EQ(again.read_integer("hotcs"), 8);
}

}  // namespace tesmira

namespace tesmira {

namespace {

const std::string settings_heading = "; Tesmira settings: [key], then name=int:<integer> or name=str:<text>\n";

std::string settings_folder_with(testing::temp_folder& tmp, const std::string& bytes) {
  const std::string folder = tmp.file("cfg");
  std::filesystem::create_directories(folder);
  write_file_atomically(folder + "/settings.ini", bytes);
  return folder;
}

}  // namespace

// The build before read "[software\\brvsettings] " as the key; since the
// line had to end in "]" its values were lost and a write added a second
// key of the same name.
TEST(settings_store, a_key_line_with_blanks_after_its_bracket_is_that_key) {
  for (const std::string tail : {" ", "\t", " \t ", "  "}) {
    SCOPED_TRACE("after ]: [" + tail + "]");
    testing::temp_folder tmp;
    const std::string before = "[software\\\\brvsettings]" + tail + "\r\nqs=int:45\r\n[other] \nqs=int:7\n";
    const std::string folder = settings_folder_with(tmp, before);
    settings_store s(folder);
    ASSERT_TRUE(s.open_key(settings_key, false));
    EXPECT_EQ(s.read_integer("qs"), 45);
    s.write_integer("coldcs", 3);
    std::string expected = settings_heading + before;
    expected.insert(expected.find("qs=int:45\r\n") + 11, "coldcs=int:3\n");
    EXPECT_EQ(read_whole_file(folder + "/settings.ini"), expected);
    ASSERT_TRUE(s.open_key("other", false));
    EXPECT_EQ(s.read_integer("qs"), 7);
  }
}

// A file saved as UTF-16 read as nothing, and a write put an ASCII heading
// before its mark and an ASCII key after it: it is named and never written.
TEST(settings_store, a_utf16_file_is_named_and_left_as_it_is) {
  auto utf16 = [](const std::string& ascii, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
  };
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "FF FE" : "FE FF");
    testing::temp_folder tmp;
    const std::string before = utf16("[software\\\\brvsettings]\r\nqs=int:45\r\n", little);
    const std::string folder = settings_folder_with(tmp, before);
    settings_store s(folder);
    ASSERT_TRUE(s.open_key(settings_key, true));
    EXPECT_NE(s.unreadable().find("UTF-16"), std::string::npos) << s.unreadable();
    EXPECT_NE(s.unreadable().find(s.file_path()), std::string::npos) << s.unreadable();
    EXPECT_FALSE(s.value_exists("qs"));
    EXPECT_THROW(s.write_integer("qs", 30), io_error);
    EXPECT_EQ(read_whole_file(s.file_path()), before);
  }
}

// A value given twice is read by its last line, within one key or in the
// key's second stretch; a write changed the first line as well.
TEST(settings_store, a_value_given_twice_is_changed_only_where_it_is_read) {
  struct file_case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::vector<file_case> cases = {
      {"in one key", "[software\\\\brvsettings]\nqs=int:30\nqs=int:40\ncoldcs=int:2\n",
       "[software\\\\brvsettings]\nqs=int:30\nqs=int:50\ncoldcs=int:2\n"},
      {"in two stretches of the key",
       "[software\\\\brvsettings]\nqs=int:30\n[other]\nqs=int:1\n[software\\\\brvsettings]\nqs=int:40\n",
       "[software\\\\brvsettings]\nqs=int:30\n[other]\nqs=int:1\n[software\\\\brvsettings]\nqs=int:50\n"},
      {"three times, one of another form", "[software\\\\brvsettings]\nqs=int:30\nqs=str:x\nqs=int:40\n",
       "[software\\\\brvsettings]\nqs=int:30\nqs=str:x\nqs=int:50\n"},
  };
  for (const file_case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::temp_folder tmp;
    const std::string folder = settings_folder_with(tmp, settings_heading + c.before);
    settings_store s(folder);
    ASSERT_TRUE(s.open_key(settings_key, false));
    EXPECT_EQ(s.read_integer("qs"), 40);
    s.write_integer("qs", 50);
    EXPECT_EQ(read_whole_file(folder + "/settings.ini"), settings_heading + c.after);
    settings_store again(folder);
    ASSERT_TRUE(again.open_key(settings_key, false));
    EXPECT_EQ(again.read_integer("qs"), 50);
  }
}

// The file is parsed once, yet what another copy of the program (or an
// editor) wrote since is read before the next key is opened or written: a
// write keeps the other writer's values.
TEST(settings_store, what_another_writer_saved_is_read_before_the_next_open_or_write) {
  testing::temp_folder tmp;
  const std::string folder = settings_folder_with(tmp, "[software\\\\brvsettings]\nqs=int:30\n");
  settings_store mine(folder);
  settings_store theirs(folder);
  ASSERT_TRUE(mine.open_key(settings_key, false));
  ASSERT_TRUE(theirs.open_key(settings_key, false));
  theirs.write_integer("hotcs", 9);
  mine.write_integer("coldcs", 3);
  settings_store fresh(folder);
  ASSERT_TRUE(fresh.open_key(settings_key, false));
  EXPECT_EQ(fresh.read_integer("hotcs"), 9);
  EXPECT_EQ(fresh.read_integer("coldcs"), 3);

  // An edit by hand of the same size, in place, a moment later (the time is
  // set: a same-size write within one tick of the clock is beyond telling).
  std::string bytes = read_whole_file(mine.file_path());
  bytes.replace(bytes.find("qs=int:30"), 9, "qs=int:35");
  const auto written = std::filesystem::last_write_time(mine.file_path());
  {
    std::FILE* f = std::fopen(mine.file_path().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::filesystem::last_write_time(mine.file_path(), written + std::chrono::seconds(2));
  ASSERT_TRUE(mine.open_key(settings_key, false));
  EXPECT_EQ(mine.read_integer("qs"), 35);
  EXPECT_EQ(mine.read_integer("hotcs"), 9);
}

}  // namespace tesmira
