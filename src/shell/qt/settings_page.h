#pragma once
// The settings page 设置 (f_set): the zone and shape explanations, rebuilt
// from the program's tables whenever their sheet is shown.

#include <QTabWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_set : public form {
  Q_OBJECT
 public:
  Tf_set(app_context& ctx, dialogs& d);

  QTabWidget* pc_set;
  QWidget* ts_fqsm;
  QWidget* TabSheet1;
  memo* Memo1;
  button* Button1;
  memo* m_xtsm;

  void FormShow();
  void fill_zone_text();   // 分区说明 and 刷新
  void fill_shape_text();  // 形态取值说明

 private:
  void sheet_changed(int index);
  app_context& ctx_;
};

}  // namespace tesmira
