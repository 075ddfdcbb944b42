// What a user types into the program's dialogs and boxes on a real X server
// with its window manager: the keys go where the window system has the
// focus, and a window's close is asked of the window manager. Offscreen a
// test types into a widget of its choosing and cannot see where the keys
// of a real keyboard go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
#include "platform_qt/qt_test_app.h"
#include "shell/draw_maintenance.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_qh.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::hang_bound_ms;
using testing::run_events_until;
using testing::session;
using testing::xdotool;

bool click_at(QPoint p) {
  return xdotool("mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1");
}

// The input the X server delivers to the program's windows, as the toolkit
// hands each event to its window, before the window's controls handle it:
// once the events pass that delivered one has returned, the toolkit has
// handled it and all input before it. A key is counted by its press: a press
// that ends its window was delivered there, its release goes to whatever
// has the focus next.
class input_reaching : public QObject {
 public:
  input_reaching() { QCoreApplication::instance()->installEventFilter(this); }
  ~input_reaching() override { QCoreApplication::instance()->removeEventFilter(this); }
  // The text of the keys pressed in w's window so far (Return "\r", Escape
  // "\x1b"; a modifier adds none).
  std::string keys(const QWidget& w) const { return get(keys_, w); }
  // The presses of one key there (one that types no text: F4, say).
  int presses(const QWidget& w, int key) const {
    const auto i = pressed_.find(w.windowHandle());
    return i == pressed_.end() ? 0 : static_cast<int>(std::count(i->second.begin(), i->second.end(), key));
  }
  // The releases of a button of the pointer in it.
  int clicks(const QWidget& w) const { return get(clicks_, w); }
  // The window manager's closes asked of it.
  int closes(const QWidget& w) const { return get(closes_, w); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // From the window system, to the window: each event once (the toolkit
    // passes it on to the control, spontaneous too).
    if (!e->spontaneous() || !o->isWindowType()) return false;
    if (e->type() == QEvent::KeyPress) {
      keys_[o] += static_cast<QKeyEvent*>(e)->text().toStdString();
      pressed_[o].push_back(static_cast<QKeyEvent*>(e)->key());
    }
    if (e->type() == QEvent::MouseButtonRelease) ++clicks_[o];
    if (e->type() == QEvent::Close) ++closes_[o];
    return false;
  }

 private:
  template <class T>
  static T get(const std::map<const QObject*, T>& m, const QWidget& w) {
    const auto i = m.find(w.windowHandle());
    return i == m.end() ? T() : i->second;
  }
  std::map<const QObject*, std::string> keys_;
  std::map<const QObject*, std::vector<int>> pressed_;
  std::map<const QObject*, int> clicks_, closes_;
};

// Runs what the input handled so far posted for later (a dialog's end is
// queued behind its button's click).
void posted_events_run() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

struct real_x_typing : ::testing::Test {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(screen.ok());
  }
  // Whether the keys typed now go to w and a click at a control's place
  // lands on it: the server has w on screen with the keyboard's focus (the
  // toolkit's word may still be of a former showing: a window shown again
  // at once can still be exposed and focused to it before the server has
  // mapped it anew), the toolkit has it exposed with the focus, and it
  // stands where the toolkit believes (the window manager places it in its
  // own time).
  bool stands_for_input(QWidget& w) {
    if (!w.isVisible() || !w.windowHandle() || !w.windowHandle()->isExposed() ||
        QGuiApplication::focusWindow() != w.windowHandle())
      return false;
    const auto id = static_cast<std::uint32_t>(w.winId());
    if (!screen.viewable(id) || screen.focused() != id) return false;
    const testing::box inside = screen.inside_of(id);
    return inside.width > 0 && QPoint(inside.x, inside.y) == w.mapToGlobal(QPoint(0, 0));
  }
  bool ready_for_input(QWidget& w) {
    return run_events_until([&] { return stands_for_input(w); }, hang_bound_ms);
  }
  // Types `text` (xdotool's "type" for text, its "key" for a named key) into
  // w and returns once its keys have reached w and been handled, with what
  // they posted; whether they reached it as typed. The wait ends as the last
  // press comes: its bound only catches a hang.
  bool typed(QWidget& w, const std::string& xdotool_args, const std::string& text) {
    const std::size_t from = watch.keys(w).size();
    if (!xdotool(xdotool_args)) return false;
    const bool came = run_events_until([&] { return watch.keys(w).size() >= from + text.size(); }, hang_bound_ms);
    posted_events_run();
    return came && watch.keys(w).substr(from) == text;
  }
  testing::screen_reader screen{session && session->ok() ? session->display() : std::string()};
  input_reaching watch;
};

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
TEST_F(real_x_typing, the_issue_typed_into_the_picker_at_every_showing_is_the_one_answered) {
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
      EXPECT_TRUE(ready_for_input(picker)) << s.typed;
      EXPECT_TRUE(typed(picker, std::string("type --delay 40 ") + s.typed, s.typed));
      typed_text = picker.cb_qh->currentText().toStdString();
      if (s.by_return) {
        EXPECT_TRUE(typed(picker, "key Return", "\r"));
      } else {
        const int clicks = watch.clicks(picker);
        EXPECT_TRUE(click_at(picker.b_ok->mapToGlobal(picker.b_ok->rect().center())));
        EXPECT_TRUE(run_events_until([&] { return watch.clicks(picker) > clicks; }, hang_bound_ms));
        posted_events_run();
      }
      // The picker still standing answers nothing.
      if (picker.isVisible()) picker.close();
    });
    const std::optional<std::string> answered = picker.ask_issue();
    EXPECT_EQ(typed_text, s.typed) << "what the box held after the keys";
    EXPECT_EQ(answered, std::optional<std::string>(s.typed));
  }
}

