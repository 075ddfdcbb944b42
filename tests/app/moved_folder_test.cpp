// The program's folder renamed while a copy runs on it: each reader of the
// folder's own files finds the user's file in the folder the copy locked,
// and none writes its defaults over it or into a fresh folder at the old
// name. A file the user chooses goes by its own name all the same.

#include <gtest/gtest.h>

#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/common_combinations.h"
#include "analysis/number_matrix.h"
#include "indicators/custom_indicators.h"
#include "platform/bitmap.h"
#include "platform/gbk.h"
#include "platform/kept_folder.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"
#include "shell/fzsr_items.h"
#include "stats/moredb_charts.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

std::string gbk_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += utf8_to_gbk(l) + "\r\n";
  return bytes;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "|";
  return out;
}

// The save of a name chosen in `boxes` into a folder that is not there,
// and its failure in a box as the windows show one: the name it went by.
std::string chosen_and_refused(scripted_dialogs& boxes, const std::string& typed, const std::string& extension) {
  boxes.expect_save_file(typed).expect_error();
  const std::optional<std::string> chosen = boxes.save_file({"", "保存", "/", extension});
  if (!chosen) return {};
  try {
    write_gbk_lines(*chosen, {"saved"});
    ADD_FAILURE() << "saved into a folder that is not there";
  } catch (const io_error& e) {
    boxes.error(e.what());
  }
  return *chosen;
}

// x/app/ kept by its descriptor as the program keeps it, then renamed to
// x/moved/ (another copy's folder may take the old name).
struct moved_folder : ::testing::Test, testing::with_qt_app {
  testing::temp_folder x;
  std::string app = x.file("app") + "/";
  std::string moved = x.file("moved") + "/";
  int fd = -1;

  void keep_and_move() {
    fd = ::open(app.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    keep_folder_by_descriptor(app, fd);
    fs::rename(x.file("app"), x.file("moved"));
  }
  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(app + name).parent_path());
    testing::write_bytes(app + name, bytes);
  }
  ~moved_folder() override {
    stop_keeping_folder();
    if (fd >= 0) ::close(fd);
  }
};

// The user's 田野走势图 styles and matrix, read after the rename (before,
// both were taken for missing by their old names and overwritten with the
// ten default names and the default 6 x 6 matrix).
TEST_F(moved_folder, the_field_chart_styles_and_matrix_are_the_users_after_a_rename) {
  const std::string styles = gbk_lines({"我的样式", "第二样式"});
  number_matrix m = natural_matrix(3, 3);
  m.name = "我的样式";
  const std::string matrix = gbk_lines(jz_lines(m));
  write("save/tyzsdstyle.txt", styles);
  write("save/mb_tyd0.jz", matrix);
  keep_and_move();

  EXPECT_EQ(joined(load_field_styles(app)), "我的样式|第二样式|");
  const field_matrix_result r = load_field_matrix(app, 0, "我的样式");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.matrix.columns, 3);
  EXPECT_EQ(r.matrix.rows, 3);
  EXPECT_EQ(testing::read_bytes(moved + "save/tyzsdstyle.txt"), styles);
  EXPECT_EQ(testing::read_bytes(moved + "save/mb_tyd0.jz"), matrix);
  EXPECT_FALSE(fs::exists(x.file("app")));
}

// Every other reader of a file of the folder that makes its defaults when
// the file is missing, or reads nothing then: the user's lines, the file
// left as it was, nothing at the old name.
TEST_F(moved_folder, every_reader_of_the_folders_lists_finds_the_users_file_after_a_rename) {
  struct reader {
    const char* file;
    std::function<std::vector<std::string>(const std::string& app)> read;
  };
  const std::vector<reader> readers = {
      {"save/zbzhfx.txt", [](const std::string& a) { return read_list_file(a + "save/zbzhfx.txt", {"默认"}); }},
      {"save/zbzhxt.txt", [](const std::string& a) { return read_list_file(a + "save/zbzhxt.txt", {"默认"}); }},
      {"save/selfzb.txt",
       [](const std::string& a) {
         custom_indicator_list list(a);
         list.load();
         return list.items();
       }},
      {"save/selfzb.txt", [](const std::string& a) { return read_custom_indicators(a).value_or(std::vector<std::string>{}); }},
      {"save/tyzsdstyle.txt", [](const std::string& a) { return load_field_styles(a); }},
  };
  const std::string mine = gbk_lines({"A+B        我的指标", "C"});
  for (const reader& r : readers) write(r.file, mine);
  keep_and_move();
  for (const reader& r : readers) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(joined(r.read(app)), "A+B        我的指标|C|");
    EXPECT_EQ(testing::read_bytes(moved + r.file), mine);
  }
  EXPECT_FALSE(fs::exists(x.file("app")));
}

