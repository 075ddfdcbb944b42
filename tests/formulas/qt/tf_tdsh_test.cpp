#include "formulas/qt/tf_tdsh.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"
#include "platform_qt/tab_keys.h"
#include "shell/scheme_files.h"

namespace tesmira {
namespace {

struct tdsh_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  kind_schemes schemes;
  std::unique_ptr<Tf_tdsh> w;

  tdsh_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    ctx.app_dir = dir.path() + "/";
    test::use_kind(ctx, 6, 1, 33, 2, 1, 12);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 5, 9}, {7, 8, 9, 10, 11, 12, 3, 4}, {1, 3, 5, 7, 9, 11, 5, 6}});
    schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
    w = std::make_unique<Tf_tdsh>(ctx, sd);
    w->attach_schemes(schemes);
    w->resize(1200, 800);
    w->show_window();
  }
  ~tdsh_fixture() override { EXPECT_TRUE(sd.all_answered()); }
  std::string fqtd_file() const { return scheme_file_path(ctx.app_dir, "fqtd", 0); }
};

TEST_F(tdsh_fixture, a_fresh_install_writes_the_five_scheme_files) {
  const std::pair<const char*, std::size_t> files[] = {{"hmsh", 600}, {"hmsw", 300}, {"lmsh", 600}, {"hmtd", 150}, {"fqtd", 100}};
  for (auto [prefix, lines] : files) {
    const std::vector<std::string> read = read_gbk_lines(scheme_file_path(ctx.app_dir, prefix, 0));
    EXPECT_EQ(read.size(), lines) << prefix;
    EXPECT_EQ(read.front(), "[-1]z_hw");
  }
  EXPECT_EQ(w->tab(scheme_tab::hmsh).formula->text_u8(), "[-1]z_hw");
}

// The user's pick from a list: a click on the box's arrow, then on the item.
void pick_with_mouse(combo_box* box, const std::string& text) {
  const int i = box->findText(QString::fromStdString(text));
  ASSERT_GE(i, 0) << text;
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(view->isVisible()) << text;
  const QModelIndex at = view->model()->index(i, box->modelColumn(), view->rootIndex());
  view->scrollTo(at);
  // The part of the item the list shows (a narrow list cuts long items).
  const QPoint item = view->visualRect(at).intersected(view->viewport()->rect()).center();
  // The list takes no release near the opening click until the mouse has
  // moved off it: the hand goes across the list to the item, then clicks.
  QTest::mouseMove(view->viewport(), QPoint(item.x(), item.y() < view->viewport()->height() / 2 ? view->viewport()->height() - 2 : 2));
  QTest::mouseMove(view->viewport(), item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item);
  QCoreApplication::processEvents();
  ASSERT_EQ(box->currentIndex(), i) << text;
}

// The user's typing: the edit's text selected whole, then each key.
void type_into(QLineEdit* e, const std::string& text) {
  QTest::mouseClick(e, Qt::LeftButton);
  e->selectAll();
  QTest::keyClicks(e, QString::fromStdString(text));
}

TEST_F(tdsh_fixture, the_edit_follows_every_list_and_is_stored_into_the_slot_on_screen) {
  scheme_table& t = schemes.hmsh();
  const int n = t.formulas_per_scheme;
  t.formulas[1] = "2";           // 方案一, formula 2
  t.formulas[2 * n] = "31";      // 方案三, formula 1
  t.formulas[2 * n + 1] = "32";  // 方案三, formula 2
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::hmsh);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  pick_with_mouse(c.number, "2");
  EXPECT_EQ(c.formula->text_u8(), "2");
  // A new scheme shows its own formula of that number at once.
  pick_with_mouse(c.fa, "方案三");
  EXPECT_EQ(c.formula->text_u8(), "32");
  type_into(c.formula, "[-2]z_hz");
  QTest::mouseClick(c.save, Qt::LeftButton);
  std::vector<std::string> lines = read_gbk_lines(scheme_file_path(ctx.app_dir, "hmsh", 0));
  ASSERT_EQ(lines.size(), 600u);
  EXPECT_EQ(lines[2 * 60 + 1], "[-2]z_hz");
  EXPECT_EQ(lines[1], "2");  // 方案一's formula 2 is untouched
  // A new count starts again at formula 1 of the scheme on screen.
  pick_with_mouse(c.gsgs, "3");
  EXPECT_EQ(c.number->text_u8(), "1");
  EXPECT_EQ(c.formula->text_u8(), "31");
  type_into(c.formula, "7");
  QTest::mouseClick(c.save, Qt::LeftButton);
  lines = read_gbk_lines(scheme_file_path(ctx.app_dir, "hmsh", 0));
  EXPECT_EQ(lines[2 * 60], "7");
  EXPECT_EQ(lines[2 * 60 + 1], "[-2]z_hz");
  EXPECT_EQ(lines[0], "[-1]z_hw");
}

