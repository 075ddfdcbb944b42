// The self-set and tail dialogs inside the program: created as themselves,
// given to the condition panel, their 过滤助手 opening the analysis window, and
// the self-set numbers following the kind.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include "app/app_windows.h"
#include "conditions/qt/tf_selfcond.h"
#include "conditions/qt/tf_wsset.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform_qt/qt_test_app.h"
#include "program_fixture.h"
#include "shell/qt/main_window.h"

namespace tesmira {
namespace {

struct list_windows_test : test::program_fixture {
  void SetUp() override {
    build_windows();
    load_ssq_history();
  }
  void TearDown() override { close_windows(); }
};

TEST_F(list_windows_test, the_dialogs_are_themselves_and_the_panel_uses_them) {
  auto& selfcond = w->window<Tf_selfcond>("f_selfcond");
  auto& wsset = w->window<Tf_wsset>("f_wsset");
  condition_panel& panel = *w->f_zh->panel();
  EXPECT_EQ(panel.f_selfcond, &selfcond);
  EXPECT_EQ(panel.f_wsset, &wsset);
  EXPECT_TRUE(static_cast<bool>(panel.formula_input));
  EXPECT_TRUE(static_cast<bool>(selfcond.pick_values));
  EXPECT_EQ(selfcond.windowTitle(), "自设条件");
  EXPECT_EQ(wsset.windowTitle(), "尾数设置");
}

TEST_F(list_windows_test, the_tail_filter_helper_shows_the_analysis_window_over_the_dialog) {
  auto& wsset = w->window<Tf_wsset>("f_wsset");
  auto& analysis = w->window<Tf_zbpxz>("f_zbpxz");
  ASSERT_TRUE(wsset.open_analysis.can_show(analysis_show::modal));
  ctx.draw_store.go_to(40);
  const std::int32_t issue = ctx.draw_store.field(0);
  wsset.b_reset->run_click();
  wsset.set_checked_members({3, 5});
  // A count of digits is no indicator: the program clears both analysed names.
  shell.analysed_formula = "z_hz";
  std::string caption;
  std::int32_t low = -1, high = -1;
  QTimer::singleShot(0, [&] {
    caption = analysis.caption();
    low = analysis.range_low;
    high = analysis.range_high;
    EXPECT_TRUE(analysis.is_modal_running());
    analysis.close_window();
  });
  wsset.b_filterzs->run_click();
  EXPECT_EQ(caption, "尾号组：3,5, 的出现个数走势图（过滤助手）(相同尾数仅计算一次)");
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 6);
  EXPECT_EQ(ctx.draw_store.field(0), issue);
  EXPECT_EQ(shell.analysed_formula, "");
}

TEST_F(list_windows_test, the_self_set_numbers_follow_the_kind) {
  auto& selfcond = w->window<Tf_selfcond>("f_selfcond");
  EXPECT_EQ(selfcond.clb_selfcond->count(), ctx.kind.main_max);
  kind_values seven = ctx.kind;
  seven.main_count = 7;
  seven.main_max = 35;
  ctx.kind = seven;
  // 增加 builds the list for the kind now current before it shows the dialog.
  w->f_zh->panel()->show_dialog = [&](form& f) {
    EXPECT_EQ(&f, &selfcond);
    EXPECT_EQ(selfcond.clb_selfcond->count(), 35);
    return modal_result::cancel;
  };
  w->f_zh->panel()->b_addanyzhClick();
}

}  // namespace
}  // namespace tesmira
