#pragma once
// The combination page 超强组号 (f_zh): its first tab 红号过滤 holds the
// condition panel and starts the filter run; the page owns the engine state
// (results, weights, history hash), the condition model every control edits
// and the restore-point ring.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/qt/tab_pages.h"

#include "combine/combination_engine.h"
#include "combine/condition_model.h"
#include "combine/filter_run.h"
#include "combine/restore_points.h"
#include "conditions/qt/condition_panel.h"
#include "core/app_context.h"
#include "platform/message_sink.h"
#include "platform/qt/form.h"

class QObject;

namespace tesmira {

struct app_context;
struct shell_state;
class Tf_getchoiceextend;
class Tf_getchoiceextend_plus;
class result_list_view;

class Tf_zh : public form {
  Q_OBJECT
 public:
  Tf_zh(app_context& ctx, shell_state& shell, dialogs& d);
  ~Tf_zh() override;

  condition_model& conditions() { return *conditions_; }
  combination_engine& engine() { return *engine_; }
  condition_panel* panel() const { return panel_; }
  tjlq& restore_ring() { return restore_ring_; }
  // Published to other pages: a self-set condition through Tf_selfcond, and
  // a custom indicator whose values are picked from low .. high; the list
  // conditions other pages make go through panel()->append_… .
  void addforselfcond() { panel_->addforselfcond(); }
  void addforselfzb(const std::string& formula, std::int32_t low, std::int32_t high) {
    panel_->addforselfzb(formula, low, high);
  }
  // The tab of pc_zh that holds the main-zone condition panel made current.
  void show_condition_panel();

  // --- what the shell plugs in ------------------------------------------------
  // Panel 0 of the main window's status bar.
  std::function<void(const std::string&)> set_status;
  // The wait banner f_showpic: shown with its text and painted at once / hidden.
  std::function<void(const std::string&)> show_banner;
  std::function<void()> hide_banner;
  // The value-choice dialogs every picker of the panel opens (created once
  // with the program's windows).
  void attach_value_dialogs(Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus);
  // The red result list on ts_zqgl.
  result_list_view* result_list() const { return result_list_; }

  tab_pages* pc_zh = nullptr;
  QWidget* ts_zqgl = nullptr;  // 红号过滤
  QWidget* ts_lhgl = nullptr;  // blue-number filter (its owner fills it)
  QWidget* ts_fqgl = nullptr;  // secondary-zone filter
  QWidget* ts_sqzh = nullptr;  // two-zone pairing

  void FormCreate();
  void FormShow();
  // After the draws changed the status bar says what the page still holds,
  // as it does after every command of the list.
  void history_changed() override;
  void reset_main_conditions();
  // b_filter and b_xzsgl; `sender` tells which one was pressed.
  void b_filterClick(QObject* sender);
  // b_contfilter 继续过滤: the stored rows tested again under the conditions.
  void b_contfilterClick();
  // 批量过滤's 常规过滤: b_filter as a conventional run, whatever 组号类型 says.
  void batch_filterClick();
  // The page's one generator for 机选组号 and 过滤后机选, seeded once when the
  // page is made; a test puts a seeded one in its place.
  random_source random;
  // Writes the current main-zone conditions (the condition file's errors pass through).
  void save_main_conditions(const std::string& path);

  // True while a run is under way (the page takes no input meanwhile).
  bool running() const { return running_; }
  const filter_run_result& last_run() const { return last_run_; }

 private:
  void status(std::string_view text);
  // After a run of any outcome: the grid shows what the store holds, then
  // the final status of a completed run and what the run has to tell.
  void show_run_outcome();

  app_context& ctx_;
  shell_state& shell_;
  std::unique_ptr<condition_model> conditions_;
  std::unique_ptr<combination_engine> engine_;
  tjlq restore_ring_;
  condition_panel* panel_ = nullptr;
  result_list_view* result_list_ = nullptr;
  bool running_ = false;
  // Holds the page for one run: the run keeps the event loop painting the
  // banner, so a second press must not start another run over the first
  // one's test row. The page comes back and the banner goes on every exit.
  // Every box a run shows (a conversion error, a full list, a restore point
  // that cannot be written) first takes the banner away: it stays on top and
  // would lie over the box's buttons.
  struct run_hold : message_sink {
    Tf_zh& page;
    message_sink* next;
    explicit run_hold(Tf_zh& p) : page(p), next(p.ctx_.messages) {
      page.running_ = true;
      page.setEnabled(false);
      page.ctx_.messages = this;
    }
    ~run_hold() override {
      page.ctx_.messages = next;
      if (page.hide_banner) page.hide_banner();
      page.setEnabled(true);
      page.running_ = false;
    }
    void show_message(const std::string& text) override {
      if (page.hide_banner) page.hide_banner();
      if (next) next->show_message(text);
    }
    run_hold(const run_hold&) = delete;
    run_hold& operator=(const run_hold&) = delete;
  };
  bool regular_only_ = false;
  filter_run_result last_run_;
};

}  // namespace tesmira
