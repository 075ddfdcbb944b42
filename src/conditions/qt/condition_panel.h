#pragma once
// The condition panel of the combination page's 红号过滤 tab: the selectable
// numbers and bankers, the kind of run, the exclusion switches, the overall
// tolerance band, the run buttons and the back-test issue box, and the
// condition tabs whose 132 classic rows are built in one loop from the slot
// table. Every control edits the page's condition model at once; the model is
// what a run, a condition file and the listing read.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QListWidget>
#include <QTabWidget>
#include <QWidget>

#include "combine/condition_model.h"
#include "combine/filter_run.h"
#include "conditions/panel_logic.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;
struct shell_state;
class Tf_selfcond;
class Tf_wsset;

class condition_panel : public QWidget {
  Q_OBJECT
 public:
  condition_panel(app_context& ctx, shell_state& shell, condition_model& model, dialogs& d,
                  QWidget* parent = nullptr);

  // --- what the page plugs in ------------------------------------------------
  // The value-choice dialogs (Tf_getchoiceextend / Tf_getchoiceextend_plus).
  // HOOK: until those dialogs are wired in, a null picker makes every "..."
  // button do nothing, as a cancelled dialog would.
  value_picker pick_values;
  // Closes the indicator analysis window f_zbpxz before a modal dialog.
  std::function<void()> close_analysis_window;
  // 辅助输入 (Tf_fzsr): the formula typed, or nothing when cancelled. Null: the button does nothing.
  std::function<std::optional<std::string>()> formula_input;
  // The self-set and tail dialogs. Null: 增加 and 修改 of their tab do nothing.
  Tf_selfcond* f_selfcond = nullptr;
  Tf_wsset* f_wsset = nullptr;
  // Shows one of them modally (tests answer here instead).
  std::function<modal_result(form&)> show_dialog = [](form& f) { return f.show_modal(); };

  // --- one classic condition row ----------------------------------------------
  struct classic_row {
    const condition_slot* slot = nullptr;
    QWidget* row_widgets[4] = {};
    check_box* cb = nullptr;  // cb_<stem>
    edit* e = nullptr;        // e_<stem> (the band members have none)
    button* b = nullptr;      // b_<stem> (the band members have none)
    check_box* rc = nullptr;  // cb_<stem>rc
    bool visible = true;
  };
  const std::vector<classic_row>& rows() const { return rows_; }
  const classic_row* row_of(int slot) const;

  QTabWidget* pc_cond = nullptr;
  masked_edit *me_bzcfrom = nullptr, *me_bzcto = nullptr, *me_lsxsfrom = nullptr, *me_lsxsto = nullptr;
  button *b_zqkxhm = nullptr, *b_zqdm = nullptr;
  memo *m_zqkxhm = nullptr, *m_zqdm = nullptr;
  radio_button *rb_cgzh = nullptr, *rb_xzjz = nullptr, *rb_jxzh = nullptr;
  masked_edit* me_jxzh = nullptr;
  combo_box* cb_xzjz = nullptr;
  check_box *cb_nothistory = nullptr, *cb_notequaldist = nullptr, *cb_specnext = nullptr;
  check_box* cb_rcnumlimit = nullptr;
  combo_box *combo_rcnum_from = nullptr, *combo_rcnum_to = nullptr;
  button *b_filter = nullptr, *b_contfilter = nullptr, *b_xzsgl = nullptr;
  combo_box* cb_glqh = nullptr;
  // 自定义指标
  QListWidget* lb_selfzb = nullptr;
  check_box *cb_selfzb = nullptr, *cb_selfzbrc = nullptr;
  edit *e_selfzb = nullptr, *e_selfzbqz = nullptr;
  button *b_fzsr = nullptr, *b_selfzb = nullptr, *b_addselfzb = nullptr, *b_deleteselfzb = nullptr,
         *b_selfzb_modify = nullptr;
  // 自设条件
  QListWidget* lb_selfcond = nullptr;
  check_box *cb_selfcond = nullptr, *cb_selfcondrc = nullptr;
  button *b_addanyzh = nullptr, *b_selfcondsub = nullptr, *b_selfcond_modify = nullptr, *b_addqczh = nullptr,
         *b_addbczh = nullptr;
  // 尾数设置
  QListWidget* lb_wsset = nullptr;
  check_box* cb_wsset = nullptr;
  button *b_wsset_add = nullptr, *b_wsset_delete = nullptr, *b_wsset_modify = nullptr;

