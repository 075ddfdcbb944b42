#pragma once
// 添加自定义指标 (f_addselfzb): one custom indicator's formula and name for
// the indicator-management page; 确定 closes only on a formula of valid form.

#include <functional>
#include <optional>
#include <string>

#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_addselfzb : public form {
  Q_OBJECT
 public:
  Tf_addselfzb(app_context& ctx, dialogs& d);

  // 辅助输入: the formula-input dialog's calling order (set once it exists).
  std::function<std::optional<std::string>()> input_formula;

  // Empties or fills both edits, captions the dialog and shows it; the
  // formula and the name on 确定.
  std::optional<std::pair<std::string, std::string>> ask(const std::string& caption, const std::string& formula,
                                                         const std::string& name);

  void b_fzsrClick();
  void b_okClick();

  QLabel *Label1, *Label2;
  edit *Edit1, *Edit2;
  button *b_fzsr, *b_ok, *b_cancel;

 private:
  app_context& ctx_;
};

}  // namespace tesmira
