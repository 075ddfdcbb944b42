#pragma once
// The draw-data window f_gxsjq (数据更新): the history in an owner-drawn grid,
// typed entry, 修改 / 删除 / 清空, text import and export, the online update
// and the way to the graphical entry. The rules live in draw_maintenance.h;
// this window reads its controls, asks its questions and shows the outcome.

#include <functional>
#include <optional>
#include <string>

#include <QGroupBox>
#include <QLabel>

#include "platform/canvas.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"
#include "platform/qt/string_grid.h"
#include "shell/draw_maintenance.h"
#include "shell/web_update.h"

namespace tesmira {

struct app_context;
struct shell_state;
class Tf_addsj;
class Tf_xgzh;

// A group box that reports a double click.
class dbl_click_group : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;
  std::function<void()> on_dbl_click;

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override;
};

inline constexpr color grid_heading_colour = rgb(255, 203, 179);
inline constexpr color grid_issue_colour = rgb(251, 232, 210);
inline constexpr color grid_number_colour = rgb(206, 255, 255);

class Tf_gxsjq : public form {
  Q_OBJECT
 public:
  Tf_gxsjq(app_context& ctx, const shell_state& shell, dialogs& d);

  string_grid* sg_sjk;
  button* b_modify;
  button* b_delete;
  button* Button4;
  button* b_adddr;
  button* b_overlapdr;
  button* b_dc;
  button* Button1;
  dbl_click_group* GroupBox2;
  QLabel* Label1;
  masked_edit* e_qs;
  QLabel* l_zh;
  masked_edit* e_zh;
  QLabel* l_spec;
  masked_edit* e_spec;
  button* Button2;
  button* b_picadd;

  // Set by the shell once the windows exist.
  Tf_addsj* f_addsj = nullptr;
  Tf_xgzh* f_xgzh = nullptr;
  std::function<void(const std::string&)> show_wait_banner;
  std::function<void()> hide_wait_banner;
  // The online update; a result that says it is unavailable is told.
  std::function<web_update_result()> run_web_update;

  // Cell colours: heading row, issue column, numbers; text black but the
  // issues, which are blue.
  static color cell_colour(int col, int row);
  static color text_colour(int col, int row);

  void FormShow();
  void fill_grid();
  void Button2Click();
  void b_modifyClick();
  void b_deleteClick();
  void Button4Click();
  void b_adddrClick(bool overwrite);
  void b_dcClick();
  void Button1Click();
  void GroupBox2DblClick();
  void b_picaddClick();

 private:
  // 修改开奖号 prefilled, until the user cancels or the texts are taken by
  // `take` (a refusal keeps the dialog open on what was typed); whether
  // they were.
  bool run_edit_dialog(const draw_entry_texts& prefill,
                       const std::function<std::string(const draw_entry_texts&)>& take);
  void draw_cell(int c, int r, const tesmira::rect& cell, canvas& cv);

  app_context& ctx_;
  const shell_state& shell_;
};

}  // namespace tesmira
