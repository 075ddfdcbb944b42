// What a user types into the program's dialogs and boxes on a real X server
// with its window manager: the keys go where the window system has the
// focus, and a window's close is asked of the window manager. Offscreen a
// test types into a widget of its choosing and cannot see where the keys
// of a real keyboard go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/scripted_dialogs.h"
#include "conditions/qt/tf_xgzh.h"
#include "core/shell_state.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_qh.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;
using testing::xdotool;

template <class F>
bool run_events_until(F done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() >= ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void run_events_for(int ms) {
  run_events_until([] { return false; }, ms);
}

bool click_at(QPoint p) {
  return xdotool("mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1");
}

// On screen with the keyboard's focus: the keys typed now go to it (to the
// control that has the focus within it).
bool active_on_screen(QWidget* w) {
  return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
         QGuiApplication::focusWindow() == w->windowHandle();
}

#define SKIP_WITHOUT_X()                                                                              \
  if (!session->ok()) GTEST_SKIP() << session->why();                                                 \
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed"

// The windows' context of the tests: the 6 of 33 + 1 of 16 kind, and a box
// the program did not expect failing the test.
struct ssq_windows_context {
  app_context ctx;
  scripted_dialogs boxes;
  ssq_windows_context() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  }
};

// 对奖's issue picker opened again and again: the issue typed is the one
// answered. The first showing appended the keys to the last issue
// ("20260962026095", no integer); later ones had the focus on 确定 (clicked
// the time before), the keys were lost, and 确定 answered the last issue,
// against which the prize check then ran.
TEST(real_x_typing, the_issue_typed_into_the_picker_at_every_showing_is_the_one_answered) {
  SKIP_WITHOUT_X();
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  scripted_dialogs& boxes = c.boxes;
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}, {13, 14, 15, 16, 17, 18, 9}}, 2026094);
  Tf_qh picker(ctx, boxes);
  picker.move(200, 200);
  struct showing {
    const char* typed;
    bool by_return;  // else 确定 clicked with the pointer
  };
  for (const showing& s : {showing{"2026095", false}, showing{"2026094", false}, showing{"2026095", true}}) {
    std::string typed_text;
    QTimer::singleShot(0, &picker, [&] {
      EXPECT_TRUE(run_events_until([&] { return active_on_screen(&picker); }, 10000)) << s.typed;
      run_events_for(200);
      EXPECT_TRUE(xdotool(std::string("type --delay 40 ") + s.typed));
      run_events_until([&] { return picker.cb_qh->currentText() == QString::fromLatin1(s.typed); }, 5000);
      typed_text = picker.cb_qh->currentText().toStdString();
      if (s.by_return) EXPECT_TRUE(xdotool("key Return"));
      else EXPECT_TRUE(click_at(picker.b_ok->mapToGlobal(picker.b_ok->rect().center())));
      if (!run_events_until([&] { return !picker.isVisible(); }, 5000)) picker.close();
    });
    const std::optional<std::string> answered = picker.ask_issue();
    EXPECT_EQ(typed_text, s.typed) << "what the box held after the keys";
    EXPECT_EQ(answered, std::optional<std::string>(s.typed));
  }
}

// Enter as the picker opens confirms the issue it shows: the box's
// completion took the first Enter (the issue only lost its selection), and
// a second one ran 对奖.
TEST(real_x_typing, enter_as_the_picker_opens_answers_the_issue_shown) {
  SKIP_WITHOUT_X();
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  scripted_dialogs& boxes = c.boxes;
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}}, 2026095);
  Tf_qh picker(ctx, boxes);
  picker.move(200, 200);
  modal_result after_enter = modal_result::none;
  QTimer::singleShot(0, &picker, [&] {
    EXPECT_TRUE(run_events_until([&] { return active_on_screen(&picker); }, 10000));
    EXPECT_TRUE(xdotool("key Return"));
    run_events_until([&] { return picker.get_modal_result() != modal_result::none; }, 3000);
    after_enter = picker.get_modal_result();
    if (after_enter == modal_result::none) picker.close();
  });
  EXPECT_EQ(picker.ask_issue(), std::optional<std::string>("2026096"));
  EXPECT_EQ(after_enter, modal_result::ok) << "the first Enter did not answer the picker";
}

// 修改开奖号 opens on the draw's issue selected: the issue typed replaces it,
// where the caret at the first free place let the keys fall off the full box.
TEST(real_x_typing, the_issue_typed_into_a_prefilled_masked_box_replaces_it) {
  SKIP_WITHOUT_X();
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  scripted_dialogs& boxes = c.boxes;
  Tf_xgzh editor(ctx, boxes);
  editor.move(200, 200);
  editor.e_qs->set_text_u8("2026096");
  editor.e_zh->set_text_u8("01-02-03-04-05-06");
  editor.e_spec->set_text_u8("07");
  std::string typed;
  QTimer::singleShot(0, &editor, [&] {
    EXPECT_TRUE(run_events_until([&] { return active_on_screen(&editor); }, 10000));
    run_events_for(200);
    EXPECT_TRUE(xdotool("type --delay 40 2026093"));
    run_events_until([&] { return editor.e_qs->text_u8() == "2026093"; }, 5000);
    typed = editor.e_qs->text_u8();
    EXPECT_TRUE(xdotool("key Return"));
    if (!run_events_until([&] { return !editor.isVisible(); }, 5000)) editor.close();
  });
  EXPECT_EQ(editor.show_modal(), modal_result::ok);
  EXPECT_EQ(typed, "2026093");
  EXPECT_EQ(editor.e_zh->text_u8(), "01-02-03-04-05-06");
}

