#pragma once
// 选择 (f_condchoice): which lines the condition right/wrong test shows.

#include <QGroupBox>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_condchoice : public form {
  Q_OBJECT
 public:
  explicit Tf_condchoice(dialogs& d);

  QGroupBox* GroupBox1;
  radio_button* rb_1;
  radio_button* rb_2;
  radio_button* rb_3;
  button* b_ok;

  enum class choice { all = 1, right_only = 2, wrong_only = 3 };
  // The selected button; it stays as the user left it.
  choice selected() const;
};

}  // namespace tesmira
