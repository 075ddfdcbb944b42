/*
 * Drives a six-tab control with synthetic keys, wheel turns and clicks, then reads back which tab
 * is current and which widget holds the focus. The fixture builds a fresh window for each test, so
 * a test may show a tab or move the focus without touching the next. Input goes to the tab bar or
 * to an edit on a sheet, while the checks ask the pages for the index and the window for its focus
 * widget.
 */
#include "platform/qt/tab_pages.h"

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "qt_test_app.h"

namespace tesmira {
namespace {

// Six tabs as the pages have them: 1 and 3 hidden (another kind), 5
// disabled; each sheet holds an edit, the first control Tab reaches.
struct tab_pages_fixture : ::testing::Test, testing::with_qt_app {
  tab_pages_fixture() {
    auto* layout = new QVBoxLayout(&window);
    outside = new QLineEdit(&window);
    layout->addWidget(outside);
    pages = new tab_pages(&window);
    layout->addWidget(pages);
    // The tabs are added before any is hidden or disabled, because those calls address a tab by
    // its index; edits[i] is the edit on tab i.
    for (int i = 0; i < 6; ++i) {
      auto* sheet = new QWidget;
      auto* l = new QVBoxLayout(sheet);
      edits.push_back(new QLineEdit(sheet));
      l->addWidget(edits.back());
      pages->addTab(sheet, QString("tab %1").arg(i));
    }
    pages->setTabVisible(1, false);
    pages->setTabVisible(3, false);
    pages->setTabEnabled(5, false);
    window.resize(500, 300);
    window.show();
    testing::process_events();
  }
  QTabBar* bar() { return pages->tabBar(); }
  void wheel(int turns) {
    // One notch is 120; a notch away from the user is the tab to the left.
    const QPointF at = bar()->tabRect(pages->currentIndex()).center();
    // The sign of turns carries through: wheel(-1) sends a vertical delta of -120, which from tab
    // 0 should land on 2.
    QWheelEvent e(at, bar()->mapToGlobal(at), QPoint(), QPoint(0, turns * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar(), &e);
  }
  // Held by value and parent of the other widgets, so its destruction deletes them; the pointers
  // below own nothing.
  QWidget window;
  QLineEdit* outside;
  tab_pages* pages;
  std::vector<QLineEdit*> edits;
};

TEST_F(tab_pages_fixture, keys_and_the_wheel_move_among_the_visible_enabled_tabs_only) {
  enum class by { key, ctrl_key, wheel };
  struct move_case {
    int from;
    by how;
    // A Qt key code for the two key ways, a signed count of notches for the wheel.
    int key_or_turns;
    Qt::KeyboardModifiers mods;
    int to;
  };
  // Arrows and wheel stop at 0 and 4, while Ctrl+Tab goes round both ways: 4 to 0, and 0 back to 4
  // with Shift. The shifted form is given as Key_Tab and as Key_Backtab.
  const std::vector<move_case> cases = {
      {0, by::key, Qt::Key_Right, Qt::NoModifier, 2},
      {2, by::key, Qt::Key_Right, Qt::NoModifier, 4},
      {4, by::key, Qt::Key_Right, Qt::NoModifier, 4},  // 5 is disabled, nothing after it
      {4, by::key, Qt::Key_Left, Qt::NoModifier, 2},
      {2, by::key, Qt::Key_Left, Qt::NoModifier, 0},
      {0, by::key, Qt::Key_Left, Qt::NoModifier, 0},
      {4, by::key, Qt::Key_Home, Qt::NoModifier, 0},
      {0, by::key, Qt::Key_End, Qt::NoModifier, 4},
      {4, by::ctrl_key, Qt::Key_Tab, Qt::ControlModifier, 0},  // round the end, past the disabled one
      {0, by::ctrl_key, Qt::Key_Tab, Qt::ControlModifier, 2},
      {0, by::ctrl_key, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 4},
      {2, by::ctrl_key, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
      {0, by::wheel, -1, Qt::NoModifier, 2},
      {2, by::wheel, -1, Qt::NoModifier, 4},
      {4, by::wheel, -1, Qt::NoModifier, 4},
      {4, by::wheel, 1, Qt::NoModifier, 2},
      {2, by::wheel, 1, Qt::NoModifier, 0},
  };
  for (const move_case& c : cases) {
    // Sets the start anew, so no case depends on where the one before ended.
    pages->setCurrentIndex(c.from);
    if (c.how == by::key) QTest::keyClick(bar(), static_cast<Qt::Key>(c.key_or_turns), c.mods);
    // Sent to the edit on the starting sheet, not to the bar, as when the user is typing on the
    // page.
    if (c.how == by::ctrl_key) QTest::keyClick(edits[static_cast<std::size_t>(c.from)], static_cast<Qt::Key>(c.key_or_turns), c.mods);
    if (c.how == by::wheel) wheel(c.key_or_turns);
    EXPECT_EQ(pages->currentIndex(), c.to) << "from " << c.from << " by " << static_cast<int>(c.how) << " "
                                           << c.key_or_turns;
  }
}

TEST_F(tab_pages_fixture, a_tab_shown_again_is_reached_by_the_keys_again) {
  // With tab 1 still hidden, Right from 0 would land on 2.
  pages->setTabVisible(1, true);
  pages->setCurrentIndex(0);
  QTest::keyClick(bar(), Qt::Key_Right);
  EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(tab_pages_fixture, a_clicked_tab_takes_the_focus_to_its_first_control_a_key_on_the_bar_keeps_it_there) {
  outside->setFocus();
  QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, bar()->tabRect(2).center());
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(window.focusWidget(), edits[2]);

  bar()->setFocus();
  // Right goes from 2 to 4 and Left back to 2, so the focus has two turns in which to leave the
  // bar.
  QTest::keyClick(bar(), Qt::Key_Right);
  QTest::keyClick(bar(), Qt::Key_Left);
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(window.focusWidget(), bar());
}

TEST_F(tab_pages_fixture, a_tab_turned_by_code_moves_the_focus_only_from_the_control_itself) {
  edits[0]->setFocus();
  pages->setCurrentIndex(4);
  EXPECT_EQ(window.focusWidget(), edits[4]);
  // The user works outside the control: a sheet turned by code leaves the focus there.
  outside->setFocus();
  pages->setCurrentIndex(2);
  EXPECT_EQ(window.focusWidget(), outside);
  // An explicit call moves the focus into the current sheet even from outside, where the turn by
  // code left it.
  pages->focus_current_page();
  EXPECT_EQ(window.focusWidget(), edits[2]);
}

}  // namespace
}  // namespace tesmira
