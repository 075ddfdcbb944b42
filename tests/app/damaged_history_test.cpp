// The program on a draw history cut in the middle of a record (half the
// real 双色球 file plus 3 bytes): the box names the file at start, at the
// kind switch and in 数据更新, and the draw typed there is saved only after
// the damaged original was kept beside the file.

#include <gtest/gtest.h>

#include <filesystem>

#include <QTest>
#include <QTimer>

#include "app/program_fixture.h"
#include "core/draw_store.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_cpstyle.h"
#include "shell/qt/tf_gxsjq.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

struct damaged_history : test::program_fixture {
  std::string path = app_dir + "database/basedata0.rec";
  std::string cut;

  void SetUp() override {
    fs::create_directories(app_dir + "database");
    {
      // The real history as the program saves it.
      app_context c;
      c.draw_store.set_file_name(path);
      ASSERT_TRUE(import_draw_file(c, std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt", import_mode::overwrite, true)
                      .saved);
      ASSERT_EQ(c.draw_store.count(), 2054);
    }
    const std::string all = testing::read_bytes(path);
    cut = all.substr(0, all.size() / 2 + 3);
    testing::write_bytes(path, cut);
    open_program(false);
    w->f_main->show_window();
    testing::process_events();
  }
  void TearDown() override { close_windows(); }

  Tf_main& main() { return *w->f_main; }
  std::string box() const { return damaged_draw_file_message(ctx.draw_store.damage()); }
  std::size_t boxes_naming_the_file() const {
    std::size_t n = 0;
    for (const std::string& m : sink.messages)
      if (m.find("开奖数据文件 " + path + " 已损坏") != std::string::npos) ++n;
    return n;
  }
  void switch_to(int kind) { choose_kind(kind); }
  // 数据更新, with `in_window` run while the window is up, then closed.
  void in_draw_window(std::function<void(Tf_gxsjq&)> in_window) {
    auto& gxsjq = w->window<Tf_gxsjq>("f_gxsjq");
    QTimer::singleShot(0, &gxsjq, [&gxsjq, in_window] {
      in_window(gxsjq);
      gxsjq.close_window();
    });
    main().n_gxsjqClick();
    testing::process_events();
  }
};

TEST_F(damaged_history, the_box_names_the_cut_file_at_every_read_and_the_first_save_keeps_it) {
  ASSERT_EQ(ctx.draw_store.count(), 1027);
  EXPECT_EQ(boxes_naming_the_file(), 1u);
  EXPECT_EQ(sink.messages.back(), box());
  EXPECT_NE(box().find("只读出了其中的 1027 期开奖数据，其余部分已损坏"), std::string::npos) << box();

  switch_to(0);
  EXPECT_EQ(boxes_naming_the_file(), 2u);
  EXPECT_EQ(ctx.draw_store.count(), 1027);

  // 数据更新 names it again, then a draw typed key by key and 添加 clicked.
  boxes.expect_message(box());
  in_draw_window([](Tf_gxsjq& g) {
    for (auto [edit, keys] : {std::pair{g.e_qs, "2026097"}, std::pair{g.e_zh, "010203040506"}, std::pair{g.e_spec, "07"}}) {
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
      edit->setCursorPosition(0);
      QTest::keyClicks(edit, keys);
    }
    QTest::mouseClick(g.Button2, Qt::LeftButton);
  });
  EXPECT_EQ(ctx.draw_store.count(), 1028);
  EXPECT_EQ(testing::read_bytes(path + ".damaged"), cut);
  const std::vector<draw_record> saved = read_records<draw_record>(path);
  ASSERT_EQ(saved.size(), 1028u);
  EXPECT_EQ(fs::file_size(path), 1028 * sizeof(draw_record));
  EXPECT_EQ(saved.back()[0], 2026097);
  EXPECT_EQ(saved.back()[6], 6);
  EXPECT_EQ(saved.back()[7], 7);

  // Saved over once, the file is whole: no box any more, and no second copy.
  in_draw_window([](Tf_gxsjq&) {});
  switch_to(0);
  EXPECT_EQ(boxes_naming_the_file(), 2u);
  EXPECT_EQ(ctx.draw_store.count(), 1028);
  EXPECT_FALSE(fs::exists(path + ".damaged.1"));
}

}  // namespace
}  // namespace tesmira
