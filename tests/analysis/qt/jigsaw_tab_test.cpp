// 指标拼图 on the page and its editor 指标组合设置: the default jigsaw tabled
// on show, 修改 / 创建 / 载入 / 将当前组合设为默认 and the files they write,
// the 50-line bound, a rejected formula and the cell width.

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/jigsaw.h"
#include "analysis/qt/fxd_fixture.h"
#include "analysis/qt/tab_jigsaw.h"
#include "analysis/qt/tf_zbzh_set.h"
#include "platform/recording_canvas.h"

namespace tesmira {
namespace {

using texts = std::vector<std::string>;

// Page fixture with 150 draws, a three-line default jigsaw on disk and the editor driven by a
// script instead of a user. A test calls show_tab first, queues the boxes it expects, sets
// in_editor, then clicks.
struct jigsaw_tab_test : test::fxd_fixture {
  // Shares the fixture's scripted boxes, so a message opened by the editor is checked against the
  // same queue as one opened by the page.
  Tf_zbzh_set editor{boxes};
  // What the user does in the editor, then the button that closes it.
  std::function<modal_result(Tf_zbzh_set&)> in_editor;
  // Lets a test prove that the editor was not opened at all, which an unchanged file alone would
  // not show.
  int editor_shown = 0;

  // More draws than the hundred that are tabled, so the table must start at record 150 - 100 + 1 =
  // 51 and not at the first record.
  jigsaw_tab_test() : fxd_fixture({.draws = 150}) {}
  std::string default_path() const { return dir.file("database/zbzh.zbz"); }
  // Runs before the page exists, because the default jigsaw is read at start and not when the tab
  // is shown.
  void before_create() override {
    write_save_file("zbzhfx.txt", {});
    write_save_file("zbzhxt.txt", {});
    write_save_file("hnssort.txt", {"常规行列式"});
    // One line of each form: code and name, a leading space for a name without code, and a code
    // alone, which then serves as its own heading.
    write_gbk_lines(default_path(), {"z_num1 第一位", " 空列", "z_hz"});
  }
  // As the program wires it: once the tab is built at its first show.
  void before_show() override {
    w->when_built(fxd_zbzhdb, [this] {
      jigsaw_tab* t = tab();
      // A failed ASSERT leaves only this lambda, not the test: the editor would stay unwired and
      // the test would run on.
      ASSERT_NE(t, nullptr);
      t->f_zbzh_set = &editor;
      // Stands in for the modal loop. in_editor is looked up at each call, so a test can swap the
      // script between two clicks; with no script the answer is cancel.
      t->show_dialog = [this](form& f) {
        EXPECT_EQ(&f, &editor);
        ++editor_shown;
        return in_editor ? in_editor(editor) : modal_result::cancel;
      };
    });
  }
  // Null until the tab is built, so it is of use only after show_tab.
  jigsaw_tab* tab() { return w->findChild<jigsaw_tab*>("jigsaw_tab"); }
  string_grid* grid() { return control<string_grid>("sg_zbzhdb"); }
  texts header() {
    texts h;
    for (int c = 0; c < grid()->col_count(); ++c) h.push_back(grid()->text(c, 0));
    return h;
  }
  // Adds a line through the editor's edits and 添加.
  static void add(Tf_zbzh_set& e, const std::string& code, const std::string& name) {
    e.e_zbcode->set_text_u8(code);
    e.e_zbmm->set_text_u8(name);
    e.b_add->run_click();
  }
};

TEST_F(jigsaw_tab_test, the_default_jigsaw_tables_the_last_hundred_draws) {
  show_tab(fxd_zbzhdb);
  EXPECT_EQ(header(), (texts{"期数", "开奖号", "第一位", "空列", "z_hz"}));
  string_grid* g = grid();
  // The heading row and a hundred draws; row 100 is therefore the last draw, record 150.
  EXPECT_EQ(g->row_count(), 101);
  const draw_record& last = ctx.draw_store.record(150);
  EXPECT_EQ(g->text(0, 100), std::to_string(last[0]));
  EXPECT_EQ(g->text(2, 100), std::to_string(last[1]));
  // A line without code keeps its column and heading, but its cells stay blank.
  EXPECT_EQ(g->text(3, 100), "");
  int sum = 0;
  // z_hz is the sum of the six main numbers, fields 1 to 6 of the record; field 0 is the issue.
  for (int i = 1; i <= 6; ++i) sum += last[i];
  EXPECT_EQ(g->text(4, 100), std::to_string(sum));
  EXPECT_EQ(g->row(), 100);
  EXPECT_EQ(g->col(), 2);
  EXPECT_EQ(g->col_width(2), 100);

  tab()->cb_zbzhdb_cellwidth->set_text_u8("10");
  // The new width is applied by a fill. It goes to the jigsaw columns, from column 2 on, while the
  // draw column stays wider.
  tab()->fill_jigsaw();
  EXPECT_EQ(g->col_width(2), 10);
  EXPECT_EQ(g->col_width(4), 10);
  EXPECT_GT(g->col_width(1), 10);
}

TEST_F(jigsaw_tab_test, an_edit_rewrites_the_current_file_and_a_cancel_keeps_it) {
  show_tab(fxd_zbzhdb);
  in_editor = [](Tf_zbzh_set& e) {
    EXPECT_EQ(e.lines(), (texts{"z_num1 第一位", " 空列", "z_hz"}));
    EXPECT_EQ(e.lb_zbzh_set->currentRow(), 0);
    // The blanks around both entries are trimmed before they are joined by one space. The line
    // goes to the end although row 0 is selected.
    add(e, " z_ac ", " AC值 ");
    return modal_result::ok;
  };
  tab()->b_zbzhdb_set->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), (texts{"z_num1 第一位", " 空列", "z_hz", "z_ac AC值"}));
  EXPECT_EQ(header().back(), "AC值");

