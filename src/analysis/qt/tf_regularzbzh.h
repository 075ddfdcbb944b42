#pragma once
// The two dialogs of the page's common indicator combinations 常用指标组合:
// Tf_regularzbzhset (f_regularzbzhset, "常用指标组合设置") edits a copy of
// one list with 添加 / 删除 / 修改, and Tf_regularzbzh (f_regularzbzh) is
// its entry of one line, a name and its codes. Both are made at start with
// the other windows and shown modally.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QRect>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_regularzbzh : public form {
  Q_OBJECT
 public:
  explicit Tf_regularzbzh(dialogs& d);

  QLabel* Label1;
  edit* Edit1;  // the name
  QLabel* Label2;
  edit* Edit2;  // the codes
  button* b_fzsr;
  button* b_ok;
  button* b_cancel;

  // 辅助输入: the formula input dialog's calling order (Tf_fzsr::input_formula);
  // unset, the button does nothing.
  std::function<std::optional<std::string>()> formula_input;

  void FormShow();
  void b_fzsrClick();
};

class Tf_regularzbzhset : public form {
  Q_OBJECT
 public:
  explicit Tf_regularzbzhset(dialogs& d);

  QListWidget* lb_zbzhfx_style;
  button* b_zbzhfx_add;
  button* b_zbzhfx_delete;
  button* b_zbzhfx_modify;
  button* Button1;  // 确定
  button* Button2;  // 取消

  // The entry dialog (the program's f_regularzbzh); unset, 添加 and 修改
  // do nothing.
  Tf_regularzbzh* f_regularzbzh = nullptr;

  // What 设置 of the page does: the dialog gets the lines, is shown
  // modally, and on 确定 its lines come back in order; 取消 gives nothing.
  std::optional<std::vector<std::string>> edit_lines(const std::vector<std::string>& lines);

  void set_lines(const std::vector<std::string>& lines);
  std::vector<std::string> lines() const;

  void b_zbzhfx_addClick();
  void b_zbzhfx_deleteClick();
  void b_zbzhfx_modifyClick();

 private:
  // The entry dialog shown with the caption and texts; its line on OK.
  std::optional<std::string> enter_line(const char* caption, const std::string& name, const std::string& codes);
  // The frame of the window it was opened from, to centre on when shown.
  QRect owner_frame_;
};

}  // namespace tesmira
