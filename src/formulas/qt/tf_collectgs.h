#pragma once
// The formula collection window f_collectgs: a modeless list in which the
// user gathers formulas while testing them, saved as or loaded from a
// formula set file.

#include <string>

#include <QListWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_collectgs : public form {
  Q_OBJECT
 public:
  Tf_collectgs(app_context& ctx, dialogs& d);

  QListWidget* l_gs;
  edit* e_add;
  button* b_add;
  button* b_modify;
  button* b_delete;
  button* b_clear;
  button* b_save;
  button* b_load;

  // One formula more at the end of the list (trimmed), as 添加 adds the edit's.
  void add(const std::string& formula);
  void b_addClick();
  void b_modifyClick();
  void b_deleteClick();
  void b_clearClick();
  void l_gsClick();
  void b_saveClick();
  void b_loadClick();

 private:
  void show_count();
  app_context& ctx_;
};

}  // namespace tesmira
