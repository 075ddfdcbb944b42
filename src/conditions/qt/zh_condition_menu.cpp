#include "conditions/qt/zh_condition_menu.h"

#include <QAction>
#include <QGridLayout>
#include <QMouseEvent>

#include "combine/batch_filter.h"
#include "combine/condition_file.h"
#include "combine/restore_points.h"
#include "conditions/condition_listing.h"
#include "conditions/qt/tf_condchoice.h"
#include "conditions/qt/tf_groupfilter.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/conversion.h"
#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/guarded.h"
#include "platform/qt/text_viewer.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

constexpr const char* main_filter = "主区过滤条件格式文件(*.zh)|*.zh";

// Runs a file operation; what stops it is shown in the error box.
template <class F>
bool reported(dialogs& d, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    d.error(error_box_text(e));
    return false;
  }
}

// Ends a batch after a file that could not be read.
struct batch_stopped {};

}  // namespace

zh_condition_menu::zh_condition_menu(Tf_zh& page, app_context& ctx, dialogs& d)
    : QObject(&page), page_(page), ctx_(ctx), dialogs_(d) {
  setObjectName("zh_condition_menu");
  condition_panel* panel = page_.panel();
  QWidget* run_box = panel->b_filter->parentWidget();
  b_gl = new button("过滤操作", run_box);
  b_gl->setObjectName("b_gl");
  // Any mouse button opens the menu, on the press; the keyboard's click too.
  b_gl->installEventFilter(this);
  b_gl->on_click = [this] { b_glMouseDown(); };
  if (auto* grid = qobject_cast<QGridLayout*>(run_box->layout())) grid->addWidget(b_gl, 2, 0);

  pm_gl = new QMenu(b_gl);
  pm_gl->setObjectName("pm_gl");
  auto item = [this](QMenu* menu, QAction*& target, const char* name, const char* caption,
                     void (zh_condition_menu::*handler)()) {
    target = menu->addAction(QString::fromUtf8(caption));
    target->setObjectName(name);
    connect(target, &QAction::triggered, this,
            [this, handler] { run_guarded(dialogs_, [this, handler] { (this->*handler)(); }); });
  };
  item(pm_gl, N4, "N4", "重置", &zh_condition_menu::N4Click);
  item(pm_gl, N8, "N8", "保存条件", &zh_condition_menu::N8Click);
  item(pm_gl, N10, "N10", "载入条件", &zh_condition_menu::N10Click);
  item(pm_gl, N11, "N11", "显示条件", &zh_condition_menu::N11Click);
  n_restore = pm_gl->addMenu("恢复操作");
  n_restore->setObjectName("n_restore");
  N12 = n_restore->menuAction();
  N12->setObjectName("N12");
  item(n_restore, N14, "N14", "载入常规过滤条件", &zh_condition_menu::N14Click);
  item(n_restore, N15, "N15", "覆盖常规过滤条件", &zh_condition_menu::N15Click);
  N16 = n_restore->addSeparator();
  N16->setObjectName("N16");
  item(n_restore, N17, "N17", "载入上次退出前的过滤条件", &zh_condition_menu::N17Click);
  item(n_restore, N18, "N18", "恢复上一次过滤条件", &zh_condition_menu::N18Click);
  item(pm_gl, N13, "N13", "条件对错", &zh_condition_menu::N13Click);
  item(pm_gl, N3, "N3", "批量过滤", &zh_condition_menu::N3Click);

  open_text_file = [](const std::string& path) { return open_with_default_program(path); };
}

zh_condition_menu::~zh_condition_menu() = default;

