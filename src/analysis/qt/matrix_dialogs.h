#pragma once
// The two dialogs of the matrix tab's 设置行列式: the matrix editor
// Tf_jzset "矩阵设置" (10 x 10 boxes of "空" and "00" .. "99", the size and a
// name) and the save choice Tf_hns_save "保存" (as a built-in layout, in a
// file of one's own, or not at all).

#include <array>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "analysis/number_matrix.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

class Tf_jzset : public form {
  Q_OBJECT
 public:
  explicit Tf_jzset(dialogs& d, QWidget* parent = nullptr);

  // Shows the boxes of the first cb_jz_c columns and cb_jz_r rows, sets every
  // other box to "空" and hides it, and fits the panel and the window.
  void resize_matrix();
  // The name, size and texts of the boxes inside the size.
  matrix_design design() const;
  void b_resetClick();

  QWidget* panel;
  // cells[row][column]
  std::array<std::array<combo_box*, 10>, 10> cells{};
  QGroupBox* group;
  combo_box* cb_jz_c;
  combo_box* cb_jz_r;
  edit* e_qm;
  button* b_reset;
  button* b_ok;
  button* b_cancel;
};

class Tf_hns_save : public form {
  Q_OBJECT
 public:
  explicit Tf_hns_save(dialogs& d, QWidget* parent = nullptr);

  radio_button* rb_1;  // 存储为内置行列式
  radio_button* rb_2;  // 另存为
  radio_button* rb_3;  // 暂时不保存
  combo_box* cb_sort;  // the ten built-in names
  button* b_ok;
  button* b_cancel;
};

}  // namespace tesmira
