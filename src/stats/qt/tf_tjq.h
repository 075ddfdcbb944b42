#pragma once
// The statistics page f_tjq 统计区: over the last N draws or a stretch of
// issues, how often each number was drawn and its omission, as the bar chart
// 号码统计柱状图 with the cold/warm/hot lists and their thresholds, and the
// per-item statistics of 分项统计一 and 分项统计二. Every statistics run fills
// all three tabs; the chart redraws from the stored tables.

#include <map>
#include <memory>
#include <string>

#include <QLabel>
#include <QTabWidget>

#include "indicators/qt/tab_controls.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "shell/coldhot_settings.h"
#include "stats/number_stats.h"

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;
class chart_view;
class Tf_coldhotset;

class Tf_tjq : public form {
  Q_OBJECT
 public:
  Tf_tjq(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings);
  ~Tf_tjq() override;

  void FormShow();
  // A statistics run; `tell`: the user pressed 开始统计, and a refused window
  // is told in a box as well as beside the bounds.
  void b_kstjClick(bool tell = false);
  void sb_fxtjChange();
  void combo_fxtj_nearqsChange();
  void rb_fxtj_nearqsClick();
  void rb_fxtj_selfClick();
  void cb_fxtj_boundChange(combo_box* bound);
  void draw_number_chart();
  void b_coldhotsetClick(coldhot_zone zone);

  // What the last run counted (kept until the next run).
  const number_stats& stats() const { return stats_; }
  const item_counts& items() const { return items_; }
  bool stats_ready() const { return stats_ready_; }
  // The threshold dialog of both buttons (made on first use).
  Tf_coldhotset& coldhot_dialog();

  // --- window bar ------------------------------------------------------------------
  radio_button* rb_fxtj_nearqs;
  combo_box* combo_fxtj_nearqs;
  near_bar* sb_fxtj;
  radio_button* rb_fxtj_self;
  combo_box* cb_fxtj_from;
  combo_box* cb_fxtj_to;
  QLabel* l_tjq;
  button* b_kstj;

  QTabWidget* PageControl2;
  QWidget* ts_jzd;
  QWidget* ts_fxtj1;
  QWidget* ts_fxtj2;

  // --- 号码统计柱状图 ----------------------------------------------------------------
  chart_view* chart;
  check_box *cb_appcs, *cb_conccs;
  radio_button *rb_hhtj, *rb_lhtj, *rb_ahm, *rb_aappcs, *rb_aconccs;
  button *b_coldhotset, *b_f_coldhotset;
  QLabel *l_coldhot, *l_f_coldhot;

  // --- 分项统计 ------------------------------------------------------------------------
  combo_box *cb_ys, *cb_blueys;

 private:
  void build_window_bar();
  void build_chart_tab();
  void build_item_tabs();
  // The window the controls choose; a custom bound still being typed gives
  // nothing to count (false).
  bool chosen_window(stats_window& w);
  void refill_coldhot(const stats_window& w);
  void show_coldhot_texts();
  void show_item_statistics();

  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  stretch_row stretch_;
  number_stats stats_;
  item_counts items_;
  stats_window window_;
  bool stats_ready_ = false;
  // The labels and edits of the per-item tabs, by object name.
  std::map<std::string, QWidget*> item_widgets_;
  std::unique_ptr<Tf_coldhotset> coldhot_dialog_;
};

}  // namespace tesmira
