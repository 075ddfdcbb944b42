// The 行列式 tab in its page: the page it opens on, picks, layouts from the
// built-in files and the editor, and the filters it hands to the
// combination page, down to a filter run there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTimer>

#include "analysis/qt/fxd_fixture.h"
#include "analysis/qt/matrix_dialogs.h"
#include "analysis/qt/matrix_tab.h"
#include "app/matrix_wiring.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"

namespace tesmira {
namespace {

struct matrix_tab_test : test::fxd_fixture {
  matrix_tab_test() : fxd_fixture({.draws = 120}) {}
  matrix_tab* t = nullptr;
  Tf_jzset jzset{boxes};
  Tf_hns_save hns_save{boxes};
  // What each dialog answers when the tab shows it, in turn.
  std::function<modal_result(Tf_jzset&)> answer_editor;
  std::function<modal_result(Tf_hns_save&)> answer_save;
  std::vector<analysis_handover> handed;

  // The page's list files as a first start leaves them.
  void before_create() override {
    write_save_file("zbzhfx.txt", {});
    write_save_file("zbzhxt.txt", {});
    write_save_file("hnssort.txt", default_layout_names());
  }
  void before_show() override {
    t = matrix_tab_of(*w);
    ASSERT_NE(t, nullptr);
    analysis_window_port port;
    port.show_embedded = [this](const analysis_handover& h) { handed.push_back(h); };
    attach_matrix_tab(*w, &jzset, &hns_save, nullptr, {}, port);
    t->show_dialog = [this](form& f) {
      if (f.on_show) f.on_show();
      if (&f == &jzset) return answer_editor ? answer_editor(jzset) : modal_result::cancel;
      return answer_save ? answer_save(hns_save) : modal_result::cancel;
    };
  }
  void choose_layout(int item) {
    t->cb_sort->set_item_index(item);
    t->cb_sort->on_change();
  }
  void write_layout(int k, const std::vector<std::string>& lines) {
    write_gbk_lines(save_path("inthns" + std::to_string(k) + ".jz"), lines);
  }
};

TEST_F(matrix_tab_test, the_page_opens_on_the_last_13_draws_and_the_pick_block) {
  EXPECT_EQ(t->pc_hns->currentWidget(), t->ts_hns_oper);
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count() - 12);
  ASSERT_TRUE(t->pick_block_rect.has_value());
  EXPECT_EQ(*t->pick_block_rect, t->geometry.block_rect(14));
  EXPECT_EQ(t->e_hns_qm->text_u8(), "常规行列式");
  EXPECT_EQ(t->e_hns_c->text_u8(), "6");
  EXPECT_TRUE(drawn(t->i_hns));
  // The layout names the page created are the combo's items.
  ASSERT_EQ(t->cb_sort->count(), 11);
  EXPECT_EQ(t->cb_sort->item_u8(10), "内置行列式10");
}

// 名称, 列 and 行 only show the layout: text an input method commits there
// is not taken, as typed text is not (before, it replaced 常规行列式).
TEST_F(matrix_tab_test, the_layout_s_name_takes_no_input_method_text) {
  for (edit* box : {t->e_hns_qm, t->e_hns_c, t->e_hns_r}) {
    const std::string before = box->text_u8();
    box->setFocus();
    box->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("随便"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text_u8(), before) << box->objectName().toStdString();
  }
}

TEST_F(matrix_tab_test, a_pick_toggles_the_number_under_the_mouse_and_the_right_button_clears) {
  const rect b = *t->pick_block_rect;
  const int s = t->geometry.cell_size;
  t->i_hnsMouseDown(mouse_button::left, b.left + s + 1, b.top + 1);  // row 1, column 2: number 2
  EXPECT_TRUE(t->picks[2]);
  t->i_hnsMouseDown(mouse_button::left, b.left - 5, b.top + 1);  // outside: nothing
  EXPECT_TRUE(t->picks[2]);
  t->i_hnsMouseDown(mouse_button::right, b.left + 1, b.top + 1);
  EXPECT_FALSE(t->picks[2]);
  t->i_hnsMouseDown(mouse_button::left, b.left + 1, b.top + 1);
  show_page();  // every show of the page clears them
  EXPECT_FALSE(t->picks[1]);
}

TEST_F(matrix_tab_test, a_picked_empty_cell_is_cleared_with_the_numbers) {
  t->layout.cells[0] = matrix_empty_cell;
  t->draw_matrix();
  const rect b = *t->pick_block_rect;
  t->i_hnsMouseDown(mouse_button::left, b.left + 1, b.top + 1);
  EXPECT_TRUE(t->picks[matrix_empty_cell]);  // shows as a red cell without a number
  t->i_hnsMouseDown(mouse_button::right, b.left + 1, b.top + 1);
  EXPECT_FALSE(t->picks[matrix_empty_cell]);
}

TEST_F(matrix_tab_test, navigation_moves_the_first_block_and_next_page_stops_before_the_end) {
  const int count = ctx.draw_store.count();
  t->Button5->run_click();  // 下一页 past the end
  EXPECT_EQ(ctx.draw_store.recno(), count - 1);
  t->Button4->run_click();
  EXPECT_EQ(ctx.draw_store.recno(), count - 15);
  t->Button14->run_click();
  EXPECT_EQ(ctx.draw_store.recno(), count - 14);
  t->e_hnsqs->set_text_u8(std::to_string(test::default_first_issue + 4));
  t->Button3->run_click();
  EXPECT_EQ(ctx.draw_store.recno(), 5);
  t->e_hnsqs->set_text_u8("1999001");  // not there: the cursor stays
  t->Button3->run_click();
  EXPECT_EQ(ctx.draw_store.recno(), 5);
  boxes.expect_error();
  t->e_hnsqs->setText("abc");
  t->Button3->click();  // a user's press: the conversion error box
  // One of the two empty items of 每页行列个数 ends the redraw the same way.
  boxes.expect_error();
  t->cb_hns_showqs->set_item_index(t->cb_hns_showqs->count() - 1);
  emit t->cb_hns_showqs->activated(t->cb_hns_showqs->count() - 1);
}

struct matrix_named_layouts : matrix_tab_test {
  void before_create() override {
    matrix_tab_test::before_create();
    std::vector<std::string> names = {"常规行列式", "我的", "自定义行列式", "常规行列式"};
    for (int k = 4; k <= 10; ++k) names.push_back("内置行列式" + std::to_string(k));
    write_save_file("hnssort.txt", names);
    write_layout(2, {"二号", "2", "3", "05 06 ", "01 99 ", "33 32 "});
    write_layout(1, {"坏", "11", "10", "01"});
  }
};

TEST_F(matrix_named_layouts, a_built_in_layout_loads_by_its_place_whatever_its_name) {
  choose_layout(2);  // named like the custom item
  EXPECT_EQ(t->e_hns_qm->text_u8(), "二号");
  EXPECT_EQ(t->layout.columns, 2);
  EXPECT_EQ(t->layout.rows, 3);
  EXPECT_EQ(t->layout.cell(2, 0), 33);
  choose_layout(3);  // named like the natural item, but its file is missing: nothing changes
  EXPECT_EQ(t->e_hns_qm->text_u8(), "二号");
  choose_layout(0);
  EXPECT_EQ(t->layout.columns, 6);
  EXPECT_EQ(t->layout.cells[0], 1);
}

// The program's folder renamed while it runs (nothing at the old name): a
// built-in layout saved there is still read from the folder the copy keeps
// (before, its old name found nothing and the layout stayed as it was).
TEST_F(matrix_named_layouts, a_built_in_layout_is_read_from_the_kept_folder_after_a_rename) {
  const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  keep_folder_by_descriptor(dir.dir(), fd);
  std::filesystem::rename(dir.path(), dir.path() + "-moved");
  choose_layout(2);
  std::filesystem::rename(dir.path() + "-moved", dir.path());
  stop_keeping_folder();
  ::close(fd);
  EXPECT_EQ(t->e_hns_qm->text_u8(), "二号");
  EXPECT_EQ(t->layout.columns, 2);
  EXPECT_EQ(t->layout.cell(2, 0), 33);
}

TEST_F(matrix_named_layouts, a_layout_file_that_cannot_be_a_matrix_is_refused_by_name) {
  boxes.expect_message();
  choose_layout(1);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_NE(boxes.shown().back().text.find(save_path("inthns1.jz")), std::string::npos);
  EXPECT_EQ(t->e_hns_qm->text_u8(), "常规行列式");
}

TEST_F(matrix_tab_test, random_order_fills_the_matrix_with_a_permutation) {
  t->b_genrandsx->run_click();
  EXPECT_EQ(t->e_hns_qm->text_u8(), "随机行列式");
  EXPECT_EQ(t->cb_sort->text_u8(), "自定义行列式");
  std::vector<int> cells(t->layout.cells.begin(), t->layout.cells.begin() + 36);
  std::sort(cells.begin(), cells.end());
  for (int k = 0; k < 36; ++k) EXPECT_EQ(cells[static_cast<std::size_t>(k)], k + 1);
  EXPECT_EQ(t->layout.cells[36], 37);
}

// The editor answered with a 5 x 7 design named "五七".
modal_result five_by_seven(Tf_jzset& j) {
  j.cb_jz_c->set_text_u8("5");
  j.cb_jz_r->set_text_u8("7");
  j.resize_matrix();
  j.e_qm->set_text_u8("五七");
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) j.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]->set_item_index(1 + r * 5 + c + 1);
  return modal_result::ok;
}