TEST_F(tdsh_fixture, a_store_on_the_banker_tab_replaces_one_line_of_its_file) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  pick_with_mouse(c.fa, "方案三");
  pick_with_mouse(c.gsgs, "5");
  pick_with_mouse(c.number, "4");
  type_into(c.formula, "[-1]z_num1");
  QTest::mouseClick(c.save, Qt::LeftButton);
  const std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  ASSERT_EQ(lines.size(), 100u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], i == 23 ? "[-1]z_num1" : "[-1]z_hw") << i;
}

// A scheme file that could not be read when the schemes were read (a folder
// in its place: as root even mode 000 reads) is never replaced by the empty
// schemes that stood in for it, not even once it reads again.
TEST_F(tdsh_fixture, a_scheme_file_whose_read_failed_is_never_written_over) {
  std::filesystem::remove(fqtd_file());
  std::filesystem::create_directories(fqtd_file() + "/mine");
  schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
  w->attach_schemes(schemes);
  EXPECT_EQ(schemes.hmsh().formulas[0], "[-1]z_hw");  // the others read as ever
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.formula->text_u8(), "");
  // The box tells what lifts the refusal: the kind switch reads the files again.
  const std::string refused = "方案文件" + fqtd_file() +
                              "未能读入（读取文件失败：这是一个文件夹），修改没有保存，以免覆盖其中的公式。处理好这个文件后，"
                              "在“数据维护”菜单中选“彩种选择”，再选一次当前彩种（或重新启动程序），方案文件就会重新读入。";
  type_into(c.formula, "[-1]z_num1");
  sd.expect_error(refused);
  QTest::mouseClick(c.save, Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::is_directory(fqtd_file() + "/mine"));
  std::filesystem::remove_all(fqtd_file());
  write_gbk_lines(fqtd_file(), {"z_hz", "z_kd"});
  sd.expect_error(refused);
  QTest::mouseClick(c.save, Qt::LeftButton);
  EXPECT_EQ(read_gbk_lines(fqtd_file()), (std::vector<std::string>{"z_hz", "z_kd"}));
  // Read again (as the kind switch does), the file is the page's to store into.
  schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
  w->attach_schemes(schemes);
  type_into(c.formula, "[-1]z_num1");
  QTest::mouseClick(c.save, Qt::LeftButton);
  const std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], "[-1]z_num1");
  EXPECT_EQ(lines[1], "z_kd");
}

// A file gone since its failed read holds nothing the store could lose: the
// store goes through, and the file is the page's from then on.
TEST_F(tdsh_fixture, a_scheme_file_gone_since_its_failed_read_is_stored_again) {
  std::filesystem::remove(fqtd_file());
  std::filesystem::create_directories(fqtd_file() + "/mine");
  schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
  w->attach_schemes(schemes);
  ASSERT_TRUE(schemes.fqtd().file.refused());
  std::filesystem::remove_all(fqtd_file());
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  type_into(c.formula, "[-1]z_num1");
  sd.expect_message("第2条公式有误:你还未输入公式");  // the back-test after the store
  QTest::mouseClick(c.save, Qt::LeftButton);
  std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[0], "[-1]z_num1");
  EXPECT_EQ(lines[1], "");  // what the page held for the file it never read
  EXPECT_FALSE(schemes.fqtd().file.refused());
  pick_with_mouse(c.number, "2");
  type_into(c.formula, "z_hz");
  QTest::mouseClick(c.save, Qt::LeftButton);
  lines = read_gbk_lines(fqtd_file());
  EXPECT_EQ(lines[0], "[-1]z_num1");
  EXPECT_EQ(lines[1], "z_hz");
}

// A valid formula of 100,000 characters: more than the edit holds.
std::string long_formula() {
  std::string f = "10";
  while (f.size() < 100000) f += "+1";
  return f;
}