  in_editor = [](Tf_zbzh_set& e) {
    // Clearing empties the editor's own list. After the cancel, the page and the file must both
    // still hold the four lines of the first edit.
    e.b_clear->run_click();
    return modal_result::cancel;
  };
  tab()->b_zbzhdb_set->run_click();
  EXPECT_EQ(editor_shown, 2);
  EXPECT_EQ(w->jigsaw_lines.size(), 4u);
  EXPECT_EQ(read_gbk_lines(default_path()).size(), 4u);
}

TEST_F(jigsaw_tab_test, an_edit_after_create_rewrites_the_created_file) {
  show_tab(fxd_zbzhdb);
  // Given without extension: the page appends ".zbz", and that longer name becomes the current
  // file.
  const std::string created = save_path("mine");
  boxes.expect_save_file(created, "保存指标组合");
  in_editor = [](Tf_zbzh_set& e) {
    // 创建 opens the editor empty, although the page still holds the three default lines at this
    // point.
    EXPECT_EQ(e.lb_zbzh_set->count(), 0);
    add(e, "z_kd", "跨度");
    return modal_result::ok;
  };
  tab()->b_saveasClick();
  EXPECT_EQ(w->jigsaw_file, created + ".zbz");
  EXPECT_EQ(read_gbk_lines(created + ".zbz"), texts{"z_kd 跨度"});
  EXPECT_EQ(header(), (texts{"期数", "开奖号", "跨度"}));

  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_hw", "和尾");
    return modal_result::ok;
  };
  // This edit starts from the created line and goes to the created file, so two lines are expected
  // there and the default keeps its three.
  tab()->b_zbzhdb_setClick();
  EXPECT_EQ(read_gbk_lines(created + ".zbz"), (texts{"z_kd 跨度", "z_hw 和尾"}));
  EXPECT_EQ(read_gbk_lines(default_path()).size(), 3u);  // the default stays as it was
}

TEST_F(jigsaw_tab_test, load_and_make_default_copy_the_loaded_lines_but_keep_the_loaded_file) {
  show_tab(fxd_zbzhdb);
  const std::string other = save_path("other.zbz");
  write_gbk_lines(other, {"z_ac AC"});
  boxes.expect_open_file(other, "载入指标组合");
  tab()->b_loadClick();
  EXPECT_EQ(w->jigsaw_file, other);
  EXPECT_EQ(header(), (texts{"期数", "开奖号", "AC"}));
  // Copies the current lines into the default file without making it the current file; jigsaw_file
  // must still name the loaded one.
  tab()->b_mrClick();
  EXPECT_EQ(read_gbk_lines(default_path()), texts{"z_ac AC"});
  EXPECT_EQ(w->jigsaw_file, other);
}