TEST_F(matrix_tab_test, a_design_saved_as_built_in_layout_2_writes_its_file_and_renames_it) {
  answer_editor = five_by_seven;
  answer_save = [](Tf_hns_save& s) {
    EXPECT_TRUE(s.rb_1->checked());
    EXPECT_EQ(s.cb_sort->count(), 10);
    s.cb_sort->set_item_index(1);
    return modal_result::ok;
  };
  t->b_modrandsx->run_click();
  // The page shows the new layout from the draw it started at.
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count() - 12);
  const std::vector<std::string> file = read_save_file("inthns2.jz");
  ASSERT_EQ(file.size(), 10u);
  EXPECT_EQ(file[0], "五七");
  EXPECT_EQ(file[3], "01 02 03 04 05 ");
  EXPECT_EQ(t->cb_sort->item_u8(2), "五七");
  const std::vector<std::string> names = read_save_file("hnssort.txt");
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[2], "五七");
  EXPECT_EQ(t->cb_sort->text_u8(), "自定义行列式");
  EXPECT_EQ(t->layout.columns, 5);
  EXPECT_EQ(t->layout.cell(6, 4), 35);
  // The file reads back as the layout shown.
  choose_layout(2);
  EXPECT_EQ(t->layout.cell(6, 4), 35);
}

