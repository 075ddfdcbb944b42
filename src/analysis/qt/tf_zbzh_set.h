#pragma once
// 指标组合设置 (f_zbzh_set): the editor of a jigsaw's lines, one indicator
// code and name a line. The page fills it with set_lines, shows it modally
// and after OK takes lines().

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QListWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_zbzh_set : public form {
  Q_OBJECT
 public:
  explicit Tf_zbzh_set(dialogs& d);

  edit* e_zbcode;
  edit* e_zbmm;
  QListWidget* lb_zbzh_set;
  button *b_fzsr, *b_add, *b_delete, *b_clear, *b_insert, *b_modify, *b_ok, *b_cancel;

  // 辅助输入 (the program's Tf_fzsr): the formula typed, or nothing when
  // cancelled. Unset, the button does nothing.
  std::function<std::optional<std::string>()> formula_input;

  void set_lines(const std::vector<std::string>& lines);
  std::vector<std::string> lines() const;

  void b_fzsrClick();
  void b_addClick();
  void b_insertClick();
  void b_modifyClick();
  void b_deleteClick();
  void b_clearClick();
  void lb_zbzh_setClick();
  void FormShow();

 private:
  std::string new_line() const;
  // Refuses (with the message) a line beyond what a jigsaw holds.
  bool room_for_one_more();
  // False, after saying which character, when the file cannot hold the new line.
  bool new_line_storable();
  void clear_edits();
};

}  // namespace tesmira
