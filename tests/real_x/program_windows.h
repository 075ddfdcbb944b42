#pragma once
// The program's windows as the real-window tests drive them, and the user's
// input given to them through xdotool: the windows wired as the program
// wires them, on folders of their own, and the commands that type, press
// and click as a user does.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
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
#include "window_ready.h"
#include "x_session.h"

namespace tesmira::testing {

inline bool active_on_screen(QWidget* w) {
  return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
         QGuiApplication::focusWindow() == w->windowHandle();
}

// A dialog the keys never reached would stand for good: closed after a
// bound, by a timer of this showing only.
struct closed_in_time {
  QTimer timer;
  explicit closed_in_time(form& f) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &f, [&f] { f.close_window(); });
    timer.start(15000);
  }
};

// The program's own windows, as it wires them, on a folder of their own
// (a temporary one, or the one given), over three draws: the main window
// with its menu, 数据更新 with its edit dialog and the real boxes and file
// dialogs.
struct program_windows {
  QTemporaryDir dir;
  const std::string folder;
  std::string app_dir = folder + "/app/";
  app_context ctx;
  shell_state shell;
  qt_dialogs boxes;
  dialogs_message_sink sink{boxes};
  settings_store settings{folder + "/config"};
  std::unique_ptr<app_windows> w;
  explicit program_windows(const std::string& on = {}) : folder(on.empty() ? dir.path().toStdString() : on) {
    std::filesystem::create_directories(app_dir + "database");
    ctx.messages = &sink;
    ctx.app_dir = app_dir;
    w = std::make_unique<app_windows>(ctx, shell, boxes, settings, app_dir);
    // Given after the windows are made: their making starts the history anew.
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}, {13, 14, 15, 16, 17, 18, 9}}, 2026094);
    ctx.draw_store.set_file_name(draw_file_path(app_dir, 0));
    boxes.set_owner(w->f_main);
    w->f_main->fetch_page = [](const std::string&) { return std::optional<std::string>(); };
    w->f_main->end_application = [] {};
  }
  Tf_main& main() { return *w->f_main; }
  Tf_gxsjq& draws() { return w->window<Tf_gxsjq>("f_gxsjq"); }
  QWidget& kinds() { return *w->find("f_cpstyle"); }
};

// The result list of the combination page in a window of its own, its
// menu's dialogs wired in as the program wires them: the issue picker, the
// combination's edit, the real save dialog. What the dialogs answered is
// kept; the prize check itself is not run.
struct list_window {
  app_context ctx;
  combination_engine engine{7u};
  scripted_dialogs script;
  qt_dialogs boxes;
  QWidget window;
  result_list_view* view;
  Tf_qh picker{ctx, script};
  Tf_xgzh edit{ctx, script};
  std::vector<std::optional<std::string>> answered;
  // A dialog left unanswered is closed after a while (else a test whose
  // keys never reached it would stand for good).
  bool close_unanswered = true;
  list_window() {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}, {13, 14, 15, 16, 17, 18, 9}}, 2026094);
    engine.main_results.clear(6);
    add_result_row(engine.main_results, {1, 2, 3, 4, 5, 6});
    add_result_row(engine.main_results, {7, 8, 9, 10, 11, 12});
    view = new result_list_view(ctx, engine, boxes, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    window.resize(640, 400);
    window.move(50, 50);
    picker.move(300, 200);
    edit.move(300, 200);
    view->pick_issue = [this]() -> std::optional<std::string> {
      std::optional<closed_in_time> bound;
      if (close_unanswered) bound.emplace(picker);
      answered.push_back(picker.ask_issue());
      return std::nullopt;
    };
    edit.set_kind_rows("红号:", "蓝号:");
    view->edit_combination = [this](const combination_edit_request& r) -> std::optional<std::string> {
      for (QWidget* w : std::initializer_list<QWidget*>{edit.l_qs, edit.e_qs, edit.l_spec, edit.e_spec}) w->hide();
      edit.e_zh->set_text_u8(r.initial);
      std::optional<closed_in_time> bound;
      if (close_unanswered) bound.emplace(edit);
      answered.push_back(edit.show_modal() == modal_result::ok ? std::optional(edit.e_zh->text_u8()) : std::nullopt);
      return std::nullopt;
    };
    window.show();
    screen_reader screen(session->display());
    stands_ready(window, screen);
  }
  // Made at first use: the main window stands maximised over the page.
  program_windows& program() {
    if (!program_) program_ = std::make_unique<program_windows>();
    return *program_;
  }
  // The main window shown with the focus.
  void show_main() {
    program().main().show_window();
    ASSERT_TRUE(run_events_until([&] { return active_on_screen(&program().main()); }, hang_bound_ms));
    // The start's notice would stand over the draw window's buttons.
    program().w->f_informdownload->hide();
  }
  // The main window gone, the focus back on the page.
  void hide_main() {
    ASSERT_TRUE(run_events_until([&] { return !QApplication::activeModalWidget(); }, hang_bound_ms));
    program().main().hide();
    window.activateWindow();
    ASSERT_TRUE(run_events_until([&] { return active_on_screen(&window); }, hang_bound_ms));
  }
  std::unique_ptr<program_windows> program_;
  // The keys, from 结果处理 with the focus on, at once.
  void type_at_once(const std::vector<std::uint32_t>& keys) {
    // The window manager gives the focus back once the last dialog is gone.
    ASSERT_TRUE(run_events_until(
        [&] { return !QApplication::activeModalWidget() && active_on_screen(&window); }, hang_bound_ms));
    view->b_result->setFocus();
    screen_reader user(session->display());
    for (std::uint32_t k : keys) user.key(k);
  }
};

// xdotool's commands: keys by their names, text key by key, a click at a
// point of the screen.
inline std::string keys(std::initializer_list<const char*> names) {
  std::string s = "key --delay 0";
  for (const char* n : names) s += std::string(" ") + n;
  return s + " ";
}
// As keys: xdotool's type takes every word after it as its text. A
// character the keyboard map lacks is given a spare key for its moment.
inline std::string text(const std::string& t) {
  std::string s = "key --delay 0";
  for (const char32_t c : QString::fromStdString(t).toUcs4()) {
    if (c >= '0' && c <= '9') s += std::string(" ") + static_cast<char>(c);
    else if (c == '/') s += " slash";
    else if (c == '.') s += " period";
    else if (c < 0x80) s += std::string(" ") + static_cast<char>(c);
    else s += " " + QStringLiteral("U%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper().toStdString();
  }
  return s + " ";
}
inline std::string click(QPoint p) {
  return "mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1 ";
}
inline QPoint centre_of(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
// By the window's place as the server has it: the toolkit may not yet
// have heard where the window manager put a window just shown.
inline std::string click_on(QWidget* w) {
  const QPoint p = w->mapTo(w->window(), w->rect().center());
  return "mousemove --window " + std::to_string(w->window()->winId()) + " " + std::to_string(p.x()) + " " +
         std::to_string(p.y()) + " click 1 ";
}

}  // namespace tesmira::testing
