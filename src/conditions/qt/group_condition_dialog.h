#pragma once
// What the self-set dialog Tf_selfcond and the tail dialog Tf_wsset share:
// a check list of the group's members, the row of allowed counts with its
// picker, the 容错 box, 全选 / 复位 / 过滤助手 / 确定 and the count list the
// caller reads after OK.

#include <functional>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>

#include "conditions/panel_logic.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;
struct shell_state;

class group_condition_dialog : public form {
  Q_OBJECT
 public:
  // The value dialog that picks the counts (choice_set_range(0, main_count),
  // nothing pre-marked). Null: 出现个数选择 does nothing.
  value_picker pick_values;
  // The indicator analysis window, shown modally over the dialog. Unset
  // (until that window exists): 过滤助手 is disabled.
  analysis_window_port open_analysis;

  // The allowed counts, ascending as picked.
  tseqlist count_list;

  // The members ticked in the check list, ascending; ticks members of the
  // list (others are left alone when `only` is false).
  std::vector<int> checked_members() const;
  void set_checked_members(const std::vector<int>& members);
  // The counts of an entry brought back for 修改, shown one blank apart.
  void set_counts(const tseqlist& counts);

  void b_selallClick();
  void b_choosegsClick();
  void b_filterzsClick();

  QListWidget* members = nullptr;  // clb_selfcond / cb1
  QLabel* label_choosegs = nullptr;
  edit* e_choosegs = nullptr;
  button* b_choosegs = nullptr;
  check_box* tolerance = nullptr;  // cb_selfcondrc / cb_selfcond_ws_rc
  button *b_selall = nullptr, *b_reset = nullptr, *b_filterzs = nullptr, *b_ok = nullptr;

 protected:
  group_condition_dialog(app_context& ctx, shell_state& shell, dialogs& d, Qt::WindowFlags flags);
  // The check list of members first .. last (item i is member first + i).
  void fill_members(int first, int last);
  void untick_members();
  // The hand-over of 过滤助手 for the ticked members.
  virtual handover_request filter_handover(const std::vector<int>& ticked) const = 0;
  void centre();

  app_context& ctx_;
  shell_state& shell_;

 private:
  int first_member_ = 0;
};

}  // namespace tesmira
