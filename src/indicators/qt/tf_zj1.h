#pragma once
// 组件 (f_zj1): the components of the characteristic table. Two lists, the
// ones in use (in table order) and the ones that can be added; "<<" moves the
// usable one selected to the end of the used ones, ">>" the used one back
// (never the last one). Closing - by 关闭 or the title bar - rebuilds the
// shared component table from the used list. The lists keep their contents
// for the next showing.

#include <QListWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct shell_state;

class Tf_zj1 : public form {
  Q_OBJECT
 public:
  Tf_zj1(shell_state& shell, dialogs& d);

  QListWidget* lb_using;
  QListWidget* lb_usable;
  button* b_left;
  button* b_right;
  button* b_close;

  void FormShow();
  void b_leftClick();
  void b_rightClick();
  void b_closeClick();

 private:
  void rebuild_table();
  shell_state& shell_;
};

}  // namespace tesmira
