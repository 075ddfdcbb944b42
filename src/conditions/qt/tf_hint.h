#pragma once
// 提示 (f_hint): a read-only text shown modally.

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_hint : public form {
  Q_OBJECT
 public:
  explicit Tf_hint(dialogs& d);
  memo* m_hint;
  void FormShow();
};

}  // namespace tesmira