// Such a formula would go through the edit, be cut there and be stored cut
// by the 确认修改 that ends the import: the set is refused whole, naming the
// line and its length, and the page and its file keep what they had.
TEST_F(tdsh_fixture, a_formula_set_with_a_line_longer_than_the_edit_holds_is_refused_whole) {
  const std::string set = dir.path() + "/set.txt";
  write_gbk_lines(set, {"z_hz", long_formula(), "z_kd"});
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::hmsh);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  type_into(c.formula, "z_ac");
  const std::vector<std::string> before = read_gbk_lines(scheme_file_path(ctx.app_dir, "hmsh", 0));
  sd.expect_open_file(set, " 打开公式集文件");
  sd.expect_error("公式集文件“" + set + "”第2行有100000个字符，超过了输入框最多能容纳的32767个字符，公式集没有导入");
  QTest::mouseClick(c.dr, Qt::LeftButton);
  EXPECT_EQ(read_gbk_lines(scheme_file_path(ctx.app_dir, "hmsh", 0)), before);
  EXPECT_EQ(schemes.hmsh().formulas[0], "[-1]z_hw");
  EXPECT_EQ(schemes.hmsh().formulas[1], "[-1]z_hw");
  EXPECT_EQ(c.gsgs->text_u8(), "10");
  EXPECT_EQ(c.formula->text_u8(), "z_ac");
  // One that the edit holds to the last character is taken whole.
  std::string full = "100";
  while (full.size() < 32767) full += "+1";
  write_gbk_lines(set, {full});
  sd.expect_open_file(set, " 打开公式集文件");
  QTest::mouseClick(c.dr, Qt::LeftButton);
  EXPECT_EQ(read_gbk_lines(scheme_file_path(ctx.app_dir, "hmsh", 0))[0], full);
}

// A scheme file holding such a formula is not taken either: 确认修改 names
// its line instead of storing its cut remains.
TEST_F(tdsh_fixture, a_scheme_file_with_a_formula_longer_than_the_edit_holds_is_never_written_over) {
  std::vector<std::string> lines(100, "[-1]z_hw");
  lines[14] = long_formula();
  write_gbk_lines(fqtd_file(), lines);
  schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
  w->attach_schemes(schemes);
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  type_into(c.formula, "[-1]z_num1");
  sd.expect_error("方案文件" + fqtd_file() +
                  "未能读入（方案文件第15行有100000个字符，超过了输入框最多能容纳的32767个字符），修改没有保存，以免覆盖其中的公式。"
                  "处理好这个文件后，在“数据维护”菜单中选“彩种选择”，再选一次当前彩种（或重新启动程序），方案文件就会重新读入。");
  QTest::mouseClick(c.save, Qt::LeftButton);
  EXPECT_EQ(read_gbk_lines(fqtd_file()), lines);
}

TEST_F(tdsh_fixture, a_run_fills_the_grid_and_the_export_writes_whole_values) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  EXPECT_EQ(c.qsq->text_u8(), "2020001");
  schemes.fqtd().formulas[0] = "5";
  schemes.fqtd().formulas[1] = "123";
  c.start->click();
  EXPECT_EQ(c.grid->row_count(), 7);
  EXPECT_EQ(c.grid->text(3, 1), "05    正确");
  EXPECT_EQ(c.grid->text(1, 4), "预测期");
  EXPECT_EQ(c.grid->text(3, 6), "66.7");
  const std::string out = dir.path() + "/fq";
  sd.expect_save_file(out, "保存定胆数据");
  c.dcshsj->click();
  const std::vector<std::string> lines = read_gbk_lines(out + ".txt");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " 期 数 公式01 公式02 ");
  EXPECT_EQ(lines[1], "2020001  05     123     ");
  EXPECT_EQ(lines[4], "预测期   05     123     ");
}

TEST_F(tdsh_fixture, a_row_click_lists_the_values_of_that_row) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  schemes.fqtd().formulas[0] = "9";
  schemes.fqtd().formulas[1] = "z_num1";
  c.start->click();
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  c.grid->set_top_row(1);
  const tesmira::rect cell = c.grid->cell_rect(3, 2);
  ASSERT_LT(cell.left, cell.right);
  w->grid_mouse_down(scheme_tab::fqtd, cell.left + 2, cell.top + 2);
  EXPECT_EQ(c.hm->text_u8(), "7  9  ");
}

