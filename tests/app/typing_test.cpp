// Typing into the editable boxes of the pages, in the whole program over the
// real 双色球 history: each key goes where the focus is, as a user's keys go;
// the page acts once, on the whole text, at Enter, and the focus stays in the
// box, so a second value can be typed over the first.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QTest>

#include "analysis/fxd_frame.h"
#include "analysis/qt/tf_fxd.h"
#include "app/program_fixture.h"
#include "formulas/qt/tf_tdsh.h"
#include "platform/text_file.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "platform_qt/typing.h"
#include "stats/moredb_frame.h"
#include "stats/qt/tf_moredb.h"
#include "stats/qt/tf_tjq.h"

namespace tesmira {
namespace {

struct typing_program : test::program_fixture {
  void SetUp() override {
    open_program();
    w->f_main->show_window();
    // The window manager gives a mapped main window the focus; the offscreen
    // platform gives it to the last window shown (the notice popup).
    w->f_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->f_main));
  }
  void TearDown() override { close_windows(); }

  std::string issue_back(int n) const { return std::to_string(ctx.draw_store.record(ctx.draw_store.count() - n)[0]); }
  QWidget* fxd_tab(int tab) {
    w->f_main->n_fxdClick();
    auto& page = w->window<Tf_fxd>("f_fxd");
    page.pc_redfxd->setCurrentIndex(tab);
    testing::process_events();
    return &page;
  }
  QWidget* moredb_tab(int tab) {
    w->f_main->n_moredbClick();
    auto& page = w->window<Tf_moredb>("f_moredb");
    page.pc_moredb->setCurrentIndex(tab);
    testing::process_events();
    return &page;
  }
  // Keys typed where the focus is, Ctrl+A first so that they replace the text.
  static void type_where_the_focus_is(const std::string& text) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QString::fromStdString(text)) testing::type_keys(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
};

struct typed_box {
  const char* what;
  std::function<QWidget*(typing_program&)> open;
  const char* box;
  // Two values typed one after the other: the page acts on each in turn.
  std::function<std::string(typing_program&)> first, second;
  // What the page shows of the value the box holds.
  std::function<void(typing_program&, QWidget*, combo_box*)> acted;
};

TEST_F(typing_program, every_page_acts_on_the_whole_typed_value_at_enter_and_keeps_the_focus_in_the_box) {
  const auto value = [](const char* v) { return [v](typing_program&) { return std::string(v); }; };
  const auto issue = [](int back) { return [back](typing_program& t) { return t.issue_back(back); }; };
  const auto nothing = [](typing_program&, QWidget*, combo_box*) {};
  const auto table_from = [](const char* grid) {
    return [grid](typing_program& t, QWidget* page, combo_box* box) {
      auto* g = page->findChild<string_grid*>(grid);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->text(0, 1), box->text_u8());
      EXPECT_EQ(g->text(0, g->row_count() - 1), t.issue_back(0));
    };
  };
  const typed_box boxes_of_pages[] = {
      {"相生相克 近", [](typing_program& t) { return t.moredb_tab(moredb_xsxk); }, "combo_xsxk_nearqs", value("30"),
       value("45"),
       [](typing_program&, QWidget* page, combo_box* box) {
         EXPECT_EQ(page->findChild<scroll_bar*>("sb_xsxk")->position(), std::stoi(box->text_u8()));
       }},
      {"相生相克 相生次数", [](typing_program& t) { return t.moredb_tab(moredb_xsxk); }, "cb_xsxk_xs", value("12"),
       value("25"), nothing},
      {"相生相克 相克次数", [](typing_program& t) { return t.moredb_tab(moredb_xsxk); }, "cb_xsxk_xk", value("3"),
       value("14"), nothing},
      {"相生相克 自定义起始",
       [](typing_program& t) {
         QWidget* page = t.moredb_tab(moredb_xsxk);
         page->findChild<radio_button*>("rb_xsxk_self")->click();
         return page;
       },
       "cb_xsxk_from", issue(60), issue(40), nothing},
      {"田野走势图 样式名", [](typing_program& t) { return t.moredb_tab(moredb_tyzsd); }, "cb_tyzsd_style",
       value("手输样式"), value("再输"),
       // A typed name takes the file of style -1, made once and named by the
       // first name typed in whole, never by its first key.
       [](typing_program& t, QWidget*, combo_box*) {
         const std::vector<std::string> lines = read_gbk_lines(t.app_dir + "save/mb_tyd-1.jz");
         ASSERT_FALSE(lines.empty());
         EXPECT_EQ(lines[0], "手输样式");
       }},
      // The rows run from the typed issue to the last draw.
      {"形态图表 起始期", [](typing_program& t) { return t.fxd_tab(fxd_zhxtdb); }, "cb_zhxtdb_startfrom", issue(30),
       issue(20), table_from("sg_zhxtdb")},
      {"指标拼图 单元格宽度", [](typing_program& t) { return t.fxd_tab(fxd_zbzhdb); }, "cb_zbzhdb_cellwidth",
       value("60"), value("150"), nothing},
      {"指标拼图 起始期", [](typing_program& t) { return t.fxd_tab(fxd_zbzhdb); }, "cb_zbzh_from", issue(30),
       issue(25), table_from("sg_zbzhdb")},
      {"红号遗漏图表 起始期", [](typing_program& t) { return t.fxd_tab(fxd_zhyltb); }, "cb_zhyltb_startfrom",
       issue(50), issue(10), nothing},
      {"定胆杀号 起始期",
       [](typing_program& t) -> QWidget* {
         t.w->f_main->n_tdshClick();
         testing::process_events();
         return &t.w->window<Tf_tdsh>("f_tdsh");
       },
       "cb_hmsh_qsq", issue(30), issue(15), nothing},
      {"统计区 近",
       [](typing_program& t) -> QWidget* {
         t.w->f_main->n_tjqClick();
         testing::process_events();
         return &t.w->window<Tf_tjq>("f_tjq");
       },
       // "1" shows the completion "10": the page counts what it shows.
       "combo_fxtj_nearqs", value("1"), value("35"),
       [](typing_program&, QWidget* page, combo_box* box) {
         EXPECT_EQ(static_cast<Tf_tjq*>(page)->stats().draws, std::stoi(box->text_u8()));
       }},
  };
  for (const typed_box& b : boxes_of_pages) {
    SCOPED_TRACE(b.what);
    QWidget* page = b.open(*this);
    auto* box = page->findChild<combo_box*>(b.box);
    ASSERT_NE(box, nullptr) << b.box;
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (const std::string& typed : {b.first(*this), b.second(*this)}) {
      type_where_the_focus_is(typed);
      testing::process_events();
      EXPECT_EQ(box->text_u8().rfind(typed, 0), 0u) << box->text_u8() << " after typing " << typed;
      EXPECT_EQ(QApplication::focusWidget(), box);
      b.acted(*this, page, box);
    }
  }
  EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
}

}  // namespace
}  // namespace tesmira
