#pragma once
// Windows of the pages and dialogs whose own work is built elsewhere. Each is
// created once at start with its instance name and caption, so the menu, the
// tab rule and the start-up order work; its owner replaces the class with
// the real window.

#include <memory>
#include <string>

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
// The combination page is a window of its own now; this keeps its users compiling.
#include "conditions/qt/tf_zh.h"

namespace tesmira {

class placeholder_window : public form {
  Q_OBJECT
 public:
  // A page fills a tab sheet; a dialog is shown modally and has a 关闭 button.
  enum class role { page, dialog };
  placeholder_window(dialogs& d, const std::string& instance_name, const std::string& caption, role r);
  button* b_close = nullptr;
};


}  // namespace tesmira