TEST_F(tdsh_fixture, a_formula_set_import_replaces_the_first_formulas) {
  const std::string set = dir.path() + "/set.txt";
  write_gbk_lines(set, {"1", "2", "3"});
  sd.expect_open_file(set, " 打开公式集文件");
  w->tab(scheme_tab::fqtd).dr->click();
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  EXPECT_EQ(c.gsgs->text_u8(), "3");
  EXPECT_EQ(c.number->count(), 3);
  const std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  EXPECT_EQ(lines[2], "3");
  EXPECT_EQ(lines[3], "[-1]z_hw");
}

TEST_F(tdsh_fixture, a_self_kill_file_loads_and_runs_and_a_broken_one_keeps_the_last) {
  const std::string scs = dir.path() + "/k.scs";
  std::vector<std::string> lines = {"z_num6", " 11 ", "33"};
  for (int i = 0; i < 1000; ++i) lines.push_back(i == 0 ? "12" : i == 1 ? "11" : "");
  write_gbk_lines(scs, lines);
  sd.expect_open_file(scs, " 打开自定义杀号存储文件");
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::selfsh);
  c.gsgs->set_text_u8("2");  // by code: silent
  w->b_selfsh_load->click();
  EXPECT_EQ(w->e_selfsh_zb->text_u8(), "z_num6");
  EXPECT_EQ(w->e_qzfrom->text_u8(), "11");
  EXPECT_EQ(c.formula->text_u8(), "12");
  ASSERT_EQ(c.grid->row_count(), 7);
  EXPECT_EQ(c.grid->text(3, 2), "12");
  EXPECT_EQ(c.grid->text(4, 2), "12");
  EXPECT_EQ(c.grid->text(5, 2), "11    正确");
  write_gbk_lines(scs, {"z_hz", "x", "1"});
  sd.expect_open_file(scs).expect_error();
  w->b_selfsh_load->click();
  EXPECT_EQ(w->e_selfsh_zb->text_u8(), "z_num6");
  EXPECT_EQ(w->self_kill.indicator, "z_num6");
  // A whole first block and a second one cut off before its high line: the
  // load ends in the box, and nothing of the file is taken.
  std::vector<std::string> cut = {"z_hz", "1", "200"};
  cut.resize(self_kill_block_lines);
  cut.push_back("z_kd");
  cut.push_back("0");
  write_gbk_lines(scs, cut);
  sd.expect_open_file(scs).expect_error("自定义杀号文件第1006行（指标取值范围）不能为空");
  QTest::mouseClick(w->b_selfsh_load, Qt::LeftButton);
  EXPECT_EQ(w->self_kill.indicator, "z_num6");
  EXPECT_EQ(w->e_qzto->text_u8(), "33");
  EXPECT_EQ(c.formula->text_u8(), "12");
}

TEST_F(tdsh_fixture, the_rate_row_stays_whole_in_view_on_the_first_load_and_after_a_narrower_window) {
  test::fill_history(ctx, test::random_rows(ctx, 80));
  const std::string scs = dir.path() + "/k.scs";
  std::vector<std::string> lines = {"z_num6", " 11 ", "33"};
  for (int i = 0; i < 1000; ++i) lines.push_back(i < 20 ? std::to_string(20 + i) : "");
  write_gbk_lines(scs, lines);
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::selfsh);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  sd.expect_open_file(scs, " 打开自定义杀号存储文件");
  w->b_selfsh_load->click();
  QCoreApplication::processEvents();
  const int last = c.grid->row_count() - 1;
  ASSERT_EQ(c.grid->text(1, last), "正确率");
  auto whole = [&] {
    const tesmira::rect r = c.grid->cell_rect(1, last);
    return r.height() > 0 && r.bottom <= c.grid->viewport()->height();
  };
  EXPECT_TRUE(whole());
  // A narrower window brings the horizontal scroll bar over the bottom.
  w->resize(500, 800);
  QCoreApplication::processEvents();
  ASSERT_TRUE(c.grid->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(whole());
}

TEST_F(tdsh_fixture, special_tabs_follow_the_kind) {
  const struct {
    int specials;
    bool lmsh, fqtd;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {7, true, true}};
  for (const auto& k : cases) {
    ctx.kind.special_count = k.specials;
    w->kind_switched();
    EXPECT_EQ(w->pc_tdsh->isTabVisible(1), k.lmsh) << k.specials;
    EXPECT_EQ(w->pc_tdsh->isTabVisible(3), k.fqtd) << k.specials;
    EXPECT_TRUE(w->pc_tdsh->isTabVisible(0));
  }
}

