// Keys a user types at full speed on a real X server, ahead of the window
// they are meant for: a menu item chosen by the keyboard opens a dialog, and
// the keys typed at once after it belong to that dialog, in order, however
// long the window manager takes to give it the focus; and what follows the
// key that closes a dialog goes where that key left the focus, a click in
// its turn behind the keys before it. The keys are given as one burst (the
// program reads them from the server all at once, before it handles the
// first), as a fast typist's or a typing tool's reach it.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <memory>

#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/app_windows.h"
#include "combine/combination_engine.h"
#include "combine/result_list.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_xgzh.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_gxsjq.h"
#include "shell/qt/tf_qh.h"
#include "program_windows.h"
#include "window_ready.h"
#include "x_session.h"

#include <xcb/xcb.h>

namespace tesmira {
namespace {

using testing::active_on_screen;
using testing::centre_of;
using testing::click;
using testing::click_on;
using testing::closed_in_time;
using testing::keys;
using testing::list_window;
using testing::program_windows;
using testing::run_events_until;
using testing::session;
using testing::text;

constexpr std::uint32_t key_up = 0xff52, key_down = 0xff54, key_return = 0xff0d, key_space = 0x20;

std::vector<std::uint32_t> typed(const std::string& text) { return {text.begin(), text.end()}; }

struct menu_case {
  const char* what;
  std::vector<std::uint32_t> to_item;
  std::string text;
  std::string answer;
};

// 对奖 is the menu's last item, 修改组号 its seventh (on the first row).
TEST(real_x_typed_ahead, what_is_typed_at_once_after_a_menu_item_chosen_by_keys_reaches_its_dialog_in_order) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  list_window page;
  ASSERT_TRUE(active_on_screen(&page.window));
  page.view->sg_zqresult->set_row(1);
  const std::vector<std::uint32_t> down7(7, key_down);
  const menu_case cases[] = {
      {"对奖", {key_up}, "2026092", "2026092"},
      {"修改组号", down7, "252627282930", "25-26-27-28-29-30"},
  };
  for (int round = 1; round <= 3; ++round) {
    for (const menu_case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " round " + std::to_string(round));
      std::vector<std::uint32_t> keys{key_space};
      keys.insert(keys.end(), c.to_item.begin(), c.to_item.end());
      keys.push_back(key_return);
      for (std::uint32_t k : typed(c.text)) keys.push_back(k);
      keys.push_back(key_return);
      const std::size_t before = page.answered.size();
      page.type_at_once(keys);
      ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, 20000));
      EXPECT_EQ(page.answered.back(), std::optional<std::string>(c.answer));
    }
  }
}

// The toolkit reads a burst in parts: the keys of one read wait in its own
// queue while the show hands them on, and the keys of the next read come
// from the server meanwhile. Here the last key of the burst (the Return
// that accepts the issue) is typed while the picker's show hands on the
// first keys of the queue, and is read at once; it must still come after
// the digits.
// Ahead of them it accepted the issue the picker shows, its text no longer
// selected, and the digits were appended to it.
class key_typed_during_show : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit key_typed_during_show(QWidget& picker) : picker_(picker) {
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
  }
  ~key_typed_during_show() override {
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
  }
  bool typed = false;
  bool read = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &picker_ && e->type() == QEvent::Show && !e->spontaneous() && !typed) showing_ = true;
    if (!showing_ || e->type() != QEvent::KeyRelease || !e->spontaneous()) return false;
    // The first release handed on from the toolkit's queue as the picker
    // shows (the menu's Return's): the keys behind it in the queue are
    // handed on after it, and none of them, a release at most, before.
    showing_ = false;
    typed = true;
    testing::screen_reader user(session->display());
    user.key(key_return);
    // Read from the server before the rest of the queue goes on.
    QElapsedTimer waited;
    waited.start();
    while (!read && waited.elapsed() < 10000) QCoreApplication::processEvents();
    return false;
  }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (typed && type == "xcb_generic_event_t" &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
      read = true;
    return false;
  }

 private:
  QWidget& picker_;
  bool showing_ = false;
};

