#include "platform/qt/controls.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/conversion.h"
#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

using testing::qt_app;

struct controls_fixture : ::testing::Test, testing::with_qt_app {
  controls_fixture() {
    qt_app();
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  ~controls_fixture() override { EXPECT_TRUE(boxes.all_answered()) << boxes.pending() << " boxes not shown"; }
  scripted_dialogs boxes;
  form window{boxes};
};

TEST_F(controls_fixture, check_box_set_in_code_runs_its_click_handler_on_a_change_only) {
  auto* cb = new check_box("奇偶", &window);
  int clicks = 0;
  cb->on_click = [&] { ++clicks; };
  cb->set_checked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(cb->checked());
  cb->set_checked(true);
  EXPECT_EQ(clicks, 1);
  // Also when disabled: a dialog's reset unticks disabled boxes and runs their handlers.
  cb->setEnabled(false);
  cb->set_checked(false);
  EXPECT_EQ(clicks, 2);
  cb->setEnabled(true);
  cb->click();  // the user
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(cb->checked());
}

TEST_F(controls_fixture, radio_button_checked_in_code_runs_its_click_handler_the_others_run_none) {
  auto* a = new radio_button("奇数", &window);
  auto* b = new radio_button("偶数", &window);
  int a_clicks = 0, b_clicks = 0;
  a->on_click = [&] { ++a_clicks; };
  b->on_click = [&] { ++b_clicks; };
  a->set_checked(true);
  EXPECT_EQ(a_clicks, 1);
  b->set_checked(true);
  EXPECT_EQ(b_clicks, 1);
  EXPECT_FALSE(a->checked());
  EXPECT_EQ(a_clicks, 1);
  b->set_checked(true);  // already checked: nothing
  EXPECT_EQ(b_clicks, 1);
  b->click();  // the user clicks the checked button: no change, no handler
  EXPECT_EQ(b_clicks, 1);
  a->click();
  EXPECT_EQ(a_clicks, 2);
  // An exclusive button can be unchecked in code, without a click.
  a->set_checked(false);
  EXPECT_FALSE(a->checked());
  EXPECT_FALSE(b->checked());
  EXPECT_EQ(a_clicks + b_clicks, 3);
}

TEST_F(controls_fixture, combo_box_index_or_text_set_in_code_runs_no_change_handler) {
  auto* cb = new combo_box(&window);
  for (const char* t : {"1", "2", "3"}) cb->add_item_u8(t);
  int changes = 0;
  cb->on_change = [&] { ++changes; };
  cb->set_item_index(2);
  cb->set_text_u8("60");
  cb->set_item_index(0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(cb->text_u8(), "1");
  // The user's choice runs it.
  emit cb->activated(1);
  EXPECT_EQ(changes, 1);
}

TEST_F(controls_fixture, list_only_combo_box_selects_by_text) {
  auto* cb = new combo_box(&window, false);
  for (const char* t : {"原始数据", "变换1"}) cb->add_item_u8(t);
  cb->set_text_u8("变换1");
  EXPECT_EQ(cb->item_index(), 1);
  cb->set_text_u8("无此项");
  EXPECT_EQ(cb->item_index(), -1);
}

TEST_F(controls_fixture, edit_text_set_in_code_runs_its_change_handler) {
  auto* e = new edit(&window);
  std::string seen;
  e->on_change = [&] { seen = e->text_u8(); };
  e->set_text_u8("红号");
  EXPECT_EQ(seen, "红号");
  e->setText("typed");  // as the user's typing arrives
  EXPECT_EQ(seen, "typed");
}

TEST_F(controls_fixture, scroll_bar_position_set_in_code_runs_its_change_handler) {
  auto* sb = new scroll_bar(Qt::Horizontal, &window);
  sb->set_range(0, 100);
  int changes = 0, last = -1;
  sb->on_change = [&] {
    ++changes;
    last = sb->position();
  };
  sb->set_position(40);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(last, 40);
  sb->set_position(40);
  EXPECT_EQ(changes, 1);
  sb->set_range(0, 10);  // the position is moved into the new range
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(last, 10);
  sb->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the user
  EXPECT_EQ(changes, 3);
}

TEST_F(controls_fixture, handler_run_by_code_passes_its_exception_to_the_code) {
  auto* e = new edit(&window);
  e->on_change = [&] { to_int(e->text_u8()); };
  EXPECT_THROW(e->set_text_u8("abc"), conversion_error);
  auto* cb = new check_box("x", &window);
  cb->on_click = [] { throw std::runtime_error("no"); };
  EXPECT_THROW(cb->set_checked(true), std::runtime_error);
}

TEST_F(controls_fixture, exception_in_a_user_started_handler_is_shown_in_an_error_box_and_the_program_goes_on) {
  auto* b = new button("添加", &window);
  auto* e = new edit(&window);
  b->on_click = [&] { to_int(e->text_u8()); };
  e->set_text_u8("abc");
  boxes.expect_error("'abc' 不是有效的整数值");
  b->click();
  // The next event runs normally.
  e->set_text_u8("12");
  int value = 0;
  b->on_click = [&] { value = to_int(e->text_u8()); };
  b->click();
  EXPECT_EQ(value, 12);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, dialog_kind::error);
}

TEST_F(controls_fixture, button_click_by_code_runs_also_when_disabled) {
  auto* b = new button("开始剖析", &window);
  int clicks = 0;
  b->on_click = [&] { ++clicks; };
  b->setEnabled(false);
  b->run_click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tesmira