// The pictures of the folder too: the balls and the tabs' icons.
TEST_F(moved_folder, the_folders_pictures_are_read_from_the_kept_folder_after_a_rename) {
  const std::vector<std::uint8_t> ball = bitmap(3, 2, 0xFF112233u).bmp_bytes();
  write("pic/pic1.bmp", std::string(ball.begin(), ball.end()));
  QImage icon(2, 2, QImage::Format_RGB32);
  icon.fill(0xFF445566u);
  fs::create_directories(app + "pic");
  ASSERT_TRUE(icon.save(QString::fromStdString(app + "pic/tab0.png"), "PNG"));
  keep_and_move();
  bitmap b;
  ASSERT_TRUE(b.load_bmp(app + "pic/pic1.bmp"));
  EXPECT_EQ(b.pixel(2, 1), 0xFF112233u);
  const QImage read = read_picture_image(app + "pic/tab0.png");
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.pixel(1, 1), 0xFF445566u);
}

// A list the user chooses under the old name, now another copy's folder, is
// read from there, not from the moved folder beside it; a name in the moved
// folder is the moved folder's.
TEST_F(moved_folder, a_file_the_user_chooses_goes_by_its_own_name) {
  write("save/list.txt", gbk_lines({"mine"}));
  keep_and_move();
  fs::create_directories(app + "save");
  testing::write_bytes(app + "save/list.txt", gbk_lines({"other copy's"}));

  scripted_dialogs boxes;
  boxes.expect_open_file(app + "save/list.txt").expect_open_file(moved + "save/list.txt");
  const std::optional<std::string> chosen = boxes.open_file({"", "打开", app + "save/"});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(joined(read_gbk_lines(*chosen)), "other copy's|");
  EXPECT_EQ(joined(read_gbk_lines(*boxes.open_file({"", "打开", moved}))), "mine|");
  // The program's own name still leads into the folder it keeps.
  EXPECT_EQ(joined(read_gbk_lines(app + "save/list.txt")), "mine|");

  // A save the user names there writes that file, and asks first.
  boxes.expect_save_file(app + "save/list.txt").expect_replace(true);
  const std::optional<std::string> saved = boxes.save_file({"", "保存", app + "save/"});
  ASSERT_TRUE(saved);
  write_gbk_lines(*saved, {"saved"});
  EXPECT_EQ(testing::read_bytes(app + "save/list.txt"), "saved\r\n");
  EXPECT_EQ(testing::read_bytes(moved + "save/list.txt"), "mine\r\n");
  EXPECT_TRUE(boxes.all_answered());
}

// The boxes about a file chosen under the old name, now another copy's
// folder: each names it as the user chose it, never with the doubled '/'
// the program goes by it with ("//…/save/list.txt 已经存在。" before).
TEST_F(moved_folder, a_box_about_a_chosen_file_names_it_as_the_user_chose_it) {
  write("save/list.txt", gbk_lines({"mine"}));
  keep_and_move();
  fs::create_directories(app + "save");
  testing::write_bytes(app + "save/list.txt", gbk_lines({"other copy's"}));
  ASSERT_EQ(::mkfifo((app + "save/pipe.txt").c_str(), 0600), 0);

  scripted_dialogs boxes;
  boxes.expect_save_file(app + "save/list.txt").expect_replace(false, app + "save/list.txt");
  boxes.expect_save_file(app + "save/pipe.txt").expect_error();
  boxes.expect_open_file(app + "save/gone.txt").expect_error();
  const std::optional<std::string> pipe = boxes.save_file({"", "保存", app + "save/"});
  ASSERT_TRUE(pipe);
  // Shown again on the name refused, as it was chosen.
  ASSERT_GE(boxes.shown().size(), 3u);
  EXPECT_EQ(boxes.shown()[2].initial_dir, app + "save/list.txt");
  try {
    write_gbk_lines(*pipe, {"saved"});
    ADD_FAILURE() << "a save onto a pipe went through";
  } catch (const io_error& e) {
    boxes.error(e.what());
  }
  const std::optional<std::string> gone = boxes.open_file({"", "打开", app + "save/"});
  ASSERT_TRUE(gone);
  try {
    read_gbk_lines(*gone);
    ADD_FAILURE() << "a file that is not there was read";
  } catch (const io_error& e) {
    boxes.error(e.what());
  }
  ASSERT_EQ(boxes.shown().size(), 6u);
  EXPECT_EQ(boxes.shown()[1].text, app + "save/list.txt 已经存在。\n要替换它吗？");
  EXPECT_EQ(boxes.shown()[3].text,
            "写入文件“" + app + "save/pipe.txt”失败：这是一个命名管道，不是普通文件，不能用保存的文件替换它");
  EXPECT_EQ(boxes.shown()[5].text, "打开文件“" + app + "save/gone.txt”失败：文件或文件夹不存在");
  EXPECT_TRUE(boxes.all_answered());
  // The file chosen is still the other copy's, the moved folder's untouched.
  EXPECT_EQ(testing::read_bytes(app + "save/list.txt"), gbk_lines({"other copy's"}));
  EXPECT_EQ(testing::read_bytes(moved + "save/list.txt"), gbk_lines({"mine"}));

  // Nothing else that reads like the mark is changed: an address, a text
  // with a '/' doubled elsewhere, the folder's own name.
  for (const std::string& text : std::vector<std::string>{"http:/" + app + "notice.html", "彩种“a//b”", "程序文件夹 " + app}) {
    scripted_dialogs others;
    others.message(text);
    ASSERT_EQ(others.shown().size(), 1u);
    EXPECT_EQ(others.shown()[0].text, text);
  }
}