// Enter as the picker opens confirms the issue it shows: the box's
// completion took the first Enter (the issue only lost its selection), and
// a second one ran 对奖.
TEST_F(real_x_typing, enter_as_the_picker_opens_answers_the_issue_shown) {
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  scripted_dialogs& boxes = c.boxes;
  test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}}, 2026095);
  Tf_qh picker(ctx, boxes);
  picker.move(200, 200);
  modal_result after_enter = modal_result::none;
  QTimer::singleShot(0, &picker, [&] {
    EXPECT_TRUE(ready_for_input(picker));
    EXPECT_TRUE(typed(picker, "key Return", "\r"));
    after_enter = picker.get_modal_result();
    if (after_enter == modal_result::none) picker.close();
  });
  EXPECT_EQ(picker.ask_issue(), std::optional<std::string>("2026096"));
  EXPECT_EQ(after_enter, modal_result::ok) << "the first Enter did not answer the picker";
}

// 修改开奖号 opens on the draw's issue selected: the issue typed replaces it,
// where the caret at the first free place let the keys fall off the full box.
TEST_F(real_x_typing, the_issue_typed_into_a_prefilled_masked_box_replaces_it) {
  ssq_windows_context c;
  app_context& ctx = c.ctx;
  scripted_dialogs& boxes = c.boxes;
  Tf_xgzh editor(ctx, boxes);
  editor.move(200, 200);
  editor.e_qs->set_text_u8("2026096");
  editor.e_zh->set_text_u8("01-02-03-04-05-06");
  editor.e_spec->set_text_u8("07");
  std::string typed_text;
  QTimer::singleShot(0, &editor, [&] {
    EXPECT_TRUE(ready_for_input(editor));
    EXPECT_TRUE(typed(editor, "type --delay 40 2026093", "2026093"));
    typed_text = editor.e_qs->text_u8();
    EXPECT_TRUE(typed(editor, "key Return", "\r"));
    if (editor.isVisible()) editor.close();
  });
  EXPECT_EQ(editor.show_modal(), modal_result::ok);
  EXPECT_EQ(typed_text, "2026093");
  EXPECT_EQ(editor.e_zh->text_u8(), "01-02-03-04-05-06");
}

