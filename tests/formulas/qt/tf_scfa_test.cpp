/*
 * Works the Tf_scfa search window as a user does, then the Tf_tdsh page that opens it and the
 * Tf_collectgs window that gathers formulas. A search goes on in the event loop, so a test must
 * let events run until it stops. What is found passes from found_formulas to the page's edit and
 * its scheme, while the collection takes its formula from that edit. The mode and the wanted count
 * are set before the window opens, and an expected dialog is announced before the click that
 * causes it.
 */
#include "formulas/qt/tf_scfa.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "core/app_context.h"
#include "core/test_history.h"
#include "formulas/qt/tf_tdsh.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "platform_qt/typing.h"
#include "shell/scheme_files.h"

namespace tesmira {
namespace {

struct scfa_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  // Declared after the context and the dialogs it refers to, so it is built after them and
  // destroyed before them. The draws are filled in only later, in the constructor's body.
  Tf_scfa w{ctx, sd};
  scfa_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    ctx.app_dir = dir.path() + "/";
    test::use_kind(ctx, 6, 1, 33, 2, 1, 12);
    test::fill_history(ctx, test::random_rows(ctx, 120, 5));
  }
  ~scfa_fixture() override { EXPECT_TRUE(sd.all_answered()); }
  // Waits (the event loop running) until the search stops.
  void wait_stopped() {
    // After 20 seconds the wait ends all the same, so a search that never stops fails the checks
    // after it and does not hang the test.
    QElapsedTimer t;
    t.start();
    while (w.running() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

TEST_F(scfa_fixture, random_formulas_fill_the_wanted_count_and_apply_closes_with_ok) {
  w.scheme_mode = 1;
  w.wanted_count = 10;
  // show_modal does not return until the window closes, so the clicks are queued first and run
  // inside its event loop.
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.windowTitle().toStdString(), "优化方案");
    EXPECT_FALSE(w.b_apply->isEnabled());
    w.rb_randsc->click();
    w.b_beginsc->click();
    EXPECT_EQ(w.windowTitle().toStdString(), "正在生成中，请稍候");
    wait_stopped();
    EXPECT_EQ(w.windowTitle().toStdString(), "搜索完毕");
    // The bar counts accepted formulas, so it ends at the wanted count and not at 100.
    EXPECT_EQ(w.pb1->value(), 10);
    w.b_apply->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.accepted_count, 10);
  // Found formulas are numbered from 1, so entries 1 and 10 are the first and the last of the ten.
  EXPECT_EQ(w.found_formulas[1].rfind("((", 0), 0u) << w.found_formulas[1];
  EXPECT_NE(w.found_formulas[10], "");
}

TEST_F(scfa_fixture, closing_the_window_stops_the_search) {
  w.scheme_mode = 1;
  w.wanted_count = 100;
  QTimer::singleShot(0, &w, [this] {
    w.e_mbzqlfrom->set_text_u8("100");  // nothing gets there
    w.b_beginsc->click();
    EXPECT_TRUE(w.running());
    // Ends the modal loop while the search is still running; the check after show_modal then shows
    // that closing stopped it.
    w.set_modal_result(modal_result::cancel);
  });
  w.show_modal();
  EXPECT_FALSE(w.running());
}

void type_into(QLineEdit* e, const std::string& text) {
  QTest::mouseClick(e, Qt::LeftButton);
  // With the old text selected, the first key replaces it and nothing is appended.
  e->selectAll();
  QTest::keyClicks(e, QString::fromStdString(text));
}

TEST_F(scfa_fixture, entries_no_formula_can_hold_are_refused_with_one_message_before_the_search) {
  // The history has 120 draws, which sets the upper limit for the terms. Both the random and the
  // tested search get bad entries, as neither may start with them. The full 32-bit range spans
  // 2^32 values, more than a 32-bit integer can count.
  const struct {
    const char* terms;
    const char* from;
    const char* to;
    bool random;
    const char* message;
  } cases[] = {
      {"2147483647", "1", "10", false, "回溯期数应在1到120之间（开奖数据共120期）"},
      {"100000000", "1", "10", true, "回溯期数应在1到120之间（开奖数据共120期）"},
      {"0", "1", "10", false, "回溯期数应在1到120之间（开奖数据共120期）"},
      {"6", "-2147483648", "2147483647", false, "取值范围过大：公式的值会超出整数范围"},
      {"6", "10", "1", true, "取值范围有误：上限应不小于下限"},
  };
  w.scheme_mode = 1;
  w.wanted_count = 10;
  w.show_window();
  for (const auto& c : cases) {
    (c.random ? w.rb_randsc : w.rb_sssc)->click();
    type_into(w.e_hsqs, c.terms);
    type_into(w.e_qzfrom, c.from);
    type_into(w.e_qzto, c.to);
    sd.expect_message(c.message);
    QTest::mouseClick(w.b_beginsc, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.running()) << c.terms;
    // The timer is checked as well as running(), so that no search can begin later from a refused
    // click.
    EXPECT_FALSE(w.Timer1->enabled()) << c.terms;
    EXPECT_EQ(w.b_beginsc->text().toStdString(), "开始生成");
  }
  // One dialog for each case: a second message for the same click would make the count too high.
  EXPECT_EQ(sd.shown().size(), std::size(cases));
  w.hide_window();
}

TEST_F(scfa_fixture, a_search_range_it_cannot_search_is_named_by_its_cause_and_nothing_starts) {
  w.scheme_mode = 1;
  w.wanted_count = 10;
  w.show_window();
  // The issues come from the store, field 0 of its records, so the cases hold whatever numbering
  // the history was filled with.
  const std::string first = std::to_string(ctx.draw_store.record(1)[0]);
  const std::string last = std::to_string(ctx.draw_store.record(120)[0]);
  const std::string tenth = std::to_string(ctx.draw_store.record(10)[0]);
  // The first two cases name an issue outside the history. The third takes two real draws in the
  // wrong order, record 120 before record 10, and so must get a different message.
  const struct {
    std::string from, to, message;
  } cases[] = {
      {"100", last, "搜索范围的起始期100不在开奖数据中"},
      {first, "2099001", "搜索范围的结束期2099001不在开奖数据中"},
      {last, tenth, "搜索范围有误：起始期" + last + "在结束期" + tenth + "之后"},
  };
  for (const auto& c : cases) {
    // Typed and not chosen from the list, since a user can enter an issue that the history does
    // not have.
    testing::type_into(w.cb_ssfw_from, QString::fromStdString(c.from));
    testing::type_into(w.cb_ssfw_to, QString::fromStdString(c.to));
    sd.expect_message(c.message);
    QTest::mouseClick(w.b_beginsc, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.running()) << c.message;
    EXPECT_EQ(w.b_beginsc->text().toStdString(), "开始生成");
  }
  EXPECT_EQ(sd.shown().size(), std::size(cases));
  w.hide_window();
}

TEST_F(scfa_fixture, an_emptied_entry_is_named_as_empty_and_nothing_starts) {
  w.scheme_mode = 1;
  w.wanted_count = 10;
  w.show_window();
  for (edit* e : {w.e_hsqs, w.e_qzto}) {
    // Kept so that the entry can be filled again below; otherwise the second pass would have two
    // empty entries and could not tell which one the message names.
    const QString before = e->text();
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // An empty entry is reported as an error dialog, where a value out of range brings a message.
    sd.expect_error(e == w.e_hsqs ? "回溯期数不能为空" : "取值范围不能为空");
    QTest::mouseClick(w.b_beginsc, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.b_beginsc->text().toStdString(), "开始生成");
    type_into(e, before.toStdString());
  }
  EXPECT_EQ(sd.shown().size(), 2u);
  w.hide_window();
}

TEST_F(scfa_fixture, every_search_start_seeds_anew) {
  // Equal seeds must give equal formulas and a different one another formula. at() throws on a
  // fourth request, and the count of three shows one request for each start.
  std::vector<std::uint32_t> seeds = {7, 7, 8};
  std::size_t asked = 0;
  w.seed_source = [&] { return seeds.at(asked++); };
  // Mode 0 searches for a single formula, which lands in entry 1.
  w.scheme_mode = 0;
  w.show_window();
  w.rb_randsc->click();
  std::vector<std::string> found;
  for (int i = 0; i < 3; ++i) {
    QTest::mouseClick(w.b_beginsc, Qt::LeftButton);
    wait_stopped();
    found.push_back(w.found_formulas[1]);
  }
  w.hide_window();
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(found[0], found[1]);
  EXPECT_NE(found[0], found[2]);
  // Left to itself the window seeds from the clock: two searches differ.
  Tf_scfa clocked(ctx, sd);
  clocked.scheme_mode = 0;
  clocked.show_window();
  clocked.rb_randsc->click();
  std::vector<std::string> by_clock;
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(clocked.b_beginsc, Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    while (clocked.running() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    by_clock.push_back(clocked.found_formulas[1]);
  }
  clocked.hide_window();
  EXPECT_NE(by_clock[0], by_clock[1]);
}

TEST_F(scfa_fixture, the_progress_bar_opens_empty_after_a_finished_search) {
  w.scheme_mode = 1;
  w.wanted_count = 10;
  w.show_window();
  w.rb_randsc->click();
  QTest::mouseClick(w.b_beginsc, Qt::LeftButton);
  wait_stopped();
  // The bar must be full first, or the 0 after reopening would prove nothing.
  ASSERT_EQ(w.pb1->value(), 10);
  w.hide_window();
  w.show_window();
  EXPECT_EQ(w.pb1->value(), 0);
  EXPECT_EQ(w.pb1->text().toStdString(), "0%");
  w.hide_window();
}

TEST_F(scfa_fixture, the_page_takes_the_single_formula_found) {
  // The page works on this object itself: the formula applied below is read back from it, so it
  // has to outlive the page.
  kind_schemes schemes = load_kind_schemes(ctx.app_dir, 0);
  Tf_tdsh page(ctx, sd);
  page.attach_schemes(schemes);
  // The page opens the fixture's window, so the test can reach the controls of the dialog the page
  // shows.
  page.f_scfa = &w;
  page.show_window();
  // Queued before the click on gsss, which opens the window modally and returns only when it
  // closes.
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.windowTitle().toStdString(), "单个公式搜索");
    // 12 is the highest special number of the fixture's kind, so the range follows the tab that
    // asked.
    EXPECT_EQ(w.e_qzto->text_u8(), "12");
    EXPECT_EQ(w.e_mbzqlfrom->text_u8(), "20");
    w.b_beginsc->click();
    wait_stopped();
    w.b_apply->click();
  });
  page.tab(scheme_tab::fqtd).gsss->click();
  ASSERT_EQ(w.accepted_count, 1);
  // Applying writes the formula to both the edit and the scheme. The scheme counts its formulas
  // from 0, the search from 1.
  EXPECT_EQ(page.tab(scheme_tab::fqtd).formula->text_u8(), w.found_formulas[1]);
  EXPECT_EQ(schemes.fqtd().formulas[0], w.found_formulas[1]);
}

}  // namespace
}  // namespace tesmira

