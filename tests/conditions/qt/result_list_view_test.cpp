#include "conditions/qt/result_list_view.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include <QLabel>

#include "combine/combination_engine.h"
#include "combine/result_list.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/conversion.h"
#include "platform/qt/guarded.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct view_fixture : ::testing::Test, testing::with_qt_app {
  view_fixture() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[0].main_group_name = "红号";
    engine.main_results.clear(6);
    view.set_status_text = [this](const std::string& t) { status = t; };
    view.resize(800, 600);
  }
  ~view_fixture() override { EXPECT_TRUE(boxes.all_answered()); }

  void fill(std::int32_t n) {
    std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    for (std::int32_t i = 0; i < n; ++i) {
      row[5] = static_cast<std::uint8_t>(6 + i % 28);
      engine.main_results.append(row);
    }
  }
  button* btn(const char* name) { return view.findChild<button*>(QString::fromLatin1(name)); }
  std::string page_label() { return view.findChild<QLabel*>("l_zh_pageinfo")->text().toStdString(); }

  app_context ctx;
  combination_engine engine{7u};
  scripted_dialogs boxes;
  result_list_view view{ctx, engine, boxes};
  std::string status;
};

TEST_F(view_fixture, the_row_number_column_takes_its_widest_text) {
  fill(230'001);
  engine.page_number = 24;
  view.show_result_page();
  ASSERT_EQ(view.sg_zqresult->cell(0, 1), "第230001条");
  const int text = QFontMetrics(view.sg_zqresult->font()).horizontalAdvance(QString::fromUtf8("第230001条"));
  EXPECT_GT(view.sg_zqresult->col_width(0), text);
}

TEST_F(view_fixture, pages_of_twelve_thousand_three_hundred_forty_five) {
  fill(12'345);
  view.show_result_page();
  EXPECT_EQ(page_label(), "第1页/ 2页");
  EXPECT_EQ(view.sg_zqresult->row_count(), 10'001);
  EXPECT_EQ(view.sg_zqresult->cell(0, 10'000), "第10000条");
  btn("b_zh_nextpage")->click();
  EXPECT_EQ(page_label(), "第2页/ 2页");
  EXPECT_EQ(view.sg_zqresult->row_count(), 2'346);
  EXPECT_EQ(view.sg_zqresult->cell(0, 1), "第10001条");
  EXPECT_EQ(view.sg_zqresult->cell(0, 2'345), "第12345条");
  EXPECT_EQ(view.sg_zqresult->cell(1, 1), "01");
  EXPECT_EQ(view.sg_zqresult->cell(1, 0), "红号1");
  EXPECT_EQ(view.sg_zqresult->col_count(), 7);  // the hit column is hidden
  EXPECT_EQ(status, "超强组号  已得到符合条件的红号组有12345个");
  EXPECT_EQ(view.findChild<QLabel*>("l_zhgl_tzresult")->text().toStdString(), "投注结果：共12345注");
  btn("b_zh_nextpage")->click();
  EXPECT_EQ(page_label(), "第2页/ 2页");
  btn("b_zh_firstpage")->click();
  EXPECT_EQ(page_label(), "第1页/ 2页");
}

// The columns carry the kind's own name for its main group, not 红号 for every kind.
TEST_F(view_fixture, the_columns_are_headed_by_the_kind_s_main_group_name) {
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  ctx.kind.index = 3;
  ctx.kind_table[3].main_group_name = "主号";
  engine.main_results.clear(5);
  const std::uint8_t row[5] = {1, 2, 3, 4, 5};
  engine.main_results.append(row);
  view.show_result_page();
  ASSERT_EQ(view.sg_zqresult->col_count(), 6);
  EXPECT_EQ(view.sg_zqresult->cell(1, 0), "主号1");
  EXPECT_EQ(view.sg_zqresult->cell(5, 0), "主号5");
  ctx.kind.index = 0;
  view.show_result_page();
  EXPECT_EQ(view.sg_zqresult->cell(1, 0), ctx.kind_table[0].main_group_name + "1");
}

TEST_F(view_fixture, an_empty_list_shows_only_the_header) {
  btn("b_zh_lastpage")->click();
  EXPECT_EQ(page_label(), "第1页/ 0页");
  EXPECT_EQ(view.sg_zqresult->row_count(), 1);
  btn("b_zh_firstpage")->click();
  EXPECT_EQ(page_label(), "第1页/ 0页");
}

TEST_F(view_fixture, commands_on_a_row_need_a_selected_row) {
  view.show_result_page();
  boxes.expect_message("请先在上边的列表中选择一组需要删除的号码");
  view.N7Click();
  boxes.expect_message("请先在上边的列表中选择一组号码");
  view.N5Click();
}

TEST_F(view_fixture, deleting_the_selected_row) {
  fill(3);
  view.show_result_page();
  view.sg_zqresult->select_cell(1, 2);
  EXPECT_EQ(view.selected_result(), 2);
  view.N7Click();
  EXPECT_EQ(engine.main_results.count(), 2);
  EXPECT_EQ(engine.main_results.number(2, 6), 8);
}

// The list starts empty (its heading alone) and is filled by a filter: the
// heading stays a fixed row, so Ctrl+Home goes to 第1条 and the commands on
// a row take it, and no key scrolls the heading away.
TEST_F(view_fixture, after_an_empty_list_the_heading_stays_fixed_and_ctrl_home_goes_to_the_first_row) {
  ASSERT_EQ(view.sg_zqresult->row_count(), 1);
  fill(40);
  view.show_result_page();
  string_grid* g = view.sg_zqresult;
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(g, &press);
  };
  key(Qt::Key_End, Qt::ControlModifier);
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g->cell(0, g->row()), "第1条");
  EXPECT_EQ(g->top_row(), 1);
  EXPECT_EQ(g->cell_rect(1, 0).top, 0);  // the heading in view
  key(Qt::Key_PageUp, Qt::NoModifier);
  EXPECT_EQ(view.selected_result(), 1);
  view.N7Click();  // no box: the first row is selected, and goes
  EXPECT_EQ(engine.main_results.count(), 39);
  EXPECT_EQ(engine.main_results.number(1, 6), 7);
}

TEST_F(view_fixture, a_bad_result_file_is_refused_with_the_list_unchanged) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("bad.txt"), "01 02 03 04 05 40 \r\n");
  fill(2);
  engine.page_number = 1;
  boxes.expect_open_file(dir.file("bad.txt"), " 打开组号结果存储文件");
  boxes.expect_message();
  view.N2Click();
  EXPECT_EQ(engine.main_results.count(), 2);
  EXPECT_FALSE(engine.continue_enabled);

  testing::write_bytes(dir.file("good.txt"), "01 02 03 04 05 06 \r\n");
  boxes.expect_open_file(dir.file("good.txt"));
  view.N2Click();
  EXPECT_EQ(engine.main_results.count(), 1);
  EXPECT_TRUE(engine.continue_enabled);
}

// A list the build before saved with a row 01 01 01 01 01 01 in it: the other
// rows load and show, and the box names the line left out.
TEST_F(view_fixture, a_saved_row_with_a_repeated_number_is_named_and_the_other_rows_load) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("saved.txt"),
                       "01 02 03 04 05 06 \r\n01 01 01 01 01 01 \r\n01 02 03 04 05 07 \r\n");
  fill(5);
  boxes.expect_open_file(dir.file("saved.txt"), " 打开组号结果存储文件");
  boxes.expect_message("组号结果文件第2行有误：号码01重复，应为6个1到33之间互不相同的号码。"
                       "该行没有载入，其余2个组号已载入。");
  view.N2Click();
  EXPECT_EQ(engine.main_results.count(), 2);
  EXPECT_EQ(view.sg_zqresult->row_count(), 3);
  EXPECT_EQ(view.sg_zqresult->cell(6, 2), "07");
  EXPECT_TRUE(engine.continue_enabled);
}

// 添加组号 and 修改组号 take a row only as 载入组号 would take it back.
TEST_F(view_fixture, adding_or_editing_a_row_with_a_repeated_number_is_refused_naming_it) {
  fill(2);
  view.show_result_page();
  view.edit_combination = [](const combination_edit_request&) { return std::optional<std::string>("01-01-01-01-01-01"); };
  boxes.expect_message("红号01重复，应为6个1到33之间互不相同的号码");
  view.N6Click();
  EXPECT_EQ(engine.main_results.count(), 2);

  view.sg_zqresult->select_cell(1, 1);
  view.edit_combination = [](const combination_edit_request& r) {
    EXPECT_EQ(r.initial, "01-02-03-04-05-06");
    return std::optional<std::string>("02-02-02-02-02-07");
  };
  boxes.expect_message("红号02重复，应为6个1到33之间互不相同的号码");
  view.n_xgzhClick();
  EXPECT_EQ(view.sg_zqresult->cell(1, 1) + view.sg_zqresult->cell(6, 1), "0106");

  view.edit_combination = [](const combination_edit_request&) { return std::optional<std::string>("01-04-16-22-26-30"); };
  view.N6Click();
  EXPECT_EQ(engine.main_results.count(), 3);
}

// 对奖 of a row an earlier build let in with one number six times: 1 hit.
TEST_F(view_fixture, prize_check_counts_a_repeated_number_of_a_row_once) {
  test::fill_history(ctx, {{1, 4, 16, 22, 26, 31, 5}});
  const std::uint8_t repeated[6] = {1, 1, 1, 1, 1, 1};
  engine.main_results.append(repeated);
  view.pick_issue = [] { return std::optional<std::string>("2020001"); };
  view.n_zqrewardClick();
  EXPECT_EQ(view.sg_zqresult->cell(7, 1), "1");
}

// 打印投注结果 gives the desktop's viewer a UTF-8 file of its own with the
// kind's columns; a temppadnote.txt of the user's stays as it was.
TEST_F(view_fixture, print_hands_a_fresh_utf8_list_with_the_kind_s_columns_to_the_viewer) {
  testing::temp_folder dir;
  ctx.app_dir = dir.dir();
  testing::write_bytes(dir.file("temppadnote.txt"), "my notes\r\n");
  fill(2);
  std::string opened;
  view.open_text_file = [&](const std::string& p) {
    opened = p;
    return true;
  };
  view.N9Click();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(std::filesystem::path(opened).parent_path(), std::filesystem::temp_directory_path());
  EXPECT_EQ(read_whole_file(opened),
            "记录号          红号一  红号二  红号三  红号四  红号五  红号六\n"
            "第1条             01      02      03      04      05      06\n"
            "第2条             01      02      03      04      05      07\n");
  EXPECT_EQ(read_whole_file(dir.file("temppadnote.txt")), "my notes\r\n");
  // It stays for the viewer until the run ends, which removes it.
  EXPECT_EQ(ctx.print_files.paths(), std::vector<std::string>{opened});
  const std::string first = opened;

  // Where no viewer opens it, the list shows in a window of our own.
  view.open_text_file = [&](const std::string& p) {
    opened = p;
    return false;
  };
  view.N9Click();
  ASSERT_NE(view.print_viewer(), nullptr);
  EXPECT_TRUE(view.print_viewer()->isVisible());
  EXPECT_EQ(view.print_viewer()->m_text->text_u8().substr(0, 9), "记录号");
  view.print_viewer()->close_window();
  EXPECT_EQ(ctx.print_files.paths(), (std::vector<std::string>{first, opened}));
}

TEST_F(view_fixture, a_file_past_the_row_limit_is_refused_by_the_load_with_the_list_unchanged) {
  testing::temp_folder dir;
  testing::write_bytes(dir.file("big.txt"), "01 02 03 04 05 06 \r\n01 02 03 04 05 07 \r\n01 02 03 04 05 08 \r\n");
  fill(1);
  engine.main_results.row_limit = 2;
  view.show_result_page();
  boxes.expect_open_file(dir.file("big.txt"), " 打开组号结果存储文件");
  boxes.expect_message("载入组号失败：组号结果文件第3行超出了组号个数的上限2个。没有载入任何组号。");
  view.N2Click();
  EXPECT_EQ(engine.main_results.count(), 1);
  EXPECT_EQ(view.sg_zqresult->row_count(), 2);
  EXPECT_FALSE(engine.continue_enabled);
}

// A long file holds the user-interface thread: the banner is up while the
// rows are read and written, and gone before any box.
TEST_F(view_fixture, load_and_save_run_under_the_wait_banner) {
  struct banner_call {
    std::string text;
    std::int32_t rows;    // the list's length when the call came
    std::size_t boxes;    // the boxes shown by then
  };
  std::vector<banner_call> calls;
  view.show_wait_banner = [&](const std::string& t) {
    calls.push_back({t, engine.main_results.count(), boxes.shown().size()});
  };
  testing::temp_folder dir;
  testing::write_bytes(dir.file("in.txt"), "01 02 03 04 05 06 \r\n01 02 03 04 05 07 \r\n01 02 03 04 05 08 \r\n");
  fill(1);
  boxes.expect_open_file(dir.file("in.txt"));
  view.N2Click();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "正在载入组号，请稍候...");
  EXPECT_EQ(calls[0].rows, 1);  // shown before the file is read
  EXPECT_EQ(calls[1].text, "");
  EXPECT_EQ(engine.main_results.count(), 3);

  calls.clear();
  const std::size_t shown_before = boxes.shown().size();
  testing::write_bytes(dir.file("bad.txt"), "01 02 03 04 05 40 \r\n");
  boxes.expect_open_file(dir.file("bad.txt"));
  boxes.expect_message();
  view.N2Click();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].text, "");
  EXPECT_EQ(calls[1].boxes, shown_before + 1);  // after the open dialog, before the refusal's box

  calls.clear();
  boxes.expect_save_file(dir.file("out.txt"));
  view.N1Click();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "正在保存组号，请稍候...");
  EXPECT_EQ(calls[1].text, "");
  EXPECT_TRUE(file_exists(dir.file("out.txt")));
}

