// Every page of the program as a user sees it on a real desktop: with no
// window manager the main window stands at the screen's size, with one it
// may be brought down to the least size the program lets it have. No page
// draws a control over another there. Offscreen the window system itself
// maximises a window, and the window of a desktop without one cannot be
// seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/app_windows.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/main_window.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

std::string name_of(const QWidget* w) {
  const QString n = w->objectName();
  return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

// The height a layout may not take from a control: what it was given
// outright, else what its size policy lets the layout shrink it to.
int least_height(const QWidget* c) {
  if (c->minimumHeight() > 0) return c->minimumHeight();
  const QSizePolicy::Policy p = c->sizePolicy().verticalPolicy();
  if (p == QSizePolicy::Ignored) return 0;
  const int h = (p & QSizePolicy::ShrinkFlag) ? c->minimumSizeHint().height() : c->sizeHint().height();
  return std::min(h, c->maximumHeight());
}

// The controls shown side by side in `w` and below it that stand over one
// another, or a line of them squeezed below the height its text needs (its
// text drawn over the next line's), each named by where it lies. Every tab
// of every page is shown in turn (a tab lays out its controls only once
// shown). A tab row's own scroll buttons touch by design.
void find_overlaps(QWidget* w, const std::string& where, std::vector<std::string>& found) {
  // A scroll area's bars are its own; what it scrolls lies in its viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    find_overlaps(area->viewport(), where, found);
    return;
  }
  std::vector<QWidget*> shown;
  for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (c->isVisible() && !c->isWindow()) shown.push_back(c);
  if (qobject_cast<QTabBar*>(w)) return;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        found.push_back(where + ": " + name_of(shown[i]) + " over " + name_of(shown[j]));
  if (w->layout())
    for (QWidget* c : shown)
      if (c->height() < least_height(c))
        found.push_back(where + ": " + name_of(c) + " " + std::to_string(c->height()) + " high of " +
                        std::to_string(least_height(c)));
  for (QWidget* c : shown) {
    const std::string inside = where + "/" + name_of(c);
    auto* tabs = qobject_cast<QTabWidget*>(c);
    if (!tabs) {
      find_overlaps(c, inside, found);
      continue;
    }
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      testing::process_events();
      find_overlaps(c, inside + "[" + tabs->tabText(i).trimmed().toStdString() + "]", found);
    }
    tabs->setCurrentIndex(was);
  }
}

class real_x_pages : public ::testing::TestWithParam<bool> {};

TEST_P(real_x_pages, no_page_draws_a_control_over_another_at_the_size_the_main_window_takes) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  const bool with_manager = GetParam();
  const testing::desktop_for_test desktop(with_manager);
  ASSERT_TRUE(desktop.ready()) << "openbox did not end";
  QTemporaryDir dir;
  const std::string app_dir = dir.path().toStdString() + "/app/";
  std::filesystem::create_directories(app_dir);
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  settings_store settings(dir.path().toStdString() + "/config");
  auto w = std::make_unique<app_windows>(ctx, shell, boxes, settings, app_dir);
  Tf_main& main = *w->f_main;
  main.fetch_page = [](const std::string&) { return std::optional<std::string>(); };
  main.end_application = [] {};
  test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  shell.screen_width = 1280;
  main.show_window();
  // Every page the menu opens, the indicator analysis of 蓝号分析 too.
  for (const char* item : {"n_zh", "n_moredb", "n_tjq", "n_zbpx", "n_tdsh", "n_set", "n_bluefxd", "n_fxd"}) {
    main.findChild<QAction*>(item)->trigger();
    testing::process_events();
  }
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (with_manager) {
    // Un-maximised, then made as small as the program lets it be.
    main.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(testing::run_events_until([&] { return !(main.windowState() & Qt::WindowMaximized); },
                                          testing::hang_bound_ms));
    main.resize(main.minimumSize());
    ASSERT_TRUE(testing::run_events_until([&] { return main.size() == main.minimumSize(); }, testing::hang_bound_ms))
        << main.width() << "x" << main.height() << " for a least size of " << main.minimumWidth() << "x"
        << main.minimumHeight();
  } else {
    EXPECT_EQ(main.geometry(), area);
  }
  std::vector<std::string> overlaps;
  QTabWidget* pages = main.pagecontrol1;
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    pages->setCurrentIndex(i);
    testing::process_events();
    find_overlaps(pages->widget(i), pages->tabText(i).trimmed().toStdString(), overlaps);
  }
  for (const std::string& o : overlaps) ADD_FAILURE() << o << " (the main window at " << main.width() << "x"
                                                     << main.height() << ")";
  EXPECT_TRUE(boxes.all_answered());
  w.reset();
}

INSTANTIATE_TEST_SUITE_P(window_manager, real_x_pages, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "with_openbox_at_the_least_size" : "without_one");
                         });

}  // namespace
}  // namespace tesmira