bool zh_condition_menu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == b_gl && event->type() == QEvent::MouseButtonPress) {
    b_glMouseDown();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void zh_condition_menu::b_glMouseDown() {
  // Below the button's lower-left corner, whichever button was pressed.
  pm_gl->popup(b_gl->mapToGlobal(QPoint(0, b_gl->height())));
}

std::string zh_condition_menu::save_folder() const { return ctx_.app_dir + "save/"; }

bool zh_condition_menu::save_main(const std::string& path) {
  return reported(dialogs_, [&] { page_.save_main_conditions(path); });
}

bool zh_condition_menu::load_main(const std::string& path) {
  // The codec checks the whole file before it changes the model, so a file
  // that cannot be read leaves the conditions as they were.
  const bool ok = reported(dialogs_, [&] { load_main_conditions(page_.conditions(), ctx_.kind.main_max, path); });
  if (ok) page_.panel()->show_model();
  return ok;
}

void zh_condition_menu::N4Click() { page_.reset_main_conditions(); }

void zh_condition_menu::N8Click() {
  const auto chosen = dialogs_.save_file(
      {main_filter, "保存主区过滤条件", save_folder(), ".zh"});
  if (chosen) save_main(*chosen);
}

void zh_condition_menu::N10Click() {
  const auto chosen = dialogs_.open_file({main_filter, " 打开主区过滤条件存储文件", save_folder()});
  if (chosen) load_main(*chosen);
}

void zh_condition_menu::open_listing(const std::string& path, const std::string& caption) {
  // Only a complete listing is opened. Where no editor opens it, our own
  // window shows what the file holds.
  if (open_text_file && open_text_file(path)) return;
  std::vector<std::string> lines;
  if (!reported(dialogs_, [&] { lines = read_gbk_lines(path); })) return;
  if (!viewer_) viewer_ = std::make_unique<text_viewer>(dialogs_);
  viewer_->show_lines(caption + " - " + path, lines);
}

void zh_condition_menu::N11Click() {
  const std::string path = condition_listing_path(ctx_.app_dir);
  const bool written = reported(dialogs_, [&] {
    write_condition_listing(path, condition_listing_lines(page_.conditions(), ctx_.kind.main_max));
  });
  if (written) open_listing(path, "显示条件");
}

void zh_condition_menu::N13Click() {
  if (!pick_issue) return;
  const auto issue_text = pick_issue();
  if (!issue_text) return;
  std::int32_t issue = 0;
  if (!reported(dialogs_, [&] { issue = to_int(trimmed_view(*issue_text), "期号"); })) return;
  // Refused before the choice is asked: there is nothing to judge.
  bool found = false;
  const t_s_dm& ds = ctx_.draw_store;
  for (int j = 1; j <= ds.count() && !found; ++j) found = ds.record(j)[0] == issue;
  if (!found) {
    dialogs_.message(std::string(issue_not_in_history_message));
    return;
  }
  int mode = 1;
  if (f_condchoice) {
    // Closing the choice by its title bar is a cancel: nothing is written.
    if (f_condchoice->show_modal() != modal_result::ok) return;
    mode = static_cast<int>(f_condchoice->selected());
  }
  right_wrong_result result;
  const bool done = reported(dialogs_, [&] { result = right_wrong_listing(ctx_, page_.conditions(), issue, mode); });
  if (!done) return;
  if (!result.judged) {
    dialogs_.message(result.message);
    return;
  }
  const std::string path = condition_listing_path(ctx_.app_dir);
  if (reported(dialogs_, [&] { write_condition_listing(path, result.lines); })) open_listing(path, "条件对错");
}

void zh_condition_menu::N14Click() {
  const std::string path = save_folder() + "cgset.zh";
  if (!file_exists(path)) {
    dialogs_.message(std::string(regular_set_missing_message));
    return;
  }
  load_main(path);
}

void zh_condition_menu::N15Click() { save_main(save_folder() + "cgset.zh"); }

void zh_condition_menu::N17Click() {
  const std::string path = ctx_.app_dir + "exitset.zh";
  if (!file_exists(path)) {
    dialogs_.message(std::string(exit_set_missing_message));
    return;
  }
  load_main(path);
}

void zh_condition_menu::N18Click() {
  const restore_step step = step_back_restore_point(page_.restore_ring(), ctx_.app_dir);
  switch (step.result) {
    case restore_step::outcome::nothing_to_restore:
      dialogs_.message(std::string(nothing_to_restore_message));
      break;
    case restore_step::outcome::file_missing:
      dialogs_.message(std::string(restore_file_missing_message));
      break;
    case restore_step::outcome::load:
      load_main(step.path);
      break;
  }
}

void zh_condition_menu::N3Click() {
  if (!f_groupfilter || f_groupfilter->show_modal() != modal_result::ok) return;
  condition_panel* panel = page_.panel();
  batch_hooks hooks;
  hooks.exists = [](const std::string& path) { return file_exists(path); };
  hooks.load = [this](const std::string& path) {
    // A file that cannot be read ends the batch after its error box.
    if (!load_main(path)) throw batch_stopped{};
  };
  hooks.run = [this, panel](batch_run run) {
    // As if the user had pressed the button, whether or not it is enabled now;
    // the first file runs the conventional filter whatever 组号类型 says.
    if (run == batch_run::regular) {
      page_.batch_filterClick();
    } else if (panel->b_contfilter->on_click) {
      panel->b_contfilter->on_click();
    } else {
      return;
    }
    // A run's own refusal (a blank bound, say) ends only that file's run; an
    // error box (a text that is no integer, a list that no longer fits) ends
    // the batch, since every later file would repeat it on results that were
    // never refreshed.
    using outcome = filter_run_result::outcome;
    const outcome o = page_.last_run().result;
    if (o == outcome::conversion_failed || o == outcome::capacity_exceeded) throw batch_stopped{};
  };
  try {
    run_batch_filter(f_groupfilter->files(), hooks);
  } catch (const batch_stopped&) {
    return;
  }
  dialogs_.message(std::string(batch_done_message));
}

}  // namespace tesmira