TEST(real_x_typed_ahead, a_key_read_while_the_dialog_shows_comes_after_those_read_before_it) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  list_window page;
  ASSERT_TRUE(active_on_screen(&page.window));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    key_typed_during_show late(page.picker);
    std::vector<std::uint32_t> keys{key_space, key_up, key_return};
    for (std::uint32_t k : typed("2026092")) keys.push_back(k);
    const std::size_t before = page.answered.size();
    page.type_at_once(keys);
    ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, 20000));
    ASSERT_TRUE(late.typed && late.read);
    EXPECT_EQ(page.answered.back(), std::optional<std::string>("2026092"));
  }
}

// 保存组号 opens the desktop's save dialog (Qt's own): the name typed at once
// is the name saved.
TEST(real_x_typed_ahead, the_file_name_typed_at_once_after_save_chosen_by_keys_is_the_one_saved) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  list_window page;
  ASSERT_TRUE(active_on_screen(&page.window));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("typedahead" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const std::string name = "saved" + std::to_string(round);
    const std::filesystem::path saved = dir / (name + ".txt");
    std::vector<std::uint32_t> keys{key_space, key_down, key_return};
    for (std::uint32_t k : typed((dir / name).string())) keys.push_back(k);
    keys.push_back(key_return);
    // A dialog the name never reached would stand for good.
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    give_up.start(15000);
    page.type_at_once(keys);
    EXPECT_TRUE(run_events_until([&] { return std::filesystem::exists(saved); }, 20000)) << saved;
  }
  std::filesystem::remove_all(dir);
}

// Where each key the user typed went: the window of the control it reached
// first, whether that window stood on the screen then, and how many of the
// page's dialogs had been answered by then.
class key_log : public QObject {
 public:
  struct entry {
    std::string window;
    int key;
    bool shown;
    std::size_t answers;
  };
  explicit key_log(const std::vector<std::optional<std::string>>& answered) : answered_(answered) {
    qApp->installEventFilter(this);
  }
  ~key_log() override { qApp->removeEventFilter(this); }
  std::vector<entry> keys;
  std::size_t after(std::size_t answers) const {
    return static_cast<std::size_t>(
        std::count_if(keys.begin(), keys.end(), [&](const entry& e) { return e.answers >= answers; }));
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !e->spontaneous()) return false;
    if (qobject_cast<QWindow*>(o)) {
      at_window_ = true;
    } else if (auto* w = qobject_cast<QWidget*>(o); w && at_window_) {
      at_window_ = false;
      keys.push_back({w->window()->objectName().toStdString(), static_cast<QKeyEvent*>(e)->key(),
                      w->window()->isVisible(), answered_.size()});
    }
    return false;
  }

 private:
  const std::vector<std::optional<std::string>>& answered_;
  bool at_window_ = false;
};



const char* const to_picker[] = {"space", "Up", "Return"};
const char* const to_edit[] = {"space", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"};
std::string keys_of(const char* const (&names)[3]) { return keys({names[0], names[1], names[2]}); }
std::string keys_of(const char* const (&n)[9]) { return keys({n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]}); }

// A click on a window the window manager frames, given on to the window
// by the window manager before what follows it is typed (see
// wait_until_pointer_free).
void clicked(const std::string& click) {
  EXPECT_TRUE(testing::xdotool(click)) << click;
  testing::screen_reader server(session->display());
  EXPECT_TRUE(server.wait_until_pointer_free());
}

// Where a button stood when its window was last hidden: a click given at
// once, before the window is shown again, goes there.
class place_when_hidden : public QObject {
 public:
  explicit place_when_hidden(QWidget& button) : button_(button) { button.window()->installEventFilter(this); }
  QPoint at;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == button_.window() && e->type() == QEvent::Hide) at = centre_of(&button_);
    return false;
  }

 private:
  QWidget& button_;
};

