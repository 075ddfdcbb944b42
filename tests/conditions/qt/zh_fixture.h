#pragma once
// A combination page on a context of its own, with scripted boxes and a
// scripted value picker, for the page and panel tests.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira::test {

inline std::vector<int> value_range(int low, int high) {
  std::vector<int> v;
  for (int i = low; i <= high; ++i) v.push_back(i);
  return v;
}

struct zh_fixture : ::testing::Test, testing::with_qt_app {
  // Runs write their restore point into the program folder: one of its own,
  // so no test leaves files in the working folder.
  testing::temp_folder app_folder;
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  dialogs_message_sink sink{boxes};
  std::unique_ptr<Tf_zh> page;
  // Answers of the value dialog, in order (nullopt = cancel), and what it was asked.
  std::deque<std::optional<std::vector<int>>> answers;
  std::vector<value_pick_request> requests;
  std::vector<std::string> statuses;
  std::vector<std::string> banners;
  int banner_hides = 0;

  void make_page(int k = 6, int n = 33, int s = 1, int smax = 16) {
    use_kind(ctx, k, 1, n, s, 1, smax);
    ctx.app_dir = app_folder.dir();
    ctx.messages = &sink;
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    page = std::make_unique<Tf_zh>(ctx, shell, boxes);
    page->panel()->pick_values = [this](const value_pick_request& r) -> std::optional<std::vector<int>> {
      requests.push_back(r);
      if (answers.empty()) {
        ADD_FAILURE() << "unexpected value dialog";
        return std::nullopt;
      }
      auto a = answers.front();
      answers.pop_front();
      return a;
    };
    page->set_status = [this](const std::string& t) { statuses.push_back(t); };
    page->show_banner = [this](const std::string& t) { banners.push_back(t); };
    page->hide_banner = [this] { ++banner_hides; };
  }

  condition_panel& panel() { return *page->panel(); }
  template <class T>
  T* find(const char* name) {
    T* w = page->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A user's click on a control.
  void click(const char* name) {
    auto* w = find<QAbstractButton>(name);
    if (w) w->click();
  }
  // Ticks a condition and chooses its values in the dialog.
  void choose(const char* stem, std::vector<int> values) {
    click(("cb_" + std::string(stem)).c_str());
    answers.push_back(std::move(values));
    click(("b_" + std::string(stem)).c_str());
  }
  ~zh_fixture() override {
    EXPECT_TRUE(boxes.all_answered());
    EXPECT_TRUE(answers.empty());
  }
};

}  // namespace tesmira::test