#include "formulas/qt/tf_collectgs.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

TEST_F(scfa_fixture, the_collection_counts_saves_and_loads_its_formulas) {
  Tf_collectgs c(ctx, sd);
  c.b_add->click();  // an empty edit adds an empty item
  c.e_add->set_text_u8("  [-1]z_hw ");
  c.b_add->click();
  EXPECT_EQ(c.windowTitle().toStdString(), "已收集公式2条");
  // The spaces around the typed formula are gone, while the empty item before it keeps its place
  // as item 0.
  EXPECT_EQ(c.l_gs->item(1)->text().toStdString(), "[-1]z_hw");
  // Nothing is selected in the list, so there is no item to change.
  sd.expect_message("请先选中上面列表要修改的公式项");
  c.b_modify->click();
  const std::string out = dir.path() + "/abc.TXT";
  sd.expect_save_file(out, "保存公式集");
  c.b_save->click();
  // The name chosen ends in .TXT, yet the lower-case ending is still added: the file written is
  // abc.TXT.txt.
  EXPECT_EQ(read_gbk_lines(out + ".txt"), (std::vector<std::string>{"", "[-1]z_hw"}));
  // Written under the chosen name itself, so loading reads these three lines and not the saved
  // ones. The list ends with 3 items and not 5: loading replaces what was there, and a blank line
  // stays an item.
  write_gbk_lines(out, {"a", "", "c"});
  sd.expect_open_file(out, " 打开公式集文件");
  c.b_load->click();
  EXPECT_EQ(c.l_gs->count(), 3);
  EXPECT_EQ(c.windowTitle().toStdString(), "已收集公式3条");
}