TEST_F(jigsaw_tab_test, a_file_of_more_than_fifty_lines_is_refused_and_nothing_changes) {
  show_tab(fxd_zbzhdb);
  const std::string long_file = save_path("long.zbz");
  // One line over the bound of 50, the smallest file that is refused.
  write_gbk_lines(long_file, texts(51, "z_hz 和值"));
  boxes.expect_open_file(long_file);
  boxes.expect_message("指标组合文件" + long_file + "有51行，超过了50行的上限，不能使用");
  tab()->b_loadClick();
  EXPECT_EQ(w->jigsaw_file, default_path());
  EXPECT_EQ(w->jigsaw_lines.size(), 3u);
}

TEST_F(jigsaw_tab_test, a_rejected_formula_stops_the_fill_with_its_message) {
  show_tab(fxd_zbzhdb);
  // Set directly on the page, past the editor. The bad formula is in the middle, so that there is
  // a column before it and one after it.
  w->jigsaw_lines = {"z_num1 一", "max(z_num2 坏", "z_num3 三"};
  // The expected text comes from the table builder itself; only its prefix is pinned below, where
  // rfind from position 0 tests how the string begins.
  const std::string error = build_jigsaw_table(ctx, w->jigsaw_lines, tab()->cb_zbzh_from->text_u8(), 0, 0).error;
  EXPECT_EQ(error.rfind("公式有误:", 0), 0u) << error;
  boxes.expect_message(error);
  tab()->fill_jigsaw();
  // The fill goes row by row and ends at the bad cell: row 1 has its first value, but nothing from
  // column 3 on, and row 2 lacks even its issue. These cells were filled when the tab was shown,
  // so the blanks also prove that the old table was cleared.
  EXPECT_EQ(grid()->text(2, 1), std::to_string(ctx.draw_store.record(51)[1]));
  EXPECT_EQ(grid()->text(3, 1), "");
  EXPECT_EQ(grid()->text(4, 1), "");
  EXPECT_EQ(grid()->text(0, 2), "");
}

TEST_F(jigsaw_tab_test, cells_are_painted_in_their_column_colours) {
  show_tab(fxd_zbzhdb);
  struct paint_case {
    int c, r;
    color back, ink;
  };
  // The heading colour wins over the column's: column 0 differs between row 0 and row 5.
  const paint_case cases[] = {
      {0, 0, rgb(255, 203, 179), colors::black},  {2, 0, rgb(255, 203, 179), colors::black},
      {0, 5, rgb(172, 253, 186), colors::blue},   {1, 5, colors::white, colors::red},
      {2, 5, colors::white, colors::black},
  };
  for (const paint_case& p : cases) {
    recording_canvas cv;
    grid()->on_draw_cell(p.c, p.r, rect{0, 10, 90, 30}, {}, cv);
    // Must be an ASSERT, since the call is taken by index 0 just below.
    ASSERT_EQ(cv.of(canvas_op::text_out).size(), 1u) << p.c << " " << p.r;
    const canvas_call t = cv.of(canvas_op::text_out)[0];
    EXPECT_EQ(cv.of(canvas_op::fill_rect)[0].brush_state.colour, p.back) << p.c << " " << p.r;
    EXPECT_EQ(t.font_state.colour, p.ink) << p.c << " " << p.r;
    EXPECT_EQ(t.text, grid()->text(p.c, p.r));
    // Centred across the 90 pixel cell and 4 below its top at 10: a text 50 wide would start at x
    // = (90 - 50) / 2 = 20, y = 14.
    EXPECT_EQ(t.from, (point{(90 - cv.text_width(t.text)) / 2, 14}));
  }
}

