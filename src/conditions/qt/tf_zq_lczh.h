#pragma once
// 滤除组号 (f_zq_lczh): the combinations to remove from the result list,
// typed into a memo or loaded from and saved to a text file.

#include <QLabel>

#include "conditions/exclude_list.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;
class Tf_hint;

class Tf_zq_lczh : public form {
  Q_OBJECT
 public:
  Tf_zq_lczh(app_context& ctx, dialogs& d);

  QLabel* l_hint;
  memo* m_delete;
  button* b_ok;
  button* b_cancel;
  button* b_load;
  button* b_save;
  button* Button1;
  button* Button2;
  // The hint box 提示 shows; it is created after this window.
  Tf_hint* f_hint = nullptr;

  void Button1Click();
  void b_saveClick();
  void b_loadClick();
  void Button2Click();

  // The memo's lines, and those lines read as combinations of the current kind.
  std::vector<std::string> lines() const;
  exclude_list_parse parsed_list() const;

 private:
  app_context& ctx_;
};

}  // namespace tesmira
