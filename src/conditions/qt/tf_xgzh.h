#pragma once
// 修改组号 (f_xgzh): an issue, a set of main numbers and a set of special
// numbers; each caller shows the rows it needs and reads the texts after OK.

#include <functional>
#include <string>

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;

class Tf_xgzh : public form {
  Q_OBJECT
 public:
  Tf_xgzh(app_context& ctx, dialogs& d);

  QLabel* l_qs;
  masked_edit* e_qs;
  QLabel* l_zh;
  masked_edit* e_zh;
  QLabel* l_spec;
  masked_edit* e_spec;
  button* b_ok;
  button* b_cancel;

  // The kind switch's part: the current kind's masks and the group names.
  void set_kind_rows(const std::string& main_label, const std::string& special_label);

  // What the caller makes of the texts at OK: takes them (and returns "") or
  // returns why not. A refusal is shown and the dialog stays with the texts
  // as the user typed them, to be mended; so does an error the caller
  // raises (a field that is no number, a save that failed). Only what was
  // taken closes the dialog with OK.
  using texts_taker = std::function<std::string()>;
  modal_result show_taking_modal(texts_taker take);

  // Shown for a row of a result list (添加组号, 修改组号): OK then judges the
  // numbers of each shown zone as 载入组号 judges a line, so no number may
  // stand twice. A plain show_modal judges the issue and the ranges only.
  modal_result show_ticket_modal();

  // Why the shown texts are no issue and numbers of the current kind ("" when
  // they are); with `ticket`, no number of a zone may stand twice. A field
  // that is no number raises conversion_error naming it ("红号6不能为空").
  std::string shown_texts_refusal(bool ticket) const;

  void FormShow();
  void b_okClick();

 private:
  app_context& ctx_;
  texts_taker take_;
};

}  // namespace tesmira
