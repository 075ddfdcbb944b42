/*
 * Drives two selection dialogs through their real widgets and checks what they hand back: an
 * indicator key or formula from one, the ticked shape positions from the other. A test that shows
 * a dialog queues its clicks with a zero timer before calling show_modal, because that call blocks
 * until a queued click on the OK or cancel button closes the dialog. Results are read from the
 * dialog object after it closes, and a second showing tells which state is reset and which is
 * kept.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "conditions/qt/tf_selfsh_set.h"
#include "conditions/qt/tf_xtqz.h"
#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/draw_store.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct dialog_fixture : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  scripted_dialogs sd;
  void SetUp() override {
    // A failure reported by the scripted dialogs becomes a failure of the running test. No test
    // here queues an expected box.
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  }
};

// Finds an entry by its leading code. The space added to the code keeps a short code from matching
// a longer one that starts the same way, and -1 means that no entry matched.
int entry_of(const Tf_selfsh_set& w, const std::string& code) {
  for (int i = 0; i < w.cb_gszb->count(); ++i)
    if (w.cb_gszb->item_u8(i).rfind(code + " ", 0) == 0) return i;
  return -1;
}

TEST_F(dialog_fixture, selfsh_set_starts_on_z_hw_with_the_range_zero_to_nine) {
  Tf_selfsh_set w(ctx, sd);
  EXPECT_EQ(w.cb_gszb->count(), 123);
  EXPECT_EQ(w.cb_gszb->item_index(), 0);
  EXPECT_TRUE(w.rb_xtzb->checked());
  EXPECT_EQ(w.cb_qzfrom->count(), 1000);
  EXPECT_EQ(w.cb_qzfrom->text_u8(), "0");
  EXPECT_EQ(w.cb_qzto->text_u8(), "9");
  EXPECT_EQ(w.chosen_indicator(), "z_hw");
}

TEST_F(dialog_fixture, choosing_an_entry_shows_its_range_and_ok_returns_its_key) {
  Tf_selfsh_set w(ctx, sd);
  w.setWindowTitle("选择指标");
  QTimer::singleShot(0, &w, [&] {
    w.cb_gszb->setCurrentIndex(entry_of(w, "f_num1"));
    w.cb_gszbChange();
    EXPECT_EQ(w.cb_qzfrom->text_u8(), "1");
    // The 1 to 16 range agrees with the last two arguments the fixture passes to use_kind.
    EXPECT_EQ(w.cb_qzto->text_u8(), "16");
    w.cb_gszb->set_item_index(entry_of(w, "z_hz"));
    w.cb_gszbChange();
    // Loads the indicator's record into ctx so that the expected upper bound comes from the
    // catalogue instead of a fixed number.
    zb_load_info(ctx, "z_hz");
    EXPECT_EQ(w.cb_qzto->text_u8(), std::to_string(ctx.indicator_info->highest));
    w.b_ok->click();
  });
  ASSERT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.chosen_indicator(), "z_hz");
  // The range is back to 0 .. 9 at the next showing; the entry stays.
  QTimer::singleShot(0, &w, [&] {
    EXPECT_EQ(w.cb_qzto->text_u8(), "9");
    w.b_cancel->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(w.chosen_indicator(), "z_hz");
}

TEST_F(dialog_fixture, selfsh_set_returns_the_formula_when_its_button_is_selected) {
  Tf_selfsh_set w(ctx, sd);
  int asked = 0;
  w.formula_input = [&]() -> std::optional<std::string> {
    ++asked;
    return std::string("[-1]z_hw+z_hz");
  };
  QTimer::singleShot(0, &w, [&] {
    w.rb_selfzb->click();
    w.b_fzsr->click();
    w.b_ok->click();
  });
  ASSERT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w.e_selfzb->text_u8(), "[-1]z_hw+z_hz");
  EXPECT_EQ(w.chosen_indicator(), "[-1]z_hw+z_hz");
  // A cancelled formula input keeps the formula.
  w.formula_input = [] { return std::optional<std::string>(); };
  // An empty optional stands for the cancelled input. The click runs its handler at once, so the
  // dialog need not be showing.
  w.b_fzsr->click();
  EXPECT_EQ(w.chosen_indicator(), "[-1]z_hw+z_hz");
}

TEST_F(dialog_fixture, xtqz_ticks_and_returns_the_shape_codes) {
  Tf_xtqz w(ctx, sd);
  w.set_shape_names({"小小", "小大", "大小", "大大"});
  w.shape_key = "c_xt_2_z_dsgs_z_jsgs";
  QTimer::singleShot(0, &w, [&] {
    EXPECT_FALSE(w.b_glzs->isEnabled());  // no analysis window to show yet
    w.b_all->click();
    EXPECT_EQ(w.ticked_values(), (std::vector<int>{0, 1, 2, 3}));
    w.b_reverse->click();
    EXPECT_TRUE(w.ticked_values().empty());
    w.cb_xtqz->item(1)->setCheckState(Qt::Checked);
    w.cb_xtqz->item(3)->setCheckState(Qt::Checked);
    // Reverse flips each of the four items, so ticks on 1 and 3 become ticks on 0 and 2.
    w.b_reverse->click();
    EXPECT_EQ(w.ticked_values(), (std::vector<int>{0, 2}));
    w.b_allnot->click();
    EXPECT_TRUE(w.ticked_values().empty());
    w.cb_xtqz->item(2)->setCheckState(Qt::Checked);
    w.cb_xtqz_rc->click();
    w.b_ok->click();
  });
  ASSERT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.ticked_values(), (std::vector<int>{2}));
  EXPECT_TRUE(w.cb_xtqz_rc->checked());
  // Every showing starts unticked, the items kept.
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.ticked_values().empty());
    EXPECT_FALSE(w.cb_xtqz_rc->checked());
    EXPECT_EQ(w.cb_xtqz->count(), 4);
    w.b_cancel->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
}

TEST_F(dialog_fixture, xtqz_filter_helper_hands_the_series_to_the_analysis_window) {
  test::fill_history(ctx, test::random_rows(ctx, 50));
  Tf_xtqz w(ctx, sd);
  w.shape_key = "z_jsgs";
  // Stays empty unless the button reaches the callback, which separates a missing call from wrong
  // contents.
  std::optional<analysis_handover> handed;
  w.open_analysis.show_modal = [&](const analysis_handover& r) { handed = r; };
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.b_glzs->isEnabled());
    w.b_glzs->click();
    w.b_cancel->click();
  });
  w.show_modal();
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->caption, "指标组合形态:z_jsgs（过滤助手）");
  EXPECT_LE(handed->range_low, handed->range_high);
  EXPECT_EQ(ctx.draw_store.recno(), 14);
}

}  // namespace
}  // namespace tesmira