// The wait ends with the page refilled: until then the screen still shows
// the wait, and a click or key given meanwhile is of the wait (the gate
// drops it), not one to carry out on the new page once the banner went.
TEST_F(view_fixture, the_banner_goes_after_the_page_is_refilled) {
  std::vector<std::string> at_end;  // what the page showed when the banner went
  view.show_wait_banner = [&](const std::string& t) {
    if (t.empty()) at_end.push_back(std::to_string(view.sg_zqresult->row_count()) + " rows, hits " +
                                    view.sg_zqresult->cell(7, 1));
  };
  testing::temp_folder dir;
  testing::write_bytes(dir.file("in.txt"), "01 04 16 22 26 31 \r\n01 02 03 04 05 07 \r\n01 02 03 04 05 08 \r\n");
  boxes.expect_open_file(dir.file("in.txt"));
  view.N2Click();
  test::fill_history(ctx, {{1, 4, 16, 22, 26, 31, 5}});
  view.pick_issue = [] { return std::optional<std::string>("2020001"); };
  view.n_zqrewardClick();
  ASSERT_EQ(view.sg_zqresult->cell(7, 1), "6");
  EXPECT_EQ(at_end, (std::vector<std::string>{"4 rows, hits ", "4 rows, hits 6"}));
}

TEST_F(view_fixture, save_appends_the_extension) {
  testing::temp_folder dir;
  fill(1);
  boxes.expect_save_file(dir.file("abc"), "保存组号结果");
  view.N1Click();
  EXPECT_TRUE(file_exists(dir.file("abc.txt")));
}

