#pragma once
// 自定义杀号设置 (f_selfsh_set): one indicator chosen, either a built-in one
// from a fixed list or a formula. Callers set the caption, show it modally
// and after OK read chosen_indicator(). The choice persists between showings.

#include <functional>
#include <optional>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QLabel;

namespace tesmira {

struct app_context;

class Tf_selfsh_set : public form {
  Q_OBJECT
 public:
  Tf_selfsh_set(app_context& ctx, dialogs& d);

  radio_button* rb_xtzb;
  combo_box* cb_gszb;
  radio_button* rb_selfzb;
  edit* e_selfzb;
  button* b_fzsr;
  combo_box* cb_qzfrom;
  QLabel* Label53;
  combo_box* cb_qzto;
  button* b_ok;
  button* b_cancel;

  // 辅助输入: the formula input dialog (emptied, shown modally); the typed
  // formula, or nothing when cancelled. Null: the button does nothing.
  std::function<std::optional<std::string>()> formula_input;

  // After OK: the key of the chosen entry, or the formula as typed.
  std::string chosen_indicator() const;

  void FormCreate();
  void FormShow();
  void cb_gszbChange();
  void b_fzsrClick();

 private:
  app_context& ctx_;
};

}  // namespace tesmira
