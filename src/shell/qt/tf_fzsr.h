#pragma once
// 辅助输入 (f_fzsr): composes a formula from catalogues of codes and the
// saved custom indicators; accepts only a formula that passes gs_check.

#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QAbstractButton>
#include <QTabWidget>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;

// The blank before an item's text, and the least gap between a code and its explanation.
inline constexpr int catalogue_text_margin = 4;
inline constexpr int catalogue_column_gap = 16;

class Tf_fzsr : public form {
  Q_OBJECT
 public:
  Tf_fzsr(app_context& ctx, dialogs& d);

  QLabel* Label1;
  edit* e_fzsr;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QTabWidget* PageControl1;
  // PageControl1's tabs as rows of buttons (its own bar is hidden).
  QWidget* tab_rows = nullptr;
  std::vector<QAbstractButton*> tab_buttons;
  static constexpr int tabs_per_row = 6;
  // Where the explanations of every list begin, from the item's left edge
  // (after catalogue_text_margin).
  int explanation_column = 0;
  // The eleven lists in tab order (lb_cg .. ListBox3); lb_save among them.
  std::vector<QListWidget*> lists;
  QListWidget* lb_save = nullptr;
  QWidget* ts_operators = nullptr;  // the 运算符及函数 sheet
  button* b_ok;
  button* b_cancel;

  void FormShow();
  // The one double-click handler of every list.
  void list_dblclick(QListWidget* list);
  void b_okClick();

  // The calling order every 辅助输入 button uses: empty e_fzsr, show
  // modally, and on OK the trimmed formula.
  std::optional<std::string> input_formula();

 private:
  // From the dialog's layout edge to where an item's text starts in a list.
  int list_text_left() const;
  app_context& ctx_;
};

}  // namespace tesmira