// 保存组号 to a folder's name (typed with its '/'): refused as a folder,
// shown as typed, nothing written (before, "trail/.txt").
TEST_F(view_fixture, save_to_a_name_ending_in_a_slash_is_refused_as_a_folder) {
  testing::temp_folder dir;
  fill(1);
  const std::string typed = dir.file("trail") + "/";
  boxes.expect_save_file(typed, "保存组号结果")
      .expect_error("写入文件“" + typed + "”失败：名称以“/”结尾，是一个文件夹的名称，不能保存为文件");
  view.N1Click();
  EXPECT_TRUE(boxes.all_answered());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// 保存组号 over a file that is there asks first (否: the dialog again, and a
// cancel there keeps the file); the save removes the temporary a save of that
// file killed half-way left.
TEST_F(view_fixture, save_over_an_existing_file_asks_and_sweeps_a_killed_save) {
  testing::temp_folder dir;
  fill(2);
  const std::string path = dir.file("abc.txt");
  testing::write_bytes(path, "01 02 03 04 05 06 \r\n");
  const std::string left = temporary_name_for(path);
  testing::write_bytes(left, "01 02 03");
  std::filesystem::last_write_time(left, std::filesystem::last_write_time(left) - std::chrono::minutes(10));
  boxes.expect_save_file(dir.file("abc"), "保存组号结果").expect_replace(false, path);
  boxes.expect_save_file(std::nullopt, "保存组号结果");
  view.N1Click();
  EXPECT_EQ(read_whole_file(path), "01 02 03 04 05 06 \r\n");
  boxes.expect_save_file(dir.file("abc"), "保存组号结果").expect_replace(true, path);
  view.N1Click();
  EXPECT_EQ(split_lines(read_whole_file(path)).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(left));
}

// 保存组号 onto a pipe or a folder asks nothing, is refused naming it (the
// error box shows it) and leaves it standing (before: a plain file took a
// pipe's place without the question a plain file gets; a folder was refused
// only once the whole list was written into a temporary beside it).
TEST_F(view_fixture, save_onto_a_pipe_or_a_folder_is_refused_and_it_stands) {
  struct refused_case {
    const char* name;
    std::function<int(const std::string&)> make;
    const char* kind;
    bool (*stands)(const struct stat&);
  };
  const refused_case cases[] = {
      {"x.txt", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644); }, "命名管道",
       [](const struct stat& st) { return S_ISFIFO(st.st_mode); }},
      {"folder.txt", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); }, "文件夹",
       [](const struct stat& st) { return S_ISDIR(st.st_mode); }},
  };
  fill(2);
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::temp_folder dir;
    const std::string path = dir.file(c.name);
    ASSERT_EQ(c.make(path), 0);
    std::vector<std::string> steps;
    watch_save_steps_for_test([&](const save_step& s) { steps.emplace_back(s.step); });
    boxes.expect_save_file(path, "保存组号结果")
        .expect_error("写入文件“" + path + "”失败：这是一个" + c.kind + "，不是普通文件，不能用保存的文件替换它");
    run_guarded(boxes, [&] { view.N1Click(); });
    watch_save_steps_for_test({});
    EXPECT_TRUE(boxes.all_answered());
    EXPECT_EQ(steps, std::vector<std::string>{});
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(c.stands(st));
  }
}