TEST_F(matrix_tab_test, a_design_not_saved_is_shown_and_writes_nothing) {
  answer_editor = five_by_seven;
  answer_save = [](Tf_hns_save&) { return modal_result::cancel; };
  t->b_modrandsx->run_click();
  EXPECT_EQ(t->e_hns_qm->text_u8(), "五七");
  EXPECT_FALSE(std::filesystem::exists(save_path("inthns1.jz")));
  // The editor cancelled: nothing at all.
  answer_editor = [](Tf_jzset&) { return modal_result::cancel; };
  t->rb_66Click();
  t->b_modrandsx->run_click();
  EXPECT_EQ(t->e_hns_qm->text_u8(), "常规行列式");
}

TEST_F(matrix_tab_test, save_as_appends_the_suffix_unless_the_name_holds_it_and_its_cancel_applies_nothing) {
  answer_editor = five_by_seven;
  answer_save = [](Tf_hns_save& s) {
    s.rb_2->set_checked(true);
    return modal_result::ok;
  };
  boxes.expect_save_file(dir.file("mine"), "保存矩阵文件");
  t->b_modrandsx->run_click();
  EXPECT_TRUE(std::filesystem::exists(dir.file("mine.jz")));
  boxes.expect_save_file(dir.file("mine.jz.bak"), "保存矩阵文件");
  t->b_modrandsx->run_click();
  EXPECT_TRUE(std::filesystem::exists(dir.file("mine.jz.bak")));
  boxes.expect_save_file(dir.file("two.jz"), "保存矩阵文件");
  t->b_modrandsx->run_click();
  EXPECT_TRUE(std::filesystem::exists(dir.file("two.jz")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("two.jz.jz")));

  t->rb_66Click();
  boxes.expect_save_file(std::nullopt);
  t->b_modrandsx->run_click();
  EXPECT_EQ(t->e_hns_qm->text_u8(), "常规行列式");
}