struct long_default_jigsaw : jigsaw_tab_test {
  // Replaces the base version entirely, so the three save files have to be written again here.
  void before_create() override {
    write_save_file("zbzhfx.txt", {});
    write_save_file("zbzhxt.txt", {});
    write_save_file("hnssort.txt", {"常规行列式"});
    write_gbk_lines(default_path(), texts(51, "z_hz 和值"));
    // Queued before the page is created, because the refusal is shown during the start, ahead of
    // the test body.
    boxes.expect_message("指标组合文件" + default_path() + "有51行，超过了50行的上限，不能使用");
  }
};

TEST_F(long_default_jigsaw, is_refused_at_start_and_never_written_over) {
  EXPECT_TRUE(w->jigsaw_lines.empty());
  show_tab(fxd_zbzhdb);
  EXPECT_EQ(header(), (texts{"期数", "开奖号"}));
  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_ac", "AC");
    return modal_result::ok;
  };
  // With the default refused, the edit changes the page's lines in memory only; all 51 lines must
  // remain on disk.
  tab()->b_zbzhdb_setClick();
  EXPECT_EQ(w->jigsaw_lines, texts{"z_ac AC"});
  EXPECT_EQ(read_gbk_lines(default_path()).size(), 51u);
  // The refusal is the start's: 将当前组合设为默认 does not replace the file,
  // even once it would read (cut to fewer lines behind the page's back).
  const std::string refused = "默认指标拼图文件 " + default_path() + " 启动时未能读入（指标组合文件" + default_path() +
                              "有51行，超过了50行的上限，不能使用），为免覆盖其中的指标，当前组合没有设为默认。"
                              "当前组合可用“创建”另存；处理好这个文件后，用“载入”选它（或重新启动程序）即可读入，之后才能设为默认。";
  boxes.expect_error(refused);
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()).size(), 51u);
  write_gbk_lines(default_path(), texts(3, "z_hz 和值"));
  boxes.expect_error(refused);
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), texts(3, "z_hz 和值"));
  // Loaded whole through 载入, the default is the page's to replace.
  boxes.expect_open_file(default_path(), "载入指标组合");
  tab()->b_load->run_click();
  EXPECT_EQ(w->jigsaw_lines, texts(3, "z_hz 和值"));
  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_ac", "AC");
    return modal_result::ok;
  };
  // No box is queued for these two clicks: the load has ended the refusal, so both 修改 and
  // 将当前组合设为默认 may write the default again.
  tab()->b_zbzhdb_set->run_click();
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), (texts{"z_hz 和值", "z_hz 和值", "z_hz 和值", "z_ac AC"}));
}

TEST_F(long_default_jigsaw, once_removed_is_replaced_by_the_current_jigsaw) {
  show_tab(fxd_zbzhdb);
  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_ac", "AC");
    return modal_result::ok;
  };
  tab()->b_zbzhdb_set->run_click();
  // Removed only after the edit, so the page has to notice at the click that the refused file is
  // gone.
  std::filesystem::remove(default_path());
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), texts{"z_ac AC"});
}

// A default jigsaw that cannot be read (a folder in its place: as root even
// mode 000 reads) is named at start and never written over, by 修改 nor by
// 将当前组合设为默认; 创建 still saves the lines elsewhere.
struct unreadable_default_jigsaw : jigsaw_tab_test {
  void before_create() override {
    write_save_file("zbzhfx.txt", {});
    write_save_file("zbzhxt.txt", {});
    write_save_file("hnssort.txt", {"常规行列式"});
    // The inner folder serves as a marker: while it exists, the folder at the default path was
    // neither removed nor replaced.
    std::filesystem::create_directories(default_path() + "/mine");
    boxes.expect_error("不能读取默认指标拼图文件 " + default_path() +
                       "（读取文件失败：这是一个文件夹），指标拼图暂无指标；为免覆盖该文件，修改的结果不会写入它，"
                       "可用“创建”另存为新文件。处理好这个文件后，用“载入”选它（或重新启动程序）即可读入。");
  }
};