TEST_F(tdsh_fixture, keys_and_the_wheel_pass_over_the_tabs_the_kind_hides) {
  for (int specials : {0, 1}) {
    ctx.kind.special_count = specials;
    w->kind_switched();
    testing::expect_keys_and_wheel_skip_hidden_tabs(w->pc_tdsh, "specials " + std::to_string(specials));
  }
}

TEST_F(tdsh_fixture, a_hidden_page_shows_the_banker_tab_of_a_new_kind_when_opened) {
  ctx.kind.special_count = 1;
  w->hide_window();
  w->show_window();
  EXPECT_FALSE(w->pc_tdsh->isTabVisible(3));
  w->hide_window();
  ctx.kind.special_count = 2;
  w->kind_switched();
  w->show_window();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->pc_tdsh->isTabVisible(3));
  EXPECT_TRUE(w->tab(scheme_tab::fqtd).sheet->isVisibleTo(w->pc_tdsh) || w->pc_tdsh->currentIndex() != 3);
}

// What the tab bar draws: every shown tab with a place of its own, left to
// right in tab order, each found where it is drawn.
void expect_tabs_drawn(QTabWidget* pc, const std::string& when) {
  QTabBar* bar = pc->tabBar();
  int right = -1;
  for (int i = 0; i < pc->count(); ++i) {
    if (!pc->isTabVisible(i)) continue;
    const QRect r = bar->tabRect(i);
    EXPECT_FALSE(r.isEmpty()) << when << " tab " << i;
    EXPECT_GT(r.left(), right) << when << ": tab " << i << " lies under its left neighbour";
    EXPECT_EQ(bar->tabAt(r.center()), i) << when << " tab " << i;
    right = r.right();
  }
  EXPECT_LE(right, bar->width()) << when;
}

TEST_F(tdsh_fixture, an_embedded_page_draws_the_special_tabs_of_a_new_kind_when_opened) {
  const std::vector<std::vector<int>> switches = {{1, 2}, {0, 2}, {2, 1, 2}, {2, 0, 1}};
  for (const std::vector<int>& kinds : switches) {
    QWidget top;
    QWidget sheet(&top);
    top.resize(1200, 900);
    sheet.resize(1200, 900);
    top.show();
    w->hide_window();
    w->embed_into(&sheet);
    std::string when;
    for (int specials : kinds) {
      when += std::to_string(specials) + " ";
      // The kind switch closes the page and hides its sheet first.
      w->close_window();
      sheet.hide();
      ctx.kind.special_count = specials;
      w->kind_switched();
      sheet.show();
      w->show_window();
      QCoreApplication::processEvents();
      EXPECT_EQ(w->pc_tdsh->isTabVisible(3), specials >= 2) << when;
      expect_tabs_drawn(w->pc_tdsh, when);
    }
    // The banker tab's own controls are reachable when it is brought back.
    if (kinds.back() >= 2) {
      QTest::mouseClick(w->pc_tdsh->tabBar(), Qt::LeftButton, {}, w->pc_tdsh->tabBar()->tabRect(3).center());
      EXPECT_EQ(w->pc_tdsh->currentIndex(), 3) << when;
      EXPECT_TRUE(w->tab(scheme_tab::fqtd).gsss->isVisible()) << when;
    }
    w->hide_window();
    w->un_embed();
  }
}

}  // namespace
}  // namespace tesmira

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesmira {
namespace {

// A device or a pipe picked as a formula set or a self-kill file has no end:
// the page refuses it at once with a box naming it and keeps its formulas.
TEST_F(tdsh_fixture, a_device_or_a_pipe_as_a_formula_file_is_refused_with_a_box) {
  const std::string fifo = dir.path() + "/set.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR);  // holds the pipe open: a read would wait for ever
  ASSERT_GE(writer, 0);
  const std::vector<std::string> before = read_gbk_lines(fqtd_file());
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const std::string refused = "读取文件“" + path + "”失败：这不是普通文件（而是设备或管道等）";
    sd.expect_open_file(path, " 打开公式集文件").expect_error(refused);
    QTest::mouseClick(c.dr, Qt::LeftButton);
    sd.expect_open_file(path, " 打开自定义杀号存储文件").expect_error(refused);
    QTest::mouseClick(w->b_selfsh_load, Qt::LeftButton);
    EXPECT_TRUE(sd.all_answered());
  }
  EXPECT_EQ(c.formula->text_u8(), "[-1]z_hw");
  EXPECT_EQ(read_gbk_lines(fqtd_file()), before);
  ::close(writer);
}

}  // namespace
}  // namespace tesmira
