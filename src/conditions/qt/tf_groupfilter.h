#pragma once
// 批量过滤 (f_groupfilter): the list of main-zone condition files the batch
// filtering runs with, in list order.

#include <QGroupBox>
#include <QListWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_groupfilter : public form {
  Q_OBJECT
 public:
  Tf_groupfilter(app_context& ctx, dialogs& d);

  QListWidget* lb_cond;
  QGroupBox* GroupBox1;
  button* b_add;
  button* Button1;
  button* Button4;
  button* Button2;
  button* Button3;

  void b_addClick();
  void Button1Click();
  void Button4Click();

  std::vector<std::string> files() const;

 private:
  app_context& ctx_;
};

}  // namespace tesmira
