#pragma once
// 对奖 (f_checkreward): the drawn numbers the two-zone tickets are checked
// against, typed or filled from the history by typing an issue.

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;

class Tf_checkreward : public form {
  Q_OBJECT
 public:
  Tf_checkreward(app_context& ctx, dialogs& d);

  QLabel* Label1;
  masked_edit* me_qs;
  QLabel* l_zh;
  masked_edit* e_zh;
  QLabel* l_spec;
  masked_edit* e_spec;
  button* b_ok;
  button* b_cancel;

  // The caller's preparation: the current kind's masks and the group names.
  void set_kind_rows(const std::string& main_label, const std::string& special_label);

  void FormShow();
  void me_qsChange();
  void b_okClick();

 private:
  app_context& ctx_;
};

}  // namespace tesmira