// A window manager may not give a dialog the focus, and the toolkit takes
// the dialog for focused all the same: it hears its own request to
// activate the dialog as a notice that it is active. The keys reach the
// dialog through the server's focus on the page. When the dialog went, no
// focus event came, the server's focus having never moved: the toolkit
// kept the hidden dialog for the focused window, and every key after it
// went there; the page took no key again. Openbox declines a dialog's
// request where it judges the user to be working in another window, which
// on a busy machine varies from run to run; and a dialog answered before
// the program had read of its map asks for the focus once it reads it,
// after its going. A window manager stopped for a moment declines in the
// same way every time, and a program kept from reading meanwhile hears of
// the map late every time.
class window_manager_stopped {
 public:
  // Without a window manager there is none to stop (and a pid of -1 would
  // signal every process).
  window_manager_stopped()
      : stopped_(session->has_window_manager() && ::kill(session->manager_pid(), SIGSTOP) == 0) {}
  ~window_manager_stopped() { go_on(); }
  window_manager_stopped(const window_manager_stopped&) = delete;
  window_manager_stopped& operator=(const window_manager_stopped&) = delete;
  bool stopped() const { return stopped_; }
  void go_on() {
    if (stopped_) ::kill(session->manager_pid(), SIGCONT);
    stopped_ = false;
  }

 private:
  bool stopped_;
};

// Once the picker has gone and the window manager has done with it, a key
// goes to the page, which has the toolkit's focus.
void a_key_goes_to_the_page(list_window& page, testing::screen_reader& server) {
  key_log log(page.answered);
  server.key(key_up);
  ASSERT_TRUE(run_events_until([&] { return !log.keys.empty(); }, testing::hang_bound_ms));
  EXPECT_EQ(log.keys.front().window, "page");
  EXPECT_TRUE(log.keys.front().shown);
  EXPECT_EQ(QGuiApplication::focusWindow(), page.window.windowHandle());
}

// The page with the focus, the server looked at on a connection of the
// test's own, and the ids of the page's and the picker's windows.
struct real_x_dialog_focus : ::testing::Test {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
    shown = std::make_unique<list_window>();
    screen = std::make_unique<testing::screen_reader>(session->display());
    shown->window.setObjectName("page");
    ASSERT_TRUE(active_on_screen(&shown->window));
    page_id = static_cast<std::uint32_t>(shown->window.winId());
    picker_id = static_cast<std::uint32_t>(shown->picker.winId());
  }
  std::unique_ptr<list_window> shown;
  std::unique_ptr<testing::screen_reader> screen;
  std::uint32_t page_id = 0, picker_id = 0;
};

TEST_F(real_x_dialog_focus, keys_go_to_the_page_again_once_a_dialog_the_window_manager_did_not_focus_has_gone) {
  list_window& page = *shown;
  testing::screen_reader& server = *screen;
  std::unique_ptr<window_manager_stopped> manager;
  testing::program_hears page_seen(page_id);
  int page_focused = 0;
  std::uint32_t picker_frame = 0;
  bool typed = false, stale = false;
  // Run from within the picker's own loop.
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&] {
    if (!manager) {
      // The window manager has given the picker the focus; it is stopped,
      // and the focus is put back on the page, where a window manager that
      // declined the picker's request would have left it.
      if (!active_on_screen(&page.picker) || server.focused() != picker_id) return;
      picker_frame = server.frame_window(picker_id);
      manager = std::make_unique<window_manager_stopped>();
      page_focused = page_seen.focused;
      server.focus(page_id);
      return;
    }
    if (page_seen.focused == page_focused) return;
    steps.stop();
    stale = QGuiApplication::focusWindow() == page.picker.windowHandle() && server.focused() == page_id;
    for (char c : std::string("2026092")) server.key(static_cast<std::uint32_t>(c));
    server.key(key_return);
    typed = true;
  });
  steps.start(20);
  const std::size_t before = page.answered.size();
  page.type_at_once({key_space, key_up, key_return});
  ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, testing::hang_bound_ms));
  ASSERT_TRUE(manager && manager->stopped()) << "the window manager could not be stopped";
  EXPECT_TRUE(typed);
  EXPECT_TRUE(stale) << "the picker was not taken for focused with the server's focus on the page";
  EXPECT_EQ(page.answered.back(), std::optional<std::string>("2026092"));
  // The window manager hears of the picker's going, and its frame goes.
  manager->go_on();
  ASSERT_TRUE(run_events_until([&] { return !server.viewable(picker_frame); }, testing::hang_bound_ms));
  a_key_goes_to_the_page(page, server);
}

