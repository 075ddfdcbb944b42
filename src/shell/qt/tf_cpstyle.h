#pragma once
// The kind chooser f_cpstyle (彩种): one radio button per selectable kind and
// the editor of the selected kind, whose 确定修改 rewrites the kind file.
// Shown modally by the kind switch, which then makes the selected kind
// current; closing it any way counts as 确定.

#include <array>

#include <QGroupBox>
#include <QLabel>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "shell/kind_edit.h"

namespace tesmira {

struct app_context;

class Tf_cpstyle : public form {
  Q_OBJECT
 public:
  Tf_cpstyle(app_context& ctx, dialogs& d);

  QGroupBox* GroupBox1;
  // rb0 .. rb6 are offered; rb7 .. rb20 exist for the kinds the file holds
  // but are never shown.
  std::array<radio_button*, 21> rb{};
  QGroupBox* GroupBox2;
  QLabel* Label2;
  edit* e_cpmm;
  QLabel* Label3;
  QLabel* Label1;
  combo_box* combo_zh_count;
  combo_box* combo_zh_from;
  QLabel* Label5;
  combo_box* combo_zh_to;
  check_box* cb_hasspec;
  QLabel* l_spec_count;
  combo_box* combo_spec_count;
  combo_box* combo_spec_from;
  QLabel* Label4;
  combo_box* combo_spec_to;
  QLabel* l_kind_type;  // kept, not shown: 乐透型 / 数字型
  button* Button1;
  button* b_ok;

  // The kind selected last: the one the switch makes current.
  int selected_kind() const { return selected_; }

  void FormCreate();
  void FormShow();
  void select_kind(int n);
  void cb_hasspecClick();
  void Button1Click();
  void b_okClick();

 private:
  kind_edit_texts texts() const;

  app_context& ctx_;
  int selected_ = 0;
};

}  // namespace tesmira
