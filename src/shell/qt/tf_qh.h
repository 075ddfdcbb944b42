#pragma once
// The issue picker f_qh: a combo box of every issue of the history (typed
// text accepted), the last one chosen; callers ask it for an issue.

#include <optional>
#include <string>

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_qh : public form {
  Q_OBJECT
 public:
  Tf_qh(app_context& ctx, dialogs& d);
  QLabel* Label1;
  combo_box* cb_qh;
  button* b_ok;
  void FormShow();
  // Shown modally: the issue in cb_qh after OK (as typed), nothing otherwise.
  std::optional<std::string> ask_issue();

 private:
  app_context& ctx_;
};

}  // namespace tesmira