// The picker mapped by the window manager, closed and taken off again, all
// before the program read of the map (its thread busy): the picker asks
// for the focus as it hears of the map, after its going, and the toolkit
// took the hidden picker for focused.
TEST_F(real_x_dialog_focus, keys_go_to_the_page_again_once_a_dialog_that_went_before_its_map_was_heard_asks_for_the_focus) {
  list_window& page = *shown;
  testing::screen_reader& server = *screen;
  testing::program_hears picker_seen(picker_id);
  const auto until = [](const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < testing::hang_bound_ms) QThread::msleep(1);
    return done();
  };
  bool went = false;
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&] {
    if (!page.picker.isVisible()) return;
    steps.stop();
    // Reading nothing of the server meanwhile.
    if (!until([&] { return server.viewable(picker_id); })) return;
    const std::uint32_t frame = server.frame_window(picker_id);
    page.picker.close_window();
    went = until([&] { return !server.viewable(frame) && server.focused() == page_id; });
  });
  steps.start(20);
  const std::size_t before = page.answered.size();
  page.type_at_once({key_space, key_up, key_return});
  ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, testing::hang_bound_ms));
  ASSERT_TRUE(went) << "the window manager did not map the picker and take it off again";
  ASSERT_TRUE(run_events_until([&] { return picker_seen.mapped > 0 && picker_seen.messages > 0; }, testing::hang_bound_ms));
  a_key_goes_to_the_page(page, server);
}

// A window manager that never gives the picker the focus (stopped, it does
// not even map it): the keys typed wait for the focus until the queue
// gives up on it, then go to the picker, all of them. Each key waited
// anew, and the picker's bound closed it before the last of them came.
TEST(real_x_typed_ahead, keys_typed_into_a_dialog_never_given_the_focus_wait_for_it_once) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  list_window page;
  ASSERT_TRUE(active_on_screen(&page.window));
  testing::screen_reader server(session->display());
  window_manager_stopped manager;
  ASSERT_TRUE(manager.stopped());
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&] {
    if (!page.picker.isVisible()) return;
    steps.stop();
    for (char c : std::string("2026092")) server.key(static_cast<std::uint32_t>(c));
    server.key(key_return);
  });
  steps.start(20);
  const std::size_t before = page.answered.size();
  page.type_at_once({key_space, key_up, key_return});
  ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, testing::hang_bound_ms));
  EXPECT_EQ(page.answered.back(), std::optional<std::string>("2026092"));
}

