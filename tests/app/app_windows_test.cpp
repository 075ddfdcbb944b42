#include "app/app_windows.h"

#include <gtest/gtest.h>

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
  std::vector<std::string> table_order;
  for (const window_design& d : window_table()) table_order.push_back(d.name);
  EXPECT_EQ(w->creation_order(), table_order);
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
