// Every kind of input a user gives waits its turn behind the input given
// before it: the mouse's release behind its press, the pointer's leave
// behind the click, the wheel and the window manager's close behind the
// keys that open a dialog. Each case gives its input in one read: the test
// gives it on a connection of its own while the program's thread reads
// nothing (each input at the server before the next), so the program reads
// it all at once afterwards, as it reads a burst given while it was busy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "dialog_page.h"
#include "platform/qt/input_trace.h"

namespace tesmira {
namespace {

using testing::hang_bound_ms;
using testing::run_events_until;
using testing::session;

constexpr std::uint32_t key_return = 0xff0d, key_space = 0x20;

// The page with a number box (5 to begin with) in its dialog.
struct page_window : testing::dialog_page {
  explicit page_window(testing::screen_reader& screen) : dialog_page(screen, box::number) {}
  QWidget* number = field;
};

// A dialog shown once and left by Escape: where its number box stood, to
// be given input at once when it opens again (the window manager puts it
// in the same place).
QPoint number_box_place(page_window& page, testing::screen_reader& user) {
  QPoint at;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!page.dialog_active()) return;
    look.stop();
    at = page.number->mapToGlobal(page.number->rect().center());
    page.dialog.reject();
  });
  look.start(10);
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [&] { page.dialog.reject(); });
  give_up.start(30000);
  user.key(key_space);
  run_events_until([&] { return page.rejected > 0; }, hang_bound_ms);
  run_events_until([&] { return QGuiApplication::focusWindow() == page.window.windowHandle(); }, hang_bound_ms);
  // The window manager takes the dialog's frame down in its own time: the
  // pointer put there meanwhile stood on the frame, and the wheel went to
  // the window manager.
  run_events_until([&] { return QGuiApplication::topLevelAt(at) == page.window.windowHandle(); }, hang_bound_ms);
  return at;
}

// The wheel turned over the dialog that the key before it opens: it went as
// it came, to the window under the pointer then (the page the dialog had
// not yet covered, blocked by it), and the number stayed 5.
TEST(real_x_input_kinds, the_wheel_turned_behind_the_key_that_opens_a_dialog_turns_in_the_dialog) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  page_window page(user);
  ASSERT_TRUE(page.stands);
  const QPoint at = number_box_place(page, user);
  ASSERT_FALSE(at.isNull());
  page.open->setFocus();
  user.move_pointer(at.x(), at.y());
  user.key(key_space);
  user.wheel(true);
  user.wheel(true);
  user.key(key_return);
  ASSERT_TRUE(run_events_until([&] { return !page.taken.empty(); }, hang_bound_ms));
  EXPECT_EQ(page.taken.back(), "7");
}

// Alt+F4 typed behind the key that opens a dialog: the window manager asks
// the window it had active then (the page) to close; once the key has been
// carried out the dialog stands in front of the page, and is the one the
// user closes. As it came, the close reached the page blocked by the dialog
// and was ignored: the dialog stood.
TEST(real_x_input_kinds, the_window_manager_s_close_behind_a_key_that_opens_a_dialog_closes_the_dialog) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  page_window page(user);
  ASSERT_TRUE(page.stands);
  const auto page_id = static_cast<std::uint32_t>(page.window.winId());
  user.key(key_space);
  user.ask_to_close(page_id, user.server_time());
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [&] { page.dialog.done(2); });
  give_up.start(30000);
  ASSERT_TRUE(run_events_until([&] { return page.rejected > 0 || !page.taken.empty(); }, hang_bound_ms));
  EXPECT_EQ(page.rejected, 1);
  EXPECT_TRUE(page.taken.empty());
  EXPECT_TRUE(page.window.isVisible()) << "the page was closed, not the dialog in front of it";
  EXPECT_NE(page.dialog.result(), 2) << "the dialog stood until the test's bound";
}

// A menu's item clicked, and the pointer moved off the menu at once: the
// release chooses the item. The press ran, the release waited for the
// event loop, and the pointer's leave, which went as it came, overtook it:
// the menu had no active item when the release came, and closed.
TEST(real_x_input_kinds, a_menu_item_clicked_as_the_pointer_leaves_the_menu_is_chosen) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  page_window page(user);
  ASSERT_TRUE(page.stands);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    QMenu menu(&page.window);
    QAction* first = menu.addAction("甲");
    QAction* second = menu.addAction("乙");
    int chosen_first = 0, chosen_second = 0;
    QObject::connect(first, &QAction::triggered, [&] { ++chosen_first; });
    QObject::connect(second, &QAction::triggered, [&] { ++chosen_second; });
    menu.popup(page.window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(run_events_until([&] { return menu.isVisible() && menu.windowHandle()->isExposed(); }, hang_bound_ms));
    const QPoint item = menu.mapToGlobal(menu.actionGeometry(second).center());
    const QPoint away = page.window.mapToGlobal(QPoint(page.window.width() - 10, page.window.height() - 10));
    // The pointer on the item, seen there by the menu, before the click.
    user.move_pointer(item.x(), item.y());
    ASSERT_TRUE(run_events_until([&] { return menu.activeAction() == second; }, hang_bound_ms));
    user.press(true);
    user.press(false);
    user.move_pointer(away.x(), away.y());
    ASSERT_TRUE(run_events_until([&] { return !menu.isVisible(); }, 20000));
    EXPECT_EQ(chosen_second, 1);
    EXPECT_EQ(chosen_first, 0);
  }
}

// Counts the line's paints.
struct paints : QObject {
  explicit paints(QWidget& w) : w_(w) { w.installEventFilter(this); }
  ~paints() override { w_.removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &w_ && e->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
  QWidget& w_;
};

// Keys read at once for a window that can take them go together: the line
// is drawn once for them, not once a key (a long burst reached the screen
// nearly three times later than the toolkit alone would have drawn it).
// Each key's fate is told: carried out, at once or after waiting, in the
// page's line.
TEST(real_x_input_kinds, keys_read_at_once_for_a_window_that_takes_them_go_together) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::screen_reader user(session->display());
  page_window page(user);
  ASSERT_TRUE(page.stands);
  page.line->setFocus();
  ASSERT_TRUE(run_events_until([&] { return page.line->hasFocus(); }, hang_bound_ms));
  std::vector<input_fate> fates;
  set_input_trace([&](const input_fate& f) {
    if (f.input.rfind("key", 0) == 0) fates.push_back(f);
  });
  paints drawn(*page.line);
  const long read_before = keys_read();
  const std::string text = "20260922026093202609420260952026096";
  for (const char c : text) user.key(static_cast<std::uint32_t>(c));
  ASSERT_TRUE(run_events_until([&] { return page.line->text().size() == static_cast<int>(text.size()); }, hang_bound_ms));
  testing::process_events();
  set_input_trace({});
  EXPECT_EQ(page.line->text().toStdString(), text);
  EXPECT_EQ(keys_read() - read_before, static_cast<long>(2 * text.size())) << "keys sent were never read";
  EXPECT_LT(drawn.count, 6) << "the line was drawn once a key";
  ASSERT_EQ(fates.size(), 2 * text.size());
  for (const input_fate& f : fates) {
    EXPECT_TRUE(f.carried_out) << f.input << ": " << f.why;
    EXPECT_EQ(f.window, "page") << f.input;
    EXPECT_EQ(f.control, "line") << f.input;
    EXPECT_NE(f.server_time, 0u) << f.input;
  }
}

}  // namespace
}  // namespace tesmira