// A formula longer than the edit holds would be cut when picked from the list
// and stored cut by 修改 and 保存: the file is refused, naming the line and
// its length, and the list keeps what it had.
TEST_F(scfa_fixture, a_collection_file_with_a_line_longer_than_the_edit_holds_is_not_loaded) {
  Tf_collectgs c(ctx, sd);
  c.add("z_hz");
  const std::string file = dir.path() + "/long.txt";
  // The long line comes last, after two good ones. A loader that added lines as it read them would
  // leave those two in the list before it refused.
  write_gbk_lines(file, {"z_kd", "z_ac", std::string(32768, '1')});
  sd.expect_open_file(file, " 打开公式集文件");
  sd.expect_error("公式集文件“" + file + "”第3行有32768个字符，超过了输入框最多能容纳的32767个字符，公式集没有载入");
  c.b_load->click();
  ASSERT_EQ(c.l_gs->count(), 1);
  EXPECT_EQ(c.l_gs->item(0)->text().toStdString(), "z_hz");
}

TEST_F(scfa_fixture, the_page_collects_the_banker_formula) {
  kind_schemes schemes = load_kind_schemes(ctx.app_dir, 0);
  Tf_tdsh page(ctx, sd);
  Tf_collectgs c(ctx, sd);
  page.attach_schemes(schemes);
  page.f_collectgs = &c;
  page.tab(scheme_tab::fqtd).formula->set_text_u8("[-2]f_num1");
  // What the user is typing in the collection's own edit is not the page's.
  c.e_add->set_text_u8("z_hz");
  page.tab(scheme_tab::fqtd).collectgs->click();
  EXPECT_TRUE(c.is_shown());
  ASSERT_EQ(c.l_gs->count(), 1);
  EXPECT_EQ(c.l_gs->item(0)->text().toStdString(), "[-2]f_num1");
  EXPECT_EQ(c.windowTitle().toStdString(), "已收集公式1条");
  // The text being typed in the collection is neither collected nor cleared.
  EXPECT_EQ(c.e_add->text_u8(), "z_hz");
  c.hide_window();
}

