// The program on a kind file of random bytes: the start box names it and
// says the default kinds are in use, the window title shows the default
// kind's name, and the first 确定修改 in 彩种选择 keeps the original beside
// the file before it saves over it.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <QAction>
#include <QTest>
#include <QTimer>

#include "app/program_fixture.h"
#include "core/kind_file.h"
#include "platform/temp_folder.h"
#include "platform_qt/typing.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_cpstyle.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

struct damaged_kind_file : test::program_fixture {
  std::string path = app_dir + "database/cps.typ";
  std::string garbage = std::string(3402, '\0');

  void SetUp() override {
    fs::create_directories(app_dir + "database");
    std::mt19937 gen(2026097);
    for (char& c : garbage) c = static_cast<char>(gen() & 0xFF);
    testing::write_bytes(path, garbage);
    open_program(false);
    w->f_main->show_window();
    testing::process_events();
  }
  void TearDown() override { close_windows(); }
};

TEST_F(damaged_kind_file, the_start_names_it_the_title_is_the_default_kind_and_the_first_edit_keeps_it) {
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], damaged_kind_file_message(ctx));
  EXPECT_EQ(sink.messages[0].rfind("彩种文件 " + path + " 已损坏（", 0), 0u) << sink.messages[0];
  EXPECT_EQ(w->f_main->windowTitle().toStdString(), "自定义彩种0");

  // 彩种选择: kind 0 renamed key by key, 确定修改 clicked, then 确定.
  auto* chooser = static_cast<Tf_cpstyle*>(w->find("f_cpstyle"));
  std::string shown_name;
  QTimer::singleShot(0, chooser, [chooser, &shown_name] {
    shown_name = chooser->rb[0]->text().toStdString();
    QLineEdit* name = chooser->e_cpmm;
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    testing::type_keys(name, QString::fromUtf8("双色球"));
    QTest::mouseClick(chooser->Button1, Qt::LeftButton);
    QTest::mouseClick(chooser->b_ok, Qt::LeftButton);
  });
  w->f_main->findChild<QAction*>("n_cpstyle")->trigger();
  testing::process_events();
  EXPECT_EQ(shown_name, "自定义彩种0");
  EXPECT_EQ(testing::read_bytes(path + ".damaged"), garbage);
  app_context again;
  again.app_dir = app_dir;
  kind_file_load(again);
  EXPECT_TRUE(again.kind_file_damage.empty()) << again.kind_file_damage;
  EXPECT_EQ(again.kind_table[0].name, "双色球");
  EXPECT_EQ(again.kind_table[1].name, "自定义彩种1");
  EXPECT_EQ(w->f_main->windowTitle().toStdString(), "双色球(原始数据)");
  EXPECT_EQ(sink.messages.size(), 1u);
}

// A name the build before stored with a tab, and one of GBK's user-defined
// codes as other writers store them, made the start name the whole file as
// damaged and use the 21 default kinds.
struct odd_kind_names : test::program_fixture {
  std::string path = app_dir + "database/cps.typ";
  std::string bytes;

  void SetUp() override {
    fs::create_directories(app_dir + "database");
    std::array<tcpstyle, kind_count> table;
    for (int n = 0; n < kind_count; ++n) table[static_cast<std::size_t>(n)] = default_kind(n);
    table[0].name = "双色\t球";
    table[2].name = "七乐彩";
    bytes = kind_file_bytes(table, 0);
    const std::string user_defined = "\xB2\xCA\xAA\xA1\xF8\xA1";
    bytes[kind_record_size + 1] = static_cast<char>(user_defined.size());
    bytes.replace(kind_record_size + 2, user_defined.size(), user_defined);
    testing::write_bytes(path, bytes);
    open_program(false);
    w->f_main->show_window();
    testing::process_events();
  }
  void TearDown() override { close_windows(); }
};

TEST_F(odd_kind_names, the_start_reads_them_and_every_other_kind) {
  EXPECT_TRUE(sink.messages.empty()) << sink.messages[0];
  EXPECT_EQ(w->f_main->windowTitle().toStdString(), "双色 球");
  auto* chooser = static_cast<Tf_cpstyle*>(w->find("f_cpstyle"));
  std::string shown[3];
  QTimer::singleShot(0, chooser, [chooser, &shown] {
    for (int i = 0; i < 3; ++i) shown[i] = chooser->rb[static_cast<std::size_t>(i)]->text().toStdString();
    QTest::mouseClick(chooser->b_ok, Qt::LeftButton);
  });
  w->f_main->findChild<QAction*>("n_cpstyle")->trigger();
  testing::process_events();
  EXPECT_EQ(shown[0], "双色 球");
  EXPECT_EQ(shown[1], "彩\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(shown[2], "七乐彩");
  EXPECT_EQ(testing::read_bytes(path), bytes);
  EXPECT_FALSE(fs::exists(path + ".damaged"));
}

}  // namespace
}  // namespace tesmira