TEST_F(view_fixture, prize_check_refuses_an_issue_not_in_the_history) {
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 1}, {7, 8, 9, 10, 11, 12, 2}});
  fill(3);
  view.pick_issue = [] { return std::optional<std::string>("2020009"); };
  boxes.expect_message("历史数据中没有第2020009期，无法对奖");
  view.n_zqrewardClick();
  EXPECT_FALSE(engine.hits_valid);

  // An issue left empty in the picker is named in the box.
  view.pick_issue = [] { return std::optional<std::string>(""); };
  try {
    view.n_zqrewardClick();
    ADD_FAILURE() << "an empty issue converts";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "期号不能为空");
  }
  EXPECT_FALSE(engine.hits_valid);

  view.pick_issue = [] { return std::optional<std::string>("2020001"); };
  const int cursor = ctx.draw_store.recno();
  view.n_zqrewardClick();
  EXPECT_TRUE(engine.hits_valid);
  EXPECT_EQ(ctx.draw_store.recno(), cursor);
  EXPECT_EQ(view.sg_zqresult->col_count(), 8);
  EXPECT_EQ(view.sg_zqresult->cell(7, 0), "中奖号个数");
  EXPECT_EQ(view.sg_zqresult->cell(7, 1), "6");
  EXPECT_EQ(view.sg_zqresult->cell(6, 1), "06");
}