// The collection opens over the page it collects from, as the page's
// dialogs do, not at the top left of the screen; once open it stays where
// the user put it.
TEST_F(scfa_fixture, the_collection_opens_over_the_page_and_stays_where_the_user_put_it) {
  kind_schemes schemes = load_kind_schemes(ctx.app_dir, 0);
  Tf_tdsh page(ctx, sd);
  Tf_collectgs c(ctx, sd);
  page.attach_schemes(schemes);
  page.f_collectgs = &c;
  page.setGeometry(100, 80, 600, 450);
  page.show_window();
  // Lets the window system's events through, so that the frame positions compared below are
  // settled.
  QCoreApplication::processEvents();
  page.tab(scheme_tab::fqtd).collectgs->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(c.is_shown());
  // Over the page (the test screen is narrower than the page: the window
  // keeps to the screen), centred across its height.
  EXPECT_TRUE(page.frameGeometry().contains(c.frameGeometry()));
  // Two pixels are allowed for rounding when the heights are halved.
  EXPECT_LE(std::abs(c.frameGeometry().center().y() - page.frameGeometry().center().y()), 2);
  c.move(10, 10);
  // The window is already open, so this click must not centre it again.
  page.tab(scheme_tab::fqtd).collectgs->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(c.frameGeometry().topLeft(), QPoint(10, 10));
  c.hide_window();
}

}  // namespace
}  // namespace tesmira
