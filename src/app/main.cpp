// The program entry: splash, title, every window once, the message loop.

#include <cstdio>
#include <memory>

#include <QApplication>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/wait_gate.h"
#include "platform/record_file.h"
#include "platform/settings_store.h"
#include "app/app_windows.h"
#include "shell/qt/banner_windows.h"
#include "shell/folder_lock.h"
#include "shell/qt/main_window.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  tesmira::prefer_chinese_dates();
  tesmira::input_method_in_order();
  QApplication app(argc, argv);
  tesmira::apply_default_font(app);
  // Qt's own texts (file dialogs, standard buttons) in the program's language.
  tesmira::load_chinese_translation(app);
  // Hidden dialogs and the popup closing must not end the run: only the
  // main window's close step does.
  app.setQuitOnLastWindowClosed(false);
  const std::string app_dir = tesmira::app_dir_of_executable(QCoreApplication::applicationFilePath().toStdString());
  // Before anything of the folder is read or written (the splash picture,
  // the sweep of killed saves, the settings): a second copy ends here. The
  // lock goes last, after every window's own saves.
  tesmira::folder_lock folder_lock(app_dir);
  const tesmira::folder_lock_attempt lock = folder_lock.take();
  if (const std::string in_use = tesmira::folder_in_use_message(app_dir, lock); !in_use.empty()) {
    std::fprintf(stderr, "%s\n", in_use.c_str());
    tesmira::qt_dialogs boxes;
    boxes.error(in_use);
    return 1;
  }
  // Where the system keeps no locks, the user is told what that leaves
  // unguarded, and the start goes on: refusing would lock every start out.
  if (const std::string unguarded = tesmira::folder_unguarded_message(app_dir, lock); !unguarded.empty()) {
    std::fprintf(stderr, "%s\n", unguarded.c_str());
    tesmira::qt_dialogs boxes;
    boxes.error(unguarded);
  }

  // Everything this copy reads and writes under app_dir goes into the folder
  // it locked, through the descriptor the lock holds: moved or renamed while
  // the program runs, its name may lead to another folder another copy runs
  // on. Released before the lock, after every window's own saves.
  struct kept_folder {
    kept_folder(const std::string& name, int fd) {
      if (fd >= 0) tesmira::keep_folder_by_descriptor(name, fd);
    }
    ~kept_folder() { tesmira::stop_keeping_folder(); }
  } kept(app_dir, folder_lock.folder_fd());
  // The files a first start makes from nothing are flushed to disk together
  // once the main window is up, not one wait each before it.
  tesmira::fresh_files_batch fresh_files;

  auto splash = std::make_unique<tesmira::Tf_runpic>(app_dir + "pic/splash.jpg");
  splash->show_now();
  QApplication::setApplicationName("Tesmira");

  tesmira::app_context ctx;
  tesmira::shell_state shell;
  tesmira::qt_dialogs boxes;
  tesmira::dialogs_message_sink sink(boxes);
  ctx.messages = &sink;
  tesmira::settings_store settings(tesmira::settings_store::default_folder());
  tesmira::app_windows windows(ctx, shell, boxes, settings, app_dir);
  boxes.set_owner(windows.f_main);

  splash.reset();
  windows.f_main->show_window();
  // A flush that fails is told in a box, as a failed save is.
  fresh_files.finish(tesmira::error_box_from_any_thread(boxes));
  return app.exec();
}