TEST_F(unreadable_default_jigsaw, is_named_at_start_and_never_written_over) {
  EXPECT_TRUE(w->jigsaw_lines.empty());
  show_tab(fxd_zbzhdb);
  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_ac", "AC");
    return modal_result::ok;
  };
  tab()->b_zbzhdb_set->run_click();
  EXPECT_EQ(w->jigsaw_lines, texts{"z_ac AC"});
  EXPECT_EQ(header(), (texts{"期数", "开奖号", "AC"}));
  const std::string refused = "默认指标拼图文件 " + default_path() +
                              " 启动时未能读入（读取文件失败：这是一个文件夹），为免覆盖其中的指标，当前组合没有设为默认。"
                              "当前组合可用“创建”另存；处理好这个文件后，用“载入”选它（或重新启动程序）即可读入，之后才能设为默认。";
  boxes.expect_error(refused);
  tab()->b_mr->run_click();
  EXPECT_TRUE(std::filesystem::is_directory(default_path() + "/mine"));
  // A file readable by now is still one the page never had.
  std::filesystem::remove_all(default_path());
  write_gbk_lines(default_path(), {"z_hz 和值"});
  boxes.expect_error(refused);
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), texts{"z_hz 和值"});
  // Puts the folder back, so that 创建 is tried while the default is again unreadable.
  std::filesystem::remove_all(default_path());
  std::filesystem::create_directories(default_path() + "/mine");
  // 创建 names a file of its own, which 修改 then rewrites.
  boxes.expect_save_file(save_path("kept"), "保存指标组合");
  // The script set above is still in place and adds its line to the emptied editor, so the new
  // file holds that line once.
  tab()->b_saveasClick();
  EXPECT_EQ(read_gbk_lines(save_path("kept.zbz")), texts{"z_ac AC"});
  EXPECT_TRUE(std::filesystem::is_directory(default_path() + "/mine"));
  // Gone, the file holds nothing to lose: the current jigsaw becomes the
  // default, and the refusal has ended with the file.
  std::filesystem::remove_all(default_path());
  tab()->b_mr->run_click();
  EXPECT_EQ(read_gbk_lines(default_path()), texts{"z_ac AC"});
  EXPECT_FALSE(w->default_jigsaw.refused());
}

TEST_F(jigsaw_tab_test, create_over_an_existing_file_asks_before_replacing_it) {
  show_tab(fxd_zbzhdb);
  const std::string mine = save_path("mine.zbz");
  write_gbk_lines(mine, {"z_hz 和值"});
  in_editor = [](Tf_zbzh_set& e) {
    add(e, "z_kd", "跨度");
    return modal_result::ok;
  };
  // The name gains ".zbz" after the dialog: the question is about the name
  // written; 否 shows the dialog again.
  boxes.expect_save_file(save_path("mine"), "保存指标组合");
  boxes.expect_replace(false, mine);
  // The second dialog is cancelled, which ends 创建 before the editor opens; file and current name
  // stay as they were.
  boxes.expect_save_file(std::nullopt, "保存指标组合");
  tab()->b_saveasClick();
  EXPECT_EQ(editor_shown, 0);
  EXPECT_EQ(read_gbk_lines(mine), texts{"z_hz 和值"});
  EXPECT_EQ(w->jigsaw_file, default_path());

  // The name already ends in ".zbz" and must not gain it twice.
  boxes.expect_save_file(mine, "保存指标组合");
  boxes.expect_replace(true, mine);
  tab()->b_saveasClick();
  EXPECT_EQ(editor_shown, 1);
  EXPECT_EQ(read_gbk_lines(mine), texts{"z_kd 跨度"});
  EXPECT_EQ(w->jigsaw_file, mine);
}

// The editor on its own.
struct zbzh_set_test : ::testing::Test, testing::with_qt_app {
  // Declared before the editor, which is constructed from it; members are initialised in the order
  // of declaration.
  scripted_dialogs boxes;
  Tf_zbzh_set e{boxes};
  void SetUp() override { boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; }; }
  // Catches a box that was expected but never opened; an unexpected one is reported through
  // on_failure.
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }
  void type(const std::string& code, const std::string& name) {
    e.e_zbcode->set_text_u8(code);
    e.e_zbmm->set_text_u8(name);
  }
};