// A key the keyboard map has only for its moment, as a typing tool maps a
// spare key for a character the map lacks and puts the map back at once,
// keeps the text it came with while it waits for the dialog: held keys
// were given again by their key code, once the map was back, and came to
// nothing.
TEST(real_x_typed_ahead, keys_typed_ahead_keep_their_text_when_the_keyboard_map_changes_behind_them) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  list_window page;
  ASSERT_TRUE(active_on_screen(&page.window));
  testing::screen_reader server(session->display());
  const std::uint8_t spare = server.spare_key();
  ASSERT_NE(spare, 0) << "the keyboard map has no spare key";
  server.map_key(spare, '2');
  // The program has heard of the new map once it has had an answer to a
  // request sent after it; the spare key then comes to it as "2".
  testing::program_requests_carried_out();
  QCoreApplication::processEvents();
  struct texts_seen : QObject {
    std::string text;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && qobject_cast<QWindow*>(o)) text += static_cast<QKeyEvent*>(e)->text().toStdString();
      return false;
    }
  } seen;
  qApp->installEventFilter(&seen);
  server.key_by_code(spare);
  ASSERT_TRUE(run_events_until([&] { return !seen.text.empty(); }, testing::hang_bound_ms));
  qApp->removeEventFilter(&seen);
  ASSERT_EQ(seen.text, "2") << "the program does not have the spare key's symbol";
  page.type_at_once({key_space, key_up, key_return});
  for (char c : std::string("2026092")) {
    if (c == '2') server.key_by_code(spare);
    else server.key(static_cast<std::uint32_t>(c));
  }
  server.key(key_return);
  server.map_key(spare, 0);
  const std::size_t before = page.answered.size();
  ASSERT_TRUE(run_events_until([&] { return page.answered.size() > before; }, testing::hang_bound_ms));
  EXPECT_EQ(page.answered.back(), std::optional<std::string>("2026092"));
}

// One chain of input given at full speed from the page, 结果处理 with the
// focus: the dialogs it opens answer in order what was typed into them, and
// the keys after the last one reach the windows named. A chain through
// other windows says what stands once it is done, and checks what it left
// there before it puts them away.
struct chain {
  const char* what;
  std::function<std::string(list_window&)> given;  // xdotool's commands
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> keys_after;
  std::function<bool(list_window&)> stands = nullptr;
  std::function<void(list_window&)> left = nullptr;
};

