#pragma once
// The indicator-management page f_zbpx 指标管理: a catalogue indicator or a
// custom formula, its name and an optional range; 开始剖析 computes the series
// over the whole history and opens the analysis window embedded in the main
// window. The saved custom indicators (save/selfzb.txt) are edited here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "core/hand_over.h"
#include "indicators/custom_indicators.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/masked_edit.h"

namespace tesmira {

struct app_context;
struct shell_state;
class Tf_zbpxz;
class Tf_addselfzb;

class Tf_zbpx : public form {
  Q_OBJECT
 public:
  Tf_zbpx(app_context& ctx, shell_state& shell, dialogs& d);

  // Set once every window exists.
  Tf_zbpxz* f_zbpxz = nullptr;
  Tf_addselfzb* f_addselfzb = nullptr;
  std::function<std::optional<std::string>()> input_formula;
  // The wait banner for a series that takes long.
  std::function<void(const std::string&)> show_banner;
  std::function<void()> hide_banner;

  void FormCreate();
  void rb_yyzbClick();
  void lb_cgxlDblClick(QListWidget* list);
  void b_fzsrClick();
  void b_okClick();
  void b_addClick();
  void b_deleteClick();
  void b_modClick();
  void b_cancelClick();
  // 开始剖析 of a formula (or catalogue code) as an existing indicator under
  // the name, over the range given or the whole one: the page shows them as
  // if typed, so the user sees what was analysed.
  void analyse(const std::string& formula, const std::string& name, std::optional<range_override> range = {});
  // The items of the ten lists, in tab order.
  std::vector<std::vector<std::string>> list_items() const;
  const custom_indicator_list& saved() const { return saved_; }

  QLabel *Label1, *Label2, *Label3, *Label4, *Label23;
  radio_button *rb_yyzb, *rb_selfzb;
  edit *e_yyzb, *e_selfzb, *e_zbmm;
  masked_edit *me_zbqzfrom, *me_zbqzto;
  QTabWidget* pagecontrol1;
  std::vector<QListWidget*> lists;  // the ten lists in tab order, lb_save last
  QListWidget* lb_save;
  button *b_fzsr, *b_ok, *b_cancel, *b_add, *b_delete, *b_mod;

 private:
  void fill_saved_list();
  app_context& ctx_;
  shell_state& shell_;
  custom_indicator_list saved_;
};

}  // namespace tesmira
