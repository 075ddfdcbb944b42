#pragma once
// 形态取值 (f_xtqz): the allowed values of a shape indicator ticked in a list
// (item index = shape code) with a tolerance flag. The caller fills cb_xtqz
// with the shape names, sets shape_key, shows it modally and after OK reads
// ticked_values() and cb_xtqz_rc.

#include <functional>
#include <string>
#include <vector>

#include <QListWidget>

#include "conditions/qt/tf_getchoiceextend.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

class Tf_xtqz : public form {
  Q_OBJECT
 public:
  Tf_xtqz(app_context& ctx, dialogs& d);

  QListWidget* cb_xtqz;
  check_box* cb_xtqz_rc;
  button* b_ok;
  button* b_cancel;
  button* b_allnot;
  button* b_all;
  button* b_reverse;
  button* b_glzs;

  std::string shape_key;
  // The indicator analysis window, shown modally over this dialog. Until
  // that window exists nothing is set and 过滤助手 is disabled.
  analysis_window_port open_analysis;

  // The caller's filling: every old item removed, the names added unticked.
  void set_shape_names(const std::vector<std::string>& names);
  // The codes (item indexes) of the ticked items, ascending.
  std::vector<int> ticked_values() const;

  void FormShow();
  void b_allClick();
  void b_allnotClick();
  void b_reverseClick();
  void b_glzsClick();

 private:
  app_context& ctx_;
};

}  // namespace tesmira