TEST(real_x_typed_ahead, input_given_at_once_goes_in_order_to_the_window_that_can_take_it_when_its_turn_comes) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  if (!testing::xdotool("version >/dev/null")) GTEST_SKIP() << "xdotool is not installed";
  list_window page;
  page.window.setObjectName("page");
  page.script.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  ASSERT_TRUE(active_on_screen(&page.window));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("inputqueue" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path existing = dir / "existing.txt";
  const auto picker = keys_of(to_picker), edit = keys_of(to_edit);
  const place_when_hidden ok_stood(*page.edit.b_ok);
  // What `then` gives is given from within the loop of the window it is
  // for, once that window has the focus.
  QTimer typist;
  const auto once_focused = [&typist](QWidget& w, std::function<std::string()> then) {
    QObject::disconnect(&typist, nullptr, nullptr, nullptr);
    QObject::connect(&typist, &QTimer::timeout, [&typist, &w, then] {
      if (!active_on_screen(&w)) return;
      typist.stop();
      const std::string given = then();
      EXPECT_TRUE(testing::xdotool(given)) << given;
    });
    typist.start(20);
  };
  const std::filesystem::path draw_file = dir / "ssq.txt";
  std::filesystem::copy_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt", draw_file);
  const test::history_file drawn = test::read_history_file(draw_file.string());
  ASSERT_GT(drawn.rows.size(), 100u);
  const auto saved = [&] {
    std::ifstream in(existing);
    std::string first;
    std::getline(in, first);
    return first != "old" && !first.empty();
  };
  const auto with_focus_alone = [](QWidget& w) {
    return active_on_screen(&w) && QApplication::activeModalWidget() == &w;
  };
  const chain chains[] = {
      // The Return closes the picker before the Up keys go: they went to its
      // hidden box, and 2026089 was answered.
      {"对奖, then keys for the page", [&](list_window&) { return picker + text("2026092") + keys({"Return", "Up", "Up", "Up"}); },
       {"2026092"}, {"page", "page", "page"}},
      {"对奖 twice",
       [&](list_window&) { return picker + text("2026092") + keys({"Return"}) + picker + text("2026093") + keys({"Return"}); },
       {"2026092", "2026093"}, {}},
      // The picker's 确定 closes it through a queued call: keys typed right
      // behind the Return into a picker that had the focus reached it first.
      {"对奖's picker with the focus, then its issue, Return and keys for the page",
       [&](list_window& p) {
         once_focused(p.picker, [] { return text("2026092") + keys({"Return", "Up", "Up", "Up"}); });
         return picker;
       },
       {"2026092"}, {"page", "page", "page"}},
      // Everything after the Escape was lost.
      {"对奖 left by Escape, then again",
       [&](list_window&) { return picker + keys({"Escape"}) + picker + text("2026092") + keys({"Return"}); },
       {std::nullopt, "2026092"}, {}},
      {"修改组号, then 对奖",
       [&](list_window&) { return edit + text("252627282930") + keys({"Return"}) + picker + text("2026090") + keys({"Return"}); },
       {"25-26-27-28-29-30", "2026090"}, {}},
      // The click came before the digits: the row unchanged, or 主号6不能为空.
      {"修改组号's digits, then a click on 确定",
       [&](list_window&) { return edit + text("121314151617") + click(ok_stood.at); },
       {"12-13-14-15-16-17"}, {}},
      // The answer to the replace question was lost. (Ahead of the row
      // that clicks an item of the same menu: a menu opened by keys right
      // after has, on a loaded machine, at times started from that item.)
      {"保存组号 onto an existing name",
       [&](list_window&) {
         std::ofstream(existing) << "old\n";
         return keys({"space", "Down", "Return"}) + text(existing.string()) + keys({"Return", "Return"});
       },
       {}, {},
       [&](list_window&) { return saved() && !QApplication::activeModalWidget(); },
       [&](list_window&) { EXPECT_TRUE(saved()) << "the replace question was not answered"; }},
      // Digits given right after the click that opens it were dropped.
      {"添加组号 chosen by a click, its digits at once",
       [&](list_window& p) {
         EXPECT_TRUE(testing::xdotool(click(centre_of(p.view->b_result))));
         EXPECT_TRUE(run_events_until([&] { return p.view->pm_result->isVisible() && p.view->pm_result->windowHandle()->isExposed(); }, testing::hang_bound_ms));
         QAction* add = nullptr;
         for (QAction* a : p.view->pm_result->actions())
           if (a->text() == QString::fromUtf8("添加组号")) add = a;
         EXPECT_TRUE(add);
         const QPoint item = add ? p.view->pm_result->mapToGlobal(p.view->pm_result->actionGeometry(add).center()) : QPoint();
         return click(item) + text("010203040506") + keys({"Return"});
       },
       {"01-02-03-04-05-06"}, {}},
      // 数据更新 by the main window's menu, a draw corrected in its edit
      // dialog opened by a click; the Escape closes the draw window, and the
      // menu's keys choose 彩种选择. The draw window stayed, 彩种 never opened.
      {"数据更新's correction, Escape, then 彩种选择 by the menu's keys",
       [&](list_window& p) {
         p.show_main();
         Tf_gxsjq& draws = p.program().draws();
         once_focused(draws, [&draws] {
           clicked(click_on(draws.b_modify));
           return text("2026104") + keys({"Tab"}) + text("010203040533") + keys({"Tab"}) + text("11") +
                  keys({"Return", "Escape", "alt", "Right", "Down", "Return"});
         });
         return keys({"alt", "Right", "Down", "Down", "Return"});
       },
       {}, {},
       [&](list_window& p) { return with_focus_alone(p.program().kinds()); },
       [&](list_window& p) {
         program_windows& w = p.program();
         EXPECT_FALSE(w.draws().isVisible());
         const t_s_dm& s = w.ctx.draw_store;
         ASSERT_EQ(s.count(), 3);
         const std::vector<std::int32_t> last(s.record(3).f.begin(), s.record(3).f.begin() + 8);
         EXPECT_EQ(last, (std::vector<std::int32_t>{2026104, 1, 2, 3, 4, 5, 33, 11}));
         static_cast<form&>(w.kinds()).close_window();
       }},
      // 覆盖导入 by a click opens the file dialog; its Return opens the
      // question from the draw window's handling, whose 是 was lost, and the
      // third Return answers the box that tells what came in.
      {"数据更新's 覆盖导入 by a click, the path, 是 to the question and the notice",
       [&](list_window& p) {
         p.show_main();
         Tf_gxsjq& draws = p.program().draws();
         once_focused(draws, [&draws, &draw_file] {
           clicked(click_on(draws.b_overlapdr));
           return text(draw_file.string()) + keys({"Return", "Return", "Return"});
         });
         return keys({"alt", "Right", "Down", "Down", "Return"});
       },
       {}, {},
       [&](list_window& p) {
         return p.program().ctx.draw_store.count() == static_cast<int>(drawn.rows.size()) &&
                with_focus_alone(p.program().draws());
       },
       [&](list_window& p) {
         program_windows& w = p.program();
         const t_s_dm& s = w.ctx.draw_store;
         ASSERT_EQ(s.count(), static_cast<int>(drawn.rows.size()));
         std::vector<std::int32_t> last{drawn.issues.back()};
         last.insert(last.end(), drawn.rows.back().begin(), drawn.rows.back().end());
         ASSERT_EQ(last.size(), 8u);
         EXPECT_EQ(std::vector<std::int32_t>(s.record(s.count()).f.begin(), s.record(s.count()).f.begin() + 8), last)
             << "the draws were imported without their special numbers";
         w.draws().close_window();
       }},
  };
  key_log log(page.answered);

  // A dialog the keys never reached would stand for good: once the bound
  // has passed, each one left standing is closed in turn.
  QTimer give_up;
  give_up.setSingleShot(true);
  QObject::connect(&give_up, &QTimer::timeout, [&give_up] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else if (auto* f = qobject_cast<form*>(modal)) f->close_window();
    give_up.start(100);
  });
  // A chain that ends in a window standing modally is looked at from
  // within that window's loop: the test's own wait runs beneath it.
  QTimer watch;
  bool looked_at = false;
  for (const chain& c : chains) {
    SCOPED_TRACE(c.what);
    page.view->sg_zqresult->set_row(1);
    const std::size_t before = page.answered.size();
    log.keys.clear();
    page.type_at_once({});
    const std::string given = c.given(page);
    looked_at = false;
    QObject::disconnect(&watch, nullptr, nullptr, nullptr);
    if (c.stands) {
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!c.stands(page)) return;
        watch.stop();
        c.left(page);
        looked_at = true;
      });
      watch.start(20);
    }
    give_up.start(15000);
    ASSERT_TRUE(testing::xdotool(given)) << given;
    EXPECT_TRUE(run_events_until(
        [&] {
          return page.answered.size() >= before + c.answers.size() &&
                 log.after(before + c.answers.size()) >= c.keys_after.size() && !QApplication::activeModalWidget() &&
                 (c.stands ? looked_at : active_on_screen(&page.window));
        },
        20000));
    give_up.stop();
    watch.stop();
    EXPECT_TRUE(!c.stands || looked_at) << "what the chain should leave never stood";
    const std::vector<std::optional<std::string>> answered(page.answered.begin() + static_cast<std::ptrdiff_t>(before),
                                                           page.answered.end());
    EXPECT_EQ(answered, c.answers);
    std::vector<std::string> after;
    for (const key_log::entry& e : log.keys) {
      EXPECT_TRUE(e.shown) << "a key reached " << e.window << " while it was hidden";
      if (e.answers >= before + c.answers.size()) after.push_back(e.window);
    }
    if (!c.answers.empty()) {
      EXPECT_EQ(after, c.keys_after);
    }
    if (page.program_ && page.program().main().isVisible()) page.hide_main();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tesmira

