// Chinese typed through an input method (pinyin), as users type kind names,
// matrix names and file names: typed ahead of the dialog it is for, or
// right before a click, it lands as typed slowly. Run where the run has an
// input method (its own discovery in CTest starts one); each input is
// given in one read, as in the other input tests (input_kinds_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "dialog_page.h"

namespace tesmira {
namespace {

using testing::hang_bound_ms;
using testing::run_events_until;
using testing::session;

constexpr std::uint32_t key_return = 0xff0d, key_space = 0x20;

// The page with a name box in its dialog.
struct name_page : testing::dialog_page {
  explicit name_page(testing::screen_reader& screen) : dialog_page(screen, box::name) {}
};

void type(testing::screen_reader& user, const std::string& letters) {
  for (const char c : letters) user.key(c == ' ' ? key_space : static_cast<std::uint32_t>(c));
}

// The engine starts in the daemon's own time at the first box it meets:
// keys given before it stands come to nothing. A box of the test's own
// is typed into, as slowly as it likes, until the engine answers.
bool engine_answers(testing::screen_reader& user) {
  static bool answered = false;
  if (answered) return true;
  QLineEdit box;
  box.move(100, 100);
  box.show();
  box.activateWindow();
  box.setFocus();
  if (!testing::stands_ready(box, user)) return false;
  for (int tried = 0; tried < 20 && !answered; ++tried) {
    box.clear();
    type(user, "shuang ");
    answered = run_events_until([&] { return box.text() == QString::fromUtf8("双"); }, 3000);
  }
  return answered;
}

struct real_x_input_method : ::testing::Test {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
    if (!testing::input_method) GTEST_SKIP() << "this run has no input method";
    if (!testing::input_method->ok()) GTEST_SKIP() << testing::input_method->why();
    watch_user_input();
    testing::screen_reader user(session->display());
    ASSERT_TRUE(engine_answers(user)) << "the pinyin engine never committed a word";
  }
};

// The pinyin typed at once after the key that opens the dialog was handed
// to its box by the queue as it was typed, never to the input method: the
// letters stood in the box as letters.
TEST_F(real_x_input_method, pinyin_typed_ahead_of_a_dialog_goes_through_the_input_method_of_its_box) {
  testing::screen_reader user(session->display());
  name_page page(user);
  ASSERT_TRUE(page.stands);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    page.open->setFocus();
    ASSERT_TRUE(run_events_until([&] { return page.open->hasFocus() && !QApplication::activeModalWidget(); }, hang_bound_ms));
    const std::size_t before = page.taken.size();
    const int answered = page.answered;
    user.key(key_space);
    type(user, "shuangseqiu ");
    user.key(key_return);
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [&] { page.dialog.reject(); });
    give_up.start(30000);
    ASSERT_TRUE(run_events_until([&] { return page.answered > answered; }, hang_bound_ms));
    ASSERT_GT(page.taken.size(), before) << "the dialog was not answered";
    EXPECT_EQ(page.taken.back(), "双色球");
  }
}

// A name typed through the input method and a click on 确定 at once: the
// input method's text came back after the click, and the dialog took the
// box as it stood before it.
TEST_F(real_x_input_method, a_click_right_behind_text_typed_through_the_input_method_comes_after_its_text) {
  testing::screen_reader user(session->display());
  name_page page(user);
  ASSERT_TRUE(page.stands);
  QPoint ok_at;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (!page.dialog_active()) return;
    typist.stop();
    ok_at = page.ok->mapToGlobal(page.ok->rect().center());
    type(user, "shuang ");
    user.click(ok_at.x(), ok_at.y());
  });
  typist.start(10);
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [&] { page.dialog.reject(); });
  give_up.start(30000);
  user.key(key_space);
  ASSERT_TRUE(run_events_until([&] { return page.answered > 0; }, hang_bound_ms));
  ASSERT_FALSE(page.taken.empty()) << "the dialog was not answered";
  EXPECT_EQ(page.taken.back(), "双");
}

// The Return that answers a dialog, and the pinyin typed at once for the
// dialog that opens after it: the toolkit hands each key to the input
// method as it reads it, before the Return is carried out, and the pinyin
// went into the box of the dialog the Return answered.
TEST_F(real_x_input_method, pinyin_typed_behind_the_return_that_answers_a_dialog_goes_to_the_next_one) {
  testing::screen_reader user(session->display());
  name_page page(user);
  ASSERT_TRUE(page.stands);
  page.rounds = 2;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (!page.dialog_active()) return;
    typist.stop();
    user.key(key_return);
    type(user, "shuang ");
    user.key(key_return);
  });
  typist.start(10);
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [&] {
    page.dialog.reject();
    give_up.start(100);
  });
  give_up.start(30000);
  user.key(key_space);
  ASSERT_TRUE(run_events_until([&] { return page.answered == 2; }, hang_bound_ms));
  give_up.stop();
  EXPECT_EQ(page.taken, (std::vector<std::string>{"", "双"}));
}

}  // namespace
}  // namespace tesmira
