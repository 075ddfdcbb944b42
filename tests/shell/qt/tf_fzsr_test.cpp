/*
 * Tests the dialog in which a user builds a formula from item codes: lists on tabs offer the
 * codes, a double click adds one to the edit `e_fzsr`, and 确定 accepts or refuses the text. The
 * layout tests show the window without blocking, while the tests of 确定 and 取消 queue their steps on
 * a timer and then run the dialog modally. Messages sent through the context and those of the
 * dialog itself end in the same scripted dialogs, so a refusal has to be announced before it
 * happens.
 */
#include "shell/qt/tf_fzsr.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <set>

#include <QApplication>
#include <QTabBar>
#include <QTimer>

#include "core/app_context.h"
#include "platform/gbk.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "shell/fzsr_items.h"

namespace tesmira {
namespace {

struct fzsr_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  dialogs_message_sink sink{sd};
  Tf_fzsr w{ctx, sd};

  fzsr_fixture() {
    ctx.app_dir = dir.dir();
    ctx.messages = &sink;
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  ~fzsr_fixture() override { EXPECT_TRUE(sd.all_answered()); }

  // Looks a list up by its Qt object name, the name the catalogue gives in `list_name`; the result
  // is null when there is no such list.
  QListWidget* list(const char* name) { return w.findChild<QListWidget*>(name); }
  // A double click on the item with that code.
  void double_click(const char* list_name, const std::string& code) {
    QListWidget* l = list(list_name);
    ASSERT_NE(l, nullptr);
    for (int i = 0; i < l->count(); ++i)
      if (fzsr_item_code(l->item(i)->text().toStdString()) == code) {
        // The row is made current first because the handler works on the current item; without one
        // it only asks for a selection. The handler is called directly, so the list's tab need not
        // be in front.
        l->setCurrentRow(i);
        w.list_dblclick(l);
        return;
      }
    FAIL() << code << " not in " << list_name;
  }
  // Shows the dialog with the text typed, presses 确定, then 取消 when it stayed open.
  modal_result press_ok_with(const std::string& text) {
    QTimer::singleShot(0, &w, [this, text] {
      w.e_fzsr->set_text_u8(text);
      w.b_ok->click();
      // Runs after the click on 确定 has been handled. A refused text leaves the dialog open, and 取消
      // then ends `show_modal`, so the result `cancel` tells the caller that 确定 did not close it.
      QTimer::singleShot(0, &w, [this] {
        if (w.is_shown()) w.b_cancel->click();
      });
    });
    return w.show_modal();
  }
  void write_saved(const std::string& text) {
    std::filesystem::create_directory(dir.file("save"));
    // The saved indicators are stored in GBK, so the UTF-8 literals of the tests are converted
    // before writing.
    testing::write_bytes(dir.file("save/selfzb.txt"), utf8_to_gbk(text));
  }
};

TEST_F(fzsr_fixture, lists_carry_the_catalogue_items) {
  const auto tabs = fzsr_tabs();
  ASSERT_EQ(w.PageControl1->count(), 11);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    QListWidget* l = list(tabs[i].list_name.c_str());
    ASSERT_NE(l, nullptr) << tabs[i].list_name;
    EXPECT_EQ(static_cast<std::size_t>(l->count()), tabs[i].items.size());
    EXPECT_EQ(w.PageControl1->tabText(static_cast<int>(i)).toStdString(), tabs[i].caption);
  }
}

// Every tab in sight: the eleven tabs stand in rows inside the dialog's
// width, none scrolled away, and a click on one brings its list.
TEST_F(fzsr_fixture, the_tabs_stand_in_rows_all_in_sight) {
  w.show();
  // Lets Qt carry out the layout, so that the positions and sizes read below are the real ones.
  QApplication::processEvents();
  ASSERT_EQ(w.tab_buttons.size(), 11u);
  EXPECT_FALSE(w.PageControl1->tabBar()->isVisible());
  std::set<int> rows;
  for (std::size_t i = 0; i < w.tab_buttons.size(); ++i) {
    QAbstractButton* b = w.tab_buttons[i];
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->text(), w.PageControl1->tabText(static_cast<int>(i)));
    // The button's corner is mapped into the dialog's coordinates, as its own position is relative
    // to its parent. The distinct y values collected from these rectangles count the rows.
    const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
    EXPECT_TRUE(w.rect().contains(r)) << b->text().toStdString();
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << "caption fits";
    rows.insert(r.y());
  }
  EXPECT_GE(rows.size(), 2u);
  // The buttons and the hidden tab bar must follow each other both ways: a click changes the page,
  // and changing the page in code moves the checked button.
  w.tab_buttons[9]->click();
  EXPECT_EQ(w.PageControl1->currentIndex(), 9);
  w.PageControl1->setCurrentIndex(2);
  EXPECT_TRUE(w.tab_buttons[2]->isChecked());
  EXPECT_FALSE(w.tab_buttons[9]->isChecked());
  w.hide();
}