// A path whose name only begins with the folder's ("…/app-new" beside
// "…/app") lies elsewhere: chosen with its '/' doubled, it is shown as
// chosen (before, every box dropped that '/', as if it were the program's
// mark); the folder's own name quoted alone is still written as chosen.
TEST_F(moved_folder, a_chosen_path_beside_the_folder_is_shown_as_chosen) {
  fs::create_directories(app);
  keep_and_move();
  fs::create_directories(app + "save");
  const std::string beside = "/" + x.file("app-new") + "/save/f.zh";
  scripted_dialogs boxes;
  EXPECT_EQ(chosen_and_refused(boxes, beside, ".zh"), beside);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, "写入文件“" + beside + "”失败：文件或文件夹不存在");
  EXPECT_TRUE(boxes.all_answered());

  const std::string folder = x.file("app");
  const std::pair<std::string, std::string> texts[] = {
      {"“/" + folder + "-new/a.txt”", "“/" + folder + "-new/a.txt”"},
      {"“/" + folder + "x”", "“/" + folder + "x”"},
      {"“/" + folder + "”不能写入", "“" + folder + "”不能写入"},
      {"文件夹 /" + folder + " 不能写入", "文件夹 " + folder + " 不能写入"},
      {"“/" + folder + "/save/a.txt”", "“" + folder + "/save/a.txt”"},
  };
  for (const auto& [text, read] : texts) {
    scripted_dialogs others;
    others.message(text);
    ASSERT_EQ(others.shown().size(), 1u);
    EXPECT_EQ(others.shown()[0].text, read);
  }
}

// A program in the root folder (a container's): every box keeps each '/'
// of its paths (before, "“/tmp/a/b.txt”不能写入" read "“tmpab.txt”不能写入"),
// a chosen file goes by its name, and the program's own files still go
// through the folder it keeps.
TEST(root_folder, a_program_in_the_root_folder_shows_every_path_whole) {
  testing::temp_folder x;
  const testing::kept_folder kept("/");
  const std::string path = x.file("a/b.txt");
  scripted_dialogs boxes;
  EXPECT_EQ(chosen_and_refused(boxes, path, ".txt"), path);
  for (const std::string& text : std::vector<std::string>{"“" + path + "”不能写入", "彩种“a//b”", "程序文件夹 / 不能写入"}) {
    boxes.expect_message();
    boxes.message(text);
  }
  ASSERT_EQ(boxes.shown().size(), 5u);
  EXPECT_EQ(boxes.shown()[1].text, "写入文件“" + path + "”失败：文件或文件夹不存在");
  EXPECT_EQ(boxes.shown()[2].text, "“" + path + "”不能写入");
  EXPECT_EQ(boxes.shown()[3].text, "彩种“a//b”");
  EXPECT_EQ(boxes.shown()[4].text, "程序文件夹 / 不能写入");
  EXPECT_TRUE(boxes.all_answered());
  write_gbk_lines(x.file("c.txt"), {"c"});
  EXPECT_EQ(joined(read_gbk_lines(x.file("c.txt"))), "c|");
}

}  // namespace
}  // namespace tesmira