// The layout names that could not be read at start (a folder in their place)
// are never written over: 存储为内置行列式 says why and keeps nothing, the
// design is in use all the same.
struct matrix_unread_names : matrix_tab_test {
  void before_create() override {
    write_save_file("zbzhfx.txt", {});
    write_save_file("zbzhxt.txt", {});
    std::filesystem::create_directories(save_path("hnssort.txt") + "/mine");
    boxes.expect_error("不能读取行列式名称文件 " + save_path("hnssort.txt") +
                       "（读取文件失败：这是一个文件夹），行列类型中暂无内置行列式；为免覆盖该文件，不能存储为内置行列式。");
  }
};

TEST_F(matrix_unread_names, saving_as_built_in_is_refused_and_writes_nothing) {
  answer_editor = five_by_seven;
  answer_save = [](Tf_hns_save& s) {
    EXPECT_TRUE(s.rb_1->checked());
    return modal_result::ok;
  };
  boxes.expect_message(layout_names_unread_message(dir.dir()));
  t->b_modrandsx->run_click();
  EXPECT_TRUE(std::filesystem::is_directory(save_path("hnssort.txt") + "/mine"));
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(std::filesystem::exists(save_path("inthns" + std::to_string(k) + ".jz")));
  EXPECT_EQ(t->layout.columns, 5);
  EXPECT_EQ(t->e_hns_qm->text_u8(), "五七");
}

// The matrix editor on its own: its name heads a GBK file.
struct jzset_alone : ::testing::Test, testing::with_qt_app {
  scripted_dialogs boxes;
  Tf_jzset j{boxes};
  void SetUp() override { boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; }; }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }
};

TEST_F(jzset_alone, every_cell_offers_empty_then_00_to_99_and_starts_empty) {
  for (const auto& row : j.cells)
    for (combo_box* c : row) {
      ASSERT_EQ(c->count(), 101);
      EXPECT_EQ(c->item_u8(0), "空");
      EXPECT_EQ(c->item_u8(1), "00");
      EXPECT_EQ(c->item_u8(10), "09");
      EXPECT_EQ(c->item_u8(100), "99");
      EXPECT_EQ(c->text_u8(), "空");
    }
}

TEST_F(jzset_alone, a_name_gbk_cannot_hold_is_refused_naming_it_and_the_editor_stays_open) {
  bool still_open = false;
  QTimer::singleShot(0, &j, [&] {
    j.e_qm->set_text_u8("五七😀");
    boxes.expect_message("矩阵名称中的“😀”不能保存在文件中，请改用其他字符");
    j.b_ok->click();
    QTimer::singleShot(0, &j, [&] {
      still_open = j.is_modal_running();
      j.e_qm->set_text_u8("五七");
      j.b_ok->click();
    });
  });
  EXPECT_EQ(j.show_modal(), modal_result::ok);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(j.design().name, "五七");
}