  // --- handlers ----------------------------------------------------------------
  // The toggle family (cb_<stem>Click, with cb_bzcClick / cb_lsxsClick for 34 / 35).
  void classic_click(int slot);
  // The picker family (b_<stem>Click).
  void classic_pick(int slot);
  void cb_rcnumlimitClick();
  void b_zqkxhmClick();
  void b_zqdmClick();
  void rb_cgzhClick();
  void rb_xzjzClick();
  void rb_jxzhClick();
  void cb_selfzbClick();
  void b_fzsrClick();
  void b_selfzbClick();
  void b_addselfzbClick();
  void b_deleteselfzbClick();
  void b_selfzb_modifyClick();
  void cb_selfcondClick();
  void b_addanyzhClick();
  void b_selfcondsubClick();
  void b_selfcond_modifyClick();
  void cb_wssetClick();
  void b_wsset_addClick();
  void b_wsset_deleteClick();
  void b_wsset_modifyClick();

  // --- what other pages hand to this page ------------------------------------
  // Tf_zh.addforselfcond: one self-set condition through Tf_selfcond, then
  // the notice of what was exported and the switch ticked.
  void addforselfcond();
  // Tf_zh.addforselfzb: one custom indicator whose values are picked from
  // low .. high (an empty formula does nothing); asks whether it is tolerant.
  void addforselfzb(const std::string& formula, std::int32_t low, std::int32_t high);
  // The one way other pages append list conditions: the entry goes into its
  // table with its line, the list shows it and the tab's switch is ticked
  // (its handler run). A full table, and for a custom indicator a formula the
  // filter could not use, are refused with a message (false).
  bool append_custom_indicator(const std::string& formula, bool tolerance, const tseqlist& values);
  bool append_self_condition(const std::vector<int>& numbers, const tseqlist& counts, bool tolerance);
  // 自定义指标 begun anew with the formula in e_selfzb and its tab in front,
  // for the user to pick the values: a switch already on is run off first,
  // which empties the list.
  void edit_custom_indicator(const std::string& formula);
  bool append_tail_condition(const std::vector<int>& digits, const tseqlist& counts, bool tolerance, bool once);

  // The panel's part of Tf_zh.reset_main_conditions (the model is reset too).
  void reset_main();
  // Puts every control back from the model: ticks, values edits, band edits,
  // memos, the run kind, the three lists and the enabled states their
  // handlers would leave. Runs no handler and changes nothing in the model;
  // loading a condition file, a restore point and the kind switch end with it.
  void show_model();
  // Only the rows the kind can use are shown (slot_row_visible).
  void show_kind_rows(int main_count);
  run_kind selected_run_kind() const;
  // Tf_zh.pending_custom_values: the values last confirmed with 取值.
  const tseqlist& pending_custom_values() const { return pending_custom_values_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_left_column(QWidget* host);
  void build_condition_tabs();
  QWidget* build_row_page(const std::vector<const condition_slot*>& members, bool hint);
  QWidget* build_custom_tab();
  QWidget* build_self_tab();
  QWidget* build_tail_tab();
  classic_row* row_by_slot(int slot);
  std::optional<std::vector<int>> pick(const value_pick_request& r);
  void close_analysis() {
    if (close_analysis_window) close_analysis_window();
  }
  // Picks numbers for 可选号码 (list −2) or 胆码 (list −1); the cursor comes back.
  std::optional<std::vector<int>> pick_numbers(int list_index);
  // Refuses a custom formula the filter could not use (its message shown).
  bool custom_formula_usable(const std::string& formula);
  // Tf_selfcond reset for 增加 / 修改; Tf_selfcond / Tf_wsset shown, true on OK.
  void prepare_selfcond();
  // 增加's dialog for a new self-set condition: false when the table is full
  // (after the message) or the dialog was cancelled.
  bool new_self_condition_chosen();
  bool run_dialog(form& f);
  // The entry of the line selected for 修改 (from 1), or 0: nothing
  // selected (after the message) or a line past the table.
  int entry_to_modify(QListWidget* box, int count);
  // The tab's switch ticked and its handler run, whether or not it was ticked.
  void tick_switch(check_box* box, void (condition_panel::*handler)());
  void show_custom_lines();
  void show_self_lines();
  void show_tail_lines();
  // Enabled states of a tab's controls as its switch's handler leaves them.
  void enable_custom_controls(bool on);
  void enable_self_controls(bool on);
  void enable_tail_controls(bool on);
  void show_run_kind();

  app_context& ctx_;
  shell_state& shell_;
  condition_model& model_;
  dialogs& dialogs_;
  std::vector<classic_row> rows_;
  tseqlist pending_custom_values_;
  bool showing_model_ = false;
};

}  // namespace tesmira
