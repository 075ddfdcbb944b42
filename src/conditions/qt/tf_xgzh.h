#pragma once
// 修改组号 (f_xgzh): an issue, a set of main numbers and a set of special
// numbers; each caller shows the rows it needs and reads the texts after OK.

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

  // Shown for a row of a result list (添加组号, 修改组号): OK then judges the
  // numbers of each shown zone as 载入组号 judges a line, so no number may
  // stand twice. The draw-data window's showings (show_modal) are not
  // judged so: a draw of a 数字型 kind may repeat a digit.
  modal_result show_ticket_modal();

  void FormShow();
  void b_okClick();

 private:
  app_context& ctx_;
  bool ticket_ = false;
};

}  // namespace tesmira