TEST_F(view_fixture, exclude_list_and_map_back_without_a_transform) {
  fill(3);
  view.pick_exclude_lines = [] { return std::optional<std::vector<std::string>>({"01 02 03 04 05 07"}); };
  view.n_zq_lczhClick();
  EXPECT_EQ(engine.main_results.count(), 2);
  ctx.transform_mode = 0;
  boxes.expect_message(no_transform_message);
  view.n_returntoysjgClick();
  EXPECT_EQ(engine.main_results.number(1, 6), 6);
}

TEST_F(view_fixture, cell_painting_colours_and_centred_text) {
  fill(1);
  view.show_result_page();
  struct cell_case {
    int c, r;
    color fill, text;
  };
  const cell_case cases[] = {{0, 0, rgb(255, 203, 179), rgb(0, 0, 0)},
                             {0, 1, rgb(251, 232, 210), rgb(0, 0, 255)},
                             {3, 1, rgb(206, 255, 255), rgb(0, 0, 0)}};
  for (const cell_case& k : cases) {
    recording_canvas cv;
    const tesmira::rect cell{10, 20, 110, 44};
    view.sg_zqresult->on_draw_cell(k.c, k.r, cell, grid_draw_state{}, cv);
    const auto fills = cv.of(canvas_op::fill_rect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush_state.colour, k.fill);
    const auto texts = cv.of(canvas_op::text_out);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, view.sg_zqresult->cell(k.c, k.r));
    EXPECT_EQ(texts[0].font_state.colour, k.text);
    EXPECT_EQ(texts[0].from.y, 24);  // 4 px below the top
    EXPECT_EQ(texts[0].from.x, 10 + (100 - cv.text_width(texts[0].text)) / 2);
  }
}

}  // namespace
}  // namespace tesmira