TEST_F(zbzh_set_test, add_insert_modify_delete_and_clear) {
  e.set_lines({"a A", "b B"});
  type("c", "C");
  e.b_insertClick();  // nothing selected: appended
  EXPECT_EQ(e.lines(), (texts{"a A", "b B", "c C"}));
  EXPECT_EQ(e.e_zbcode->text_u8(), "");
  e.lb_zbzh_set->setCurrentRow(1);
  type(" d ", " D ");
  // Inserts ahead of the selected row 1, so b moves down to row 2.
  e.b_insertClick();
  EXPECT_EQ(e.lines(), (texts{"a A", "d D", "b B", "c C"}));
  e.lb_zbzh_set->setCurrentRow(3);
  type("e", "E E");
  e.b_modifyClick();
  EXPECT_EQ(e.lines(), (texts{"a A", "d D", "b B", "e E E"}));
  // Splits the line at its first space, so the code is "e" and the name keeps its own space, "E
  // E".
  e.lb_zbzh_setClick();
  EXPECT_EQ(e.e_zbcode->text_u8(), "e");
  EXPECT_EQ(e.e_zbmm->text_u8(), "E E");
  e.lb_zbzh_set->setCurrentRow(2);
  e.b_deleteClick();
  EXPECT_EQ(e.lines(), (texts{"a A", "d D", "e E E"}));
  // After a deletion the selection returns to the first row, not to the neighbour of the deleted
  // one.
  EXPECT_EQ(e.lb_zbzh_set->currentRow(), 0);
  e.b_clearClick();
  EXPECT_TRUE(e.lines().empty());
  boxes.expect_message("请先在列表中选中要修改的指标组合");
  e.b_modifyClick();
}

TEST_F(zbzh_set_test, the_fifty_first_line_is_refused) {
  e.set_lines(texts(50, "z_hz 和值"));
  type("z_ac", "AC");
  boxes.expect_message(jigsaw_full_message());
  e.b_addClick();
  boxes.expect_message(jigsaw_full_message());
  e.b_insertClick();
  EXPECT_EQ(e.lines().size(), 50u);
  EXPECT_EQ(e.e_zbcode->text_u8(), "z_ac");  // the typed line is kept for another try
  std::optional<std::string> typed = "z_hz+1";
  e.formula_input = [&typed] { return typed; };
  e.b_fzsrClick();
  // The entered formula replaces the code left in the edit and is not appended to it.
  EXPECT_EQ(e.e_zbcode->text_u8(), "z_hz+1");
}

TEST_F(zbzh_set_test, a_line_gbk_cannot_hold_is_refused_naming_the_character) {
  struct entry_case {
    const char* what;
    // A pointer to the handler, so that one loop drives all three buttons through the same checks.
    void (Tf_zbzh_set::*click)();
    const char* code;
    const char* name;
    const char* message;
  };
  const entry_case cases[] = {
      {"添加, the name", &Tf_zbzh_set::b_addClick, "z_hz", "和值😀", "指标命名中的“😀”不能保存在文件中，请改用其他字符"},
      {"插入, the name", &Tf_zbzh_set::b_insertClick, "z_hz", "한값", "指标命名中的“한”不能保存在文件中，请改用其他字符"},
      {"修改, the code", &Tf_zbzh_set::b_modifyClick, "z_hz😀", "和值", "指标代码中的“😀”不能保存在文件中，请改用其他字符"},
  };
  for (const entry_case& c : cases) {
    SCOPED_TRACE(c.what);
    e.set_lines({"a A"});
    // 修改 needs a selected row; without one it would open its own message instead of the one about
    // the character.
    e.lb_zbzh_set->setCurrentRow(0);
    type(c.code, c.name);
    boxes.expect_message(c.message);
    (e.*c.click)();
    EXPECT_EQ(e.lines(), texts{"a A"});
    EXPECT_EQ(e.e_zbmm->text_u8(), c.name);  // kept for a mend
  }
  // Traditional characters are within GBK though not in the smaller GB2312, so they must be
  // accepted.
  type("z_hz", "龍鳳");
  e.b_addClick();
  EXPECT_EQ(e.lines(), (texts{"a A", "z_hz 龍鳳"}));
}

}  // namespace
}  // namespace tesmira
