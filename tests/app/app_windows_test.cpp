#include "app/app_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include <QTemporaryDir>

#include "app/placeholder_pages.h"
#include "conditions/qt/result_list_view.h"
#include "shell/qt/banner_windows.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "analysis/qt/chart_dialogs.h"
#include "core/shell_state.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform_qt/qt_test_app.h"
#include "program_fixture.h"
#include "shell/qt/main_window.h"
#include "shell/qt/http_fixture.h"

namespace tesmira {
namespace {

struct app_windows_fixture : test::program_fixture {
  void SetUp() override { build_windows(false); }
};

TEST_F(app_windows_fixture, the_lookup_gives_a_window_as_its_own_class) {
  Tf_zh& z = w->window<Tf_zh>("f_zh");
  EXPECT_EQ(&z, w->f_zh);
  EXPECT_EQ(&w->window<Tf_main>("f_main"), w->f_main);
}

TEST_F(app_windows_fixture, a_wrong_class_or_name_fails_loudly_naming_the_window) {
  try {
    w->window<Tf_main>("f_zh");
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("f_zh"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Tf_zh"), std::string::npos) << e.what();
  }
  EXPECT_THROW(w->window<Tf_zh>("f_nothing"), std::logic_error);
  // A placeholder is not the window it stands for.
  EXPECT_THROW(w->window<Tf_zh>("f_resultjq"), std::logic_error);
  EXPECT_NO_THROW(w->window<placeholder_window>("f_resultjq"));
}

TEST_F(app_windows_fixture, the_built_chart_dialogs_are_created_as_themselves) {
  EXPECT_EQ(w->window<Tf_largerset>("f_largerset").objectName(), "f_largerset");
  EXPECT_EQ(w->window<Tf_zsdset>("f_zsdset").objectName(), "f_zsdset");
}

TEST_F(app_windows_fixture, the_table_names_every_window_once_in_creation_order) {
  std::set<std::string> names;
  for (const window_design& d : window_table()) EXPECT_TRUE(names.insert(d.name).second) << d.name;
  EXPECT_EQ(names.size(), 45u);
  // At start every window but those made at their first use, in table order.
  std::vector<std::string> at_start, first_use;
  for (const window_design& d : window_table()) (d.at_first_use ? first_use : at_start).push_back(d.name);
  EXPECT_EQ(first_use, (std::vector<std::string>{"f_tjq", "f_tdsh", "f_moredb"}));
  EXPECT_EQ(w->creation_order(), at_start);
  for (const std::string& name : first_use) EXPECT_EQ(w->made(name), nullptr) << name;
  // A lookup makes one once; it joins the order then.
  form* tdsh = w->find("f_tdsh");
  ASSERT_NE(tdsh, nullptr);
  EXPECT_EQ(w->find("f_tdsh"), tdsh);
  EXPECT_EQ(w->made("f_tdsh"), tdsh);
  at_start.push_back("f_tdsh");
  EXPECT_EQ(w->creation_order(), at_start);
}

// Opened from the menu, a page made at its first use is made, wired and put
// into its sheet as the pages made at start are; opened again it is the same.
TEST_F(app_windows_fixture, a_page_made_at_its_first_use_opens_in_its_sheet) {
  w->f_main->show_window();
  testing::process_events();
  ASSERT_EQ(w->made("f_moredb"), nullptr);
  w->f_main->n_moredbClick();
  testing::process_events();
  form* moredb = w->made("f_moredb");
  ASSERT_NE(moredb, nullptr);
  EXPECT_TRUE(moredb->is_embedded());
  EXPECT_EQ(moredb->parentWidget(), w->f_main->ts_moredb);
  EXPECT_TRUE(moredb->isVisible());
  EXPECT_EQ(w->f_main->status_text(), "更多图表");
  w->f_main->n_fxdClick();
  w->f_main->n_moredbClick();
  EXPECT_EQ(w->find("f_moredb"), moredb);
  const std::vector<std::string> order = w->creation_order();
  EXPECT_EQ(std::count(order.begin(), order.end(), "f_moredb"), 1);
}

TEST_F(app_windows_fixture, the_result_list_banner_hides_on_an_empty_text) {
  result_list_view* results = w->f_zh->result_list();
  ASSERT_TRUE(results->show_wait_banner);
  results->show_wait_banner("正在对奖中，请稍候...");
  EXPECT_TRUE(w->f_showpic->is_shown());
  results->show_wait_banner({});
  EXPECT_FALSE(w->f_showpic->is_shown());
  // The banner itself: nothing to say, nothing shown.
  w->f_showpic->show_text("x");
  w->f_showpic->show_text("");
  EXPECT_FALSE(w->f_showpic->is_shown());
}

}  // namespace
}  // namespace tesmira
