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
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;
struct shell_state;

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
  void cb_selfcondClick();
  void b_selfcondsubClick();
  void cb_wssetClick();
  void b_wsset_deleteClick();

  // The panel's part of Tf_zh.reset_main_conditions (the model is reset too).
  void reset_main();
  // Position-7 rows are shown for seven-number kinds only.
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
  void refill_custom_lines();
  void refill_self_lines();
  void refill_tail_lines();

  app_context& ctx_;
  shell_state& shell_;
  condition_model& model_;
  dialogs& dialogs_;
  std::vector<classic_row> rows_;
  tseqlist pending_custom_values_;
};

// The line of a self-set condition in lb_selfcond and of a tail condition in lb_wsset.
std::string self_condition_line(const self_condition& c);
std::string tail_condition_line(const tail_condition& c);

}  // namespace tesmira
