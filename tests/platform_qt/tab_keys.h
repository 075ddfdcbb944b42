#pragma once
// A user's keys and wheel on a tab bar that hides tabs: from every tab the
// user can see, Left/Right and a notch of the wheel reach the next tab the
// user can see (or stay at the end), Home and End the first and the last;
// a hidden tab is never brought to the front.

#include <string>
#include <vector>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace tesmira::testing {

inline void turn_wheel(QTabBar* bar, int notches) {
  const QPointF at = bar->tabRect(bar->currentIndex()).center();
  QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &e);
}

inline void expect_keys_and_wheel_skip_hidden_tabs(QTabWidget* pages, const std::string& name) {
  QTabBar* bar = pages->tabBar();
  std::vector<int> shown;
  for (int i = 0; i < pages->count(); ++i)
    if (pages->isTabVisible(i) && pages->isTabEnabled(i)) shown.push_back(i);
  ASSERT_LT(shown.size(), static_cast<std::size_t>(pages->count())) << name << ": no tab is hidden";
  ASSERT_FALSE(shown.empty()) << name;
  const int start = pages->currentIndex();
  const int n = static_cast<int>(shown.size());
  for (int k = 0; k < n; ++k) {
    const int next = shown[static_cast<std::size_t>(k + 1 < n ? k + 1 : k)];
    const int previous = shown[static_cast<std::size_t>(k > 0 ? k - 1 : k)];
    const int from = shown[static_cast<std::size_t>(k)];
    struct step {
      const char* what;
      int key;  // 0: the wheel
      int notches;
      int to;
    };
    for (const step& s : {step{"Right", Qt::Key_Right, 0, next}, step{"Left", Qt::Key_Left, 0, previous},
                          step{"Home", Qt::Key_Home, 0, shown.front()}, step{"End", Qt::Key_End, 0, shown.back()},
                          step{"wheel down", 0, -1, next}, step{"wheel up", 0, 1, previous}}) {
      pages->setCurrentIndex(from);
      if (s.key) QTest::keyClick(bar, static_cast<Qt::Key>(s.key));
      else turn_wheel(bar, s.notches);
      EXPECT_EQ(pages->currentIndex(), s.to) << name << ": " << s.what << " from tab " << from << " ("
                                             << pages->tabText(from).toStdString() << ")";
    }
  }
  pages->setCurrentIndex(start);
}

}  // namespace tesmira::testing