// 修改开奖号 of the 双色球 history's last draw, typed at full speed as a
// user types it: the issue (selected as the dialog opens), Tab, the six
// numbers, Tab, the special number, Return. The numbers reached by Tab
// kept the caret after their last place, the digits fell off, and the draw
// was saved with its old numbers without a word.
TEST(real_x_typing, a_draw_typed_over_by_tab_is_saved_with_the_numbers_typed) {
  SKIP_WITHOUT_X();
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  shell_state shell;
  scripted_dialogs& boxes = c.boxes;
  testing::temp_folder folder;
  ctx.draw_store.set_file_name(folder.path() + "/basedata0.rec");
  test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  ctx.draw_store.save();
  const int last = ctx.draw_store.count();
  ASSERT_GT(last, 100);
  Tf_gxsjq draws(ctx, shell, boxes);
  Tf_xgzh editor(ctx, boxes);
  draws.f_xgzh = &editor;
  draws.move(100, 100);
  draws.show_window();
  ASSERT_TRUE(run_events_until([&] { return active_on_screen(&draws); }, 10000));
  ASSERT_EQ(draws.sg_sjk->row(), last) << "修改 works on the selected draw";
  // Run from within the dialog's own loop, once the keyboard is its: one
  // xdotool for every key, at full speed.
  bool typed = false;
  QElapsedTimer since_typed;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (typed) {
      if (editor.isVisible() && since_typed.elapsed() > 10000) editor.close();
      return;
    }
    if (!active_on_screen(&editor)) return;
    typed = true;
    since_typed.start();
    EXPECT_TRUE(xdotool("key --delay 0 2 0 2 6 1 0 4 Tab 0 1 0 2 0 3 0 4 0 5 3 3 Tab 1 1 Return"));
  });
  typist.start(20);
  // The window manager may still be placing the window: a click that
  // missed 修改 is given again where the button stands now.
  for (int click = 0; click < 5 && !typed; ++click) {
    run_events_for(200);
    ASSERT_TRUE(click_at(draws.b_modify->mapToGlobal(draws.b_modify->rect().center())));
    run_events_until([&] { return typed; }, 3000);
  }
  ASSERT_TRUE(typed) << "修改 opened no dialog";
  EXPECT_TRUE(run_events_until([&] { return !editor.isVisible(); }, 10000));
  if (editor.isVisible()) editor.close();
  EXPECT_LT(since_typed.elapsed(), 10000) << "the keys did not end the dialog";
  const draw_entry_texts shown = draw_texts_of(ctx, last);
  EXPECT_EQ(shown.issue, "2026104");
  EXPECT_EQ(shown.main, "01-02-03-04-05-33");
  EXPECT_EQ(shown.special, "11");
  const std::vector<draw_record> saved = read_records<draw_record>(ctx.draw_store.file_name());
  ASSERT_EQ(saved.size(), static_cast<std::size_t>(last));
  EXPECT_EQ(std::vector<std::int32_t>(saved.back().f.begin(), saved.back().f.begin() + 8),
            (std::vector<std::int32_t>{2026104, 1, 2, 3, 4, 5, 33, 11}));
  draws.hide_window();
}

// "是否有蓝号?" of 覆盖导入 answered by Escape read as 否, and the history
// was replaced without its special numbers. Neither Escape nor the window
// manager's close (Alt+F4) answers a 是/否 box; a button does.
TEST(real_x_typing, neither_escape_nor_the_window_manager_s_close_answers_a_yes_no_box) {
  SKIP_WITHOUT_X();
  qt_dialogs boxes;
  bool stood_escape = false, stood_close = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = nullptr;
    EXPECT_TRUE(run_events_until(
        [&] {
          box = QApplication::activeModalWidget();
          return box && active_on_screen(box);
        },
        10000));
    if (!box) return;
    run_events_for(200);
    EXPECT_TRUE(xdotool("key Escape"));
    run_events_for(500);
    stood_escape = box->isVisible();
    EXPECT_TRUE(xdotool("key alt+F4"));
    run_events_for(500);
    stood_close = box->isVisible();
    if (!box->isVisible()) return;
    // 是 is the box's default button.
    EXPECT_TRUE(xdotool("key Return"));
    if (!run_events_until([&] { return !box->isVisible(); }, 5000))
      if (auto* m = qobject_cast<QMessageBox*>(box)) m->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(boxes.ask("是否有蓝号?", "选择", question_buttons::yes_no), modal_result::yes);
  EXPECT_TRUE(stood_escape) << "Escape answered the box";
  EXPECT_TRUE(stood_close) << "the window manager's close answered the box";

  // A box with 取消 takes Escape as 取消.
  QTimer::singleShot(0, [&] {
    QWidget* box = nullptr;
    run_events_until(
        [&] {
          box = QApplication::activeModalWidget();
          return box && active_on_screen(box);
        },
        10000);
    run_events_for(200);
    EXPECT_TRUE(xdotool("key Escape"));
    if (box && !run_events_until([&] { return !box->isVisible(); }, 5000))
      if (auto* m = qobject_cast<QMessageBox*>(box)) m->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(boxes.ask("是否保存?", "选择", question_buttons::yes_no_cancel), modal_result::cancel);
}

}  // namespace
}  // namespace tesmira