TEST_F(matrix_tab_test, the_group_helper_hands_each_draws_count_in_the_group_over) {
  t->pc_hns->setCurrentWidget(t->ts_hns_filter1);
  boxes.expect_message("请选择好行号或列号");
  t->cb_c[6]->set_checked(true);  // column 7 lies outside 6 x 6
  t->b_hns_glzs->run_click();
  EXPECT_TRUE(handed.empty());
  t->cb_r[0]->set_checked(true);
  t->b_hns_glzs->run_click();
  ASSERT_EQ(handed.size(), 1u);
  // Column 7 is no column of it.
  EXPECT_EQ(handed[0].caption, "行：1, 列： 的奖号出现个数走势图（过滤助手）");
  EXPECT_EQ(handed[0].range_low, 0);
  EXPECT_EQ(handed[0].range_high, 6);
  const draw_record& first = ctx.draw_store.record(1);
  int in_row = 0;
  for (int f = 1; f <= 6; ++f) in_row += first[f] <= 6 ? 1 : 0;
  EXPECT_EQ(ctx.draw_store.work_at(1, test_column), in_row);
}

TEST_F(matrix_tab_test, the_empty_line_helper_reads_the_page_layout_and_puts_layout_order_back) {
  t->b_genrandsx->run_click();
  const auto before = ctx.layout_order;
  t->pc_hns->setCurrentWidget(t->ts_hns_filter2);
  EXPECT_EQ(t->e_hns_filter2_n->text_u8(), "6");
  t->b_hns_filter2_history->run_click();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].caption, "空行个数走势图（过滤助手）");
  EXPECT_EQ(ctx.layout_order, before);
  // The value of the first draw under the page's layout.
  std::array<bool, 100> drawn{};
  for (int f = 1; f <= 6; ++f) drawn[static_cast<std::size_t>(ctx.draw_store.record(1)[f])] = true;
  int empty = 0;
  for (int r = 0; r < 6; ++r) {
    bool any = false;
    for (int c = 0; c < 6; ++c) any = any || drawn[t->layout.cell(r, c)];
    empty += any ? 0 : 1;
  }
  EXPECT_EQ(ctx.draw_store.work_at(1, test_column), empty);
}

// --- through the combination page ------------------------------------------------------

struct matrix_export_test : matrix_tab_test {
  std::unique_ptr<Tf_zh> zh;
  std::vector<std::string> opened;
  void before_show() override {
    matrix_tab_test::before_show();
    zh = std::make_unique<Tf_zh>(ctx, shell, boxes);
    analysis_window_port port;
    attach_matrix_tab(*w, &jzset, &hns_save, zh.get(), [this] { opened.push_back("超强组号"); }, port);
  }
};

TEST_F(matrix_export_test, row_1_and_column_1_export_a_self_set_condition_of_their_eleven_numbers) {
  t->pc_hns->setCurrentWidget(t->ts_hns_filter1);
  t->cb_r[0]->set_checked(true);
  t->cb_c[0]->set_checked(true);
  boxes.expect_message("请设置好出号个数。");
  t->b_dcfilter->run_click();
  t->e_chgs->set_text_u8("1 2");
  boxes.expect_message(
      "行列式过滤设置结果是：号码组: 1  2  3  4  5  6  7  13  19  25  31  ;出现个数:1 2 。现已成功导出到超强组号的自设条件中");
  t->b_dcfilter->run_click();
  const self_condition_table& sc = zh->conditions().main.self_conditions;
  ASSERT_EQ(sc.count, 1);
  const self_condition& c = sc.entry(1);
  EXPECT_EQ(std::vector<int>(c.numbers.begin(), c.numbers.begin() + c.count),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 19, 25, 31}));
  EXPECT_EQ(c.counts.count(), 2);
  EXPECT_TRUE(zh->panel()->cb_selfcond->checked());
  t->b_reset->run_click();
  EXPECT_FALSE(t->cb_r[0]->checked());
  EXPECT_EQ(t->e_chgs->text_u8(), "");
}

