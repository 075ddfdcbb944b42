#pragma once
// The 自定义指标 sub-tab of the blue and of the secondary tab: a switch, a
// formula with its 辅助输入, 容错 and 取值, and the list of custom indicators
// with 添加, 删除 and 修改. The list lives in the condition model; the editor
// edits it there and shows it.

#include <functional>
#include <optional>
#include <string>

#include <QListWidget>
#include <QWidget>

#include "combine/condition_model.h"
#include "conditions/qt/zone_pickers.h"
#include "platform/qt/controls.h"

namespace tesmira {

struct app_context;
struct shell_state;

class zone_custom_editor : public QWidget {
  Q_OBJECT
 public:
  // `prefix` names the controls: "lhgl" gives cb_lhgl_selfzb, e_lhgl_selfzb_gs, …
  zone_custom_editor(app_context& ctx, shell_state& shell, dialogs& d, const std::string& prefix,
                     bool& custom_on, tfqgl_selfzb& table, tseqlist& pick_list, QWidget* parent = nullptr);

  zone_picker pick_values;
  std::function<std::optional<std::string>()> formula_input;
  std::function<void()> close_analysis_window;

  check_box* cb_selfzb;      // cb_<p>_selfzb "自定义指标"
  edit* e_selfzb_gs;         // the formula
  button* b_fzsr;            // " 辅助输入 "
  check_box* cb_selfzb_rc;   // "容错"
  edit* e_selfzb_qz;         // the picked values
  button *b_selfzb_qz, *b_selfzb_add, *b_selfzb_delete, *b_selfzb_modify;
  QListWidget* lb_selfzb;

  void cb_selfzbClick();
  void b_fzsrClick();
  void b_selfzb_qzClick();
  void b_selfzb_addClick();
  void b_selfzb_deleteClick();
  void b_selfzb_modifyClick();

  // The controls from the model (after a reset or a condition file), no handler run.
  void show_model();
  // What other pages export: the entry goes into the table with its line,
  // the edits are emptied and the switch ticked (its handler run). A full
  // table or a formula the filter could not use is refused with a message.
  bool append_custom_indicator(const std::string& formula, bool tolerance, const tseqlist& values);

 private:
  custom_condition_list list() { return {table_.nodes, std::span<tseqlist>(table_.values), table_.count}; }
  void enable(bool on);
  void show_lines();
  bool formula_usable(const std::string& formula);
  void close_analysis() {
    if (close_analysis_window) close_analysis_window();
  }

  app_context& ctx_;
  shell_state& shell_;
  dialogs& dialogs_;
  bool& custom_on_;
  tfqgl_selfzb& table_;
  tseqlist& pick_list_;
  bool syncing_ = false;
};

}  // namespace tesmira