// The explanations stand in one column under 中文解释, whatever the codes' widths.
TEST_F(fzsr_fixture, the_explanations_stand_in_a_column_under_their_heading) {
  EXPECT_EQ(fzsr_item_explanation("z_num1 红号一"), "红号一");
  EXPECT_EQ(fzsr_item_explanation("z_hz+1        我的和值"), "我的和值");
  EXPECT_EQ(fzsr_item_explanation(""), "");
  EXPECT_EQ(fzsr_item_explanation("z_hz"), "");
  const QFontMetrics fm(w.font());
  // The column must clear the widest code in all the tabs, measured in the dialog's font, plus the
  // gap.
  for (const fzsr_tab& tab : fzsr_tabs())
    for (const std::string& item : tab.items)
      EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(fzsr_item_code(item))) + catalogue_column_gap,
                w.explanation_column)
          << item;
  w.show();
  QApplication::processEvents();
  QListWidget* l = list("lb_cg");
  // The list's parent is its tab page, which has to be in front before the list's place in the
  // window can be measured.
  w.PageControl1->setCurrentWidget(l->parentWidget());
  QApplication::processEvents();
  const int column = l->viewport()->mapTo(&w, QPoint(0, 0)).x() + catalogue_text_margin + w.explanation_column;
  EXPECT_NEAR(w.Label4->mapTo(&w, QPoint(0, 0)).x(), column, 3);
  w.hide();
}

TEST_F(fzsr_fixture, double_clicks_append_codes_without_separator) {
  double_click("lb_hzxl", "z_hz");
  double_click("ListBox7", "+");
  double_click("lb_hzxl", "z_hw");
  EXPECT_EQ(w.e_fzsr->text_u8(), "z_hz+z_hw");
  // Position 9 is the end of the text, 4 + 1 + 4 characters. With the cursor there and nothing
  // selected, the next code is appended and overwrites nothing.
  EXPECT_EQ(w.e_fzsr->cursorPosition(), 9);
  EXPECT_FALSE(w.e_fzsr->hasSelectedText());
  // The empty item inserts nothing.
  QListWidget* l = list("lb_cg");
  l->setCurrentRow(l->count() - 1);
  w.list_dblclick(l);
  EXPECT_EQ(w.e_fzsr->text_u8(), "z_hz+z_hw");
}

TEST_F(fzsr_fixture, double_click_without_selection_asks_for_one) {
  sd.expect_message("请在列表框中双击你要输入的内容");
  w.list_dblclick(list("lb_cg"));
  EXPECT_EQ(w.e_fzsr->text_u8(), "");
}

TEST_F(fzsr_fixture, ok_is_refused_with_the_form_check_message) {
  struct refused {
    const char* text;
    const char* message;
  };
  // A blank between codes is refused as a blank, but a text of three blanks is reported as empty.
  for (const refused& r : {refused{"z_hz z_hw", "不能有空格"}, refused{"(z_hz", "\"(\"与\")\"不匹配"},
                           refused{"[z_hz", "\"[\"与\"]\"不匹配"}, refused{"   ", "自定义公式不能为空"}}) {
    SCOPED_TRACE(r.text);
    sd.expect_message(r.message);
    EXPECT_EQ(press_ok_with(r.text), modal_result::cancel);
    EXPECT_EQ(w.e_fzsr->text_u8(), r.text);  // the edit is not trimmed
  }
}

TEST_F(fzsr_fixture, input_formula_returns_the_trimmed_text_on_ok) {
  w.e_fzsr->set_text_u8("left over");
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.e_fzsr->text_u8(), "");  // the caller's emptying
    // The outer blanks are no reason for a refusal, unlike the inner one in the test above; they
    // are cut from the result only.
    w.e_fzsr->set_text_u8("  z_hz%10 ");
    w.b_ok->click();
  });
  EXPECT_EQ(w.input_formula(), std::optional<std::string>("z_hz%10"));
  QTimer::singleShot(0, &w, [this] { w.b_cancel->click(); });
  EXPECT_EQ(w.input_formula(), std::nullopt);
}

TEST_F(fzsr_fixture, showing_reads_the_saved_indicators_and_opens_the_operators) {
  write_saved("z_hz+1        我的和值\r\nz_ac        AC\r\n");
  w.PageControl1->setCurrentIndex(0);
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.lb_save->count(), 2);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_operators);
    w.lb_save->setCurrentRow(0);
    w.list_dblclick(w.lb_save);
    // Only the code, the part before the blanks, goes into the edit; the explanation after it
    // stays behind.
    EXPECT_EQ(w.e_fzsr->text_u8(), "z_hz+1");
    w.b_ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
}

TEST_F(fzsr_fixture, without_the_file_the_list_and_the_tab_stay) {
  write_saved("z_hz+1        我的和值\r\n");
  // The first showing fills the list with one entry, so that there is something to keep once the
  // file is gone.
  QTimer::singleShot(0, &w, [this] { w.b_cancel->click(); });
  w.show_modal();
  std::filesystem::remove(dir.file("save/selfzb.txt"));
  // Set after the first showing, which read the file and so brought the operators to the front.
  w.PageControl1->setCurrentIndex(2);
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.PageControl1->currentIndex(), 2);
    EXPECT_EQ(w.lb_save->count(), 1);
    w.b_cancel->click();
  });
  w.show_modal();
}

}  // namespace
}  // namespace tesmira