// 修改开奖号 of the 双色球 history's last draw, typed at full speed as a
// user types it: the issue (selected as the dialog opens), Tab, the six
// numbers, Tab, the special number, Return. The numbers reached by Tab
// kept the caret after their last place, the digits fell off, and the draw
// was saved with its old numbers without a word.
TEST_F(real_x_typing, a_draw_typed_over_by_tab_is_saved_with_the_numbers_typed) {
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
  ASSERT_TRUE(ready_for_input(draws));
  ASSERT_EQ(draws.sg_sjk->row(), last) << "修改 works on the selected draw";
  // Run from within the dialog's own loop, once the keyboard is its: one
  // xdotool for every key, at full speed. Once the Return has been handled
  // the dialog has ended, or the keys did not end it.
  const std::string keys = "2026104\t010203040533\t11\r";
  bool keys_sent = false, stood = false;
  QElapsedTimer since_typed;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (!keys_sent) {
      if (!editor.isVisible() || !stands_for_input(editor)) return;
      keys_sent = true;
      since_typed.start();
      EXPECT_TRUE(xdotool("key --delay 0 2 0 2 6 1 0 4 Tab 0 1 0 2 0 3 0 4 0 5 3 3 Tab 1 1 Return"));
      return;
    }
    if (!editor.isVisible()) return;
    const bool keys_came = watch.keys(editor).size() >= keys.size();
    // Keys that never reached the dialog leave nothing else to end it:
    // this bound makes that fail in a while, not the hang bound's minutes.
    if (!keys_came && since_typed.elapsed() < 30000) return;
    posted_events_run();
    if (!editor.isVisible()) return;
    stood = true;
    editor.close();
  });
  typist.start(20);
  // Clicked once it stands where the toolkit believes: a click given at the
  // place read before the window manager's move landed beside 修改. Given
  // again only when a click reached the window and opened nothing.
  for (int click = 0; click < 5 && !keys_sent; ++click) {
    if (click > 0) {
      ASSERT_TRUE(ready_for_input(draws));
    }
    const int clicks = watch.clicks(draws);
    ASSERT_TRUE(click_at(draws.b_modify->mapToGlobal(draws.b_modify->rect().center())));
    // A click on 修改 returns once the dialog it opened has ended.
    ASSERT_TRUE(run_events_until([&] { return keys_sent || watch.clicks(draws) > clicks; }, hang_bound_ms));
    posted_events_run();
  }
  ASSERT_TRUE(keys_sent) << "修改 opened no dialog";
  EXPECT_TRUE(run_events_until([&] { return !editor.isVisible(); }, hang_bound_ms));
  EXPECT_EQ(watch.keys(editor), keys) << "the keys that reached the dialog";
  EXPECT_FALSE(stood) << "the keys did not end the dialog";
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
TEST_F(real_x_typing, neither_escape_nor_the_window_manager_s_close_answers_a_yes_no_box) {
  qt_dialogs boxes;
  std::optional<bool> stood_escape, stood_close;
  const auto the_box = [&] {
    QWidget* box = nullptr;
    run_events_until([&] { return (box = QApplication::activeModalWidget()) != nullptr; }, hang_bound_ms);
    return box;
  };
  QTimer::singleShot(0, [&] {
    QWidget* box = the_box();
    if (!box || !ready_for_input(*box)) return;
    EXPECT_TRUE(typed(*box, "key Escape", "\x1b"));
    stood_escape = box->isVisible();
    if (!box->isVisible()) return;
    // Alt+F4 is the window manager's: now and then (a loaded machine) it
    // passes the keys on to the box instead, and is given again then.
    const int closes = watch.closes(*box);
    for (int given = 0; given < 5 && watch.closes(*box) == closes; ++given) {
      const int passed_on = watch.presses(*box, Qt::Key_F4);
      EXPECT_TRUE(xdotool("key alt+F4"));
      EXPECT_TRUE(run_events_until(
          [&] { return watch.closes(*box) > closes || watch.presses(*box, Qt::Key_F4) > passed_on; }, hang_bound_ms));
      posted_events_run();
    }
    EXPECT_GT(watch.closes(*box), closes) << "the window manager asked no close";
    stood_close = box->isVisible();
    if (!box->isVisible()) return;
    // 是 is the box's default button.
    EXPECT_TRUE(typed(*box, "key Return", "\r"));
    if (box->isVisible())
      if (auto* m = qobject_cast<QMessageBox*>(box)) m->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(boxes.ask("是否有蓝号?", "选择", question_buttons::yes_no), modal_result::yes);
  EXPECT_EQ(stood_escape, std::optional<bool>(true)) << "Escape answered the box";
  // Asked only of a box Escape left standing.
  if (stood_escape == true) {
    EXPECT_EQ(stood_close, std::optional<bool>(true)) << "the window manager's close answered the box";
  }

  // A box with 取消 takes Escape as 取消.
  QTimer::singleShot(0, [&] {
    QWidget* box = the_box();
    if (!box || !ready_for_input(*box)) return;
    EXPECT_TRUE(typed(*box, "key Escape", "\x1b"));
    if (box->isVisible())
      if (auto* m = qobject_cast<QMessageBox*>(box)) m->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(boxes.ask("是否保存?", "选择", question_buttons::yes_no_cancel), modal_result::cancel);
}

}  // namespace
}  // namespace tesmira