// How many combinations of 1 .. 33 leave exactly `empty` rows of the layout empty.
int combinations_with_empty_rows(const number_matrix& m, int empty) {
  std::array<int, 34> row_of{};
  row_of.fill(-1);
  for (int k = 0; k < 36; ++k)
    if (m.cells[static_cast<std::size_t>(k)] <= 33) row_of[m.cells[static_cast<std::size_t>(k)]] = k / 6;
  int n = 0;
  int a[6];
  for (a[0] = 1; a[0] <= 28; ++a[0])
    for (a[1] = a[0] + 1; a[1] <= 29; ++a[1])
      for (a[2] = a[1] + 1; a[2] <= 30; ++a[2])
        for (a[3] = a[2] + 1; a[3] <= 31; ++a[3])
          for (a[4] = a[3] + 1; a[4] <= 32; ++a[4])
            for (a[5] = a[4] + 1; a[5] <= 33; ++a[5]) {
              unsigned rows = 0;
              for (int v : a) rows |= 1u << row_of[static_cast<std::size_t>(v)];
              n += 6 - std::popcount(rows) == empty ? 1 : 0;
            }
  return n;
}

TEST_F(matrix_export_test, an_empty_row_condition_exported_and_filtered_keeps_what_a_count_predicts) {
  t->b_genrandsx->run_click();
  const number_matrix shown = t->layout;
  t->pc_hns->setCurrentWidget(t->ts_hns_filter2);
  boxes.expect_message("请输入个数");
  t->b_hns_filter2_dc->run_click();
  t->e_hns_filter2->set_text_u8("3");
  boxes.expect_message("空行空列设置现已成功导出到超强组号的自定义指标中");
  t->b_hns_filter2_dc->run_click();
  ASSERT_EQ(zh->conditions().red_custom().count(), 1);
  EXPECT_EQ(zh->conditions().red_custom().node(1).formula, "c_hnskhkn_0_6_6");
  EXPECT_EQ(ctx.layout_order, shown.cells);

  // The page's layout changes afterwards; the filter keeps the exported one.
  t->rb_66Click();
  zh->show_window();  // the user turns to the combination page and runs 常规过滤
  zh->b_filterClick(zh->panel()->b_filter);
  ASSERT_EQ(zh->last_run().result, filter_run_result::outcome::completed) << zh->last_run().message;
  const int predicted = combinations_with_empty_rows(shown, 3);
  EXPECT_GT(predicted, 0);
  EXPECT_EQ(zh->engine().main_result_count(), predicted);
}

TEST_F(matrix_export_test, a_second_export_under_another_layout_warns_that_the_held_keys_change) {
  t->pc_hns->setCurrentWidget(t->ts_hns_filter2);
  t->e_hns_filter2->set_text_u8("0 1");
  t->rb_kngs->set_checked(true);
  boxes.expect_message();
  t->b_hns_filter2_dc->run_click();
  EXPECT_EQ(zh->conditions().red_custom().node(1).formula, "c_hnskhkn_1_6_6");

  t->b_genrandsx->run_click();
  t->pc_hns->setCurrentWidget(t->ts_hns_filter3);
  boxes.expect_message();  // the warning naming the held key
  t->b_hns_filter3_tofilter->run_click();
  ASSERT_GE(boxes.shown().size(), 2u);
  EXPECT_NE(boxes.shown().back().text.find("c_hnskhkn_1_6_6"), std::string::npos);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(zh->panel()->e_selfzb->text_u8(), "c_hnszhxt_0_6_6");
  EXPECT_TRUE(zh->panel()->cb_selfzb->checked());
  EXPECT_EQ(ctx.layout_order, t->layout.cells);
}

}  // namespace
}  // namespace tesmira
