#pragma once
// The two-zone tab ts_sqzh of the combination page: pairing of the main and
// special results into tickets, random tickets, the prize check by level,
// the printable list and the ticket grid's menu.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "combine/pairing.h"
#include "conditions/qt/fqgl_tab.h"
#include "platform/qt/controls.h"
#include "platform/qt/masked_edit.h"
#include "platform/qt/string_grid.h"
#include "platform/qt/text_viewer.h"

namespace tesmira {

struct app_context;
class combination_engine;

class sqzh_tab : public QWidget {
  Q_OBJECT
 public:
  sqzh_tab(app_context& ctx, combination_engine& engine, special_zone_state& zones, dialogs& d,
           QWidget* parent = nullptr);

  // --- what the page plugs in -------------------------------------------------
  std::function<void(const std::string&)> set_status;
  ticket_editor edit_ticket;
  // f_checkreward shown modally with the kind's masks: the texts of e_zh and
  // e_spec after OK.
  std::function<std::optional<ticket_edit_answer>()> ask_draw;
  // The printable list is handed to the desktop's text viewer; false when
  // none opened it, and the list is shown in a window of our own.
  std::function<bool(const std::string&)> open_text_file;
  text_viewer* print_viewer() const { return viewer_.get(); }

  string_grid* sg_sqzh;
  QMenu* pm_sqgl;
  memo* m_reward;
  QLabel* l_sqzh_zs;
  combo_box* cb_sqzh_style;
  button *b_kszh, *Button14, *b_zh_print, *b_zh_jxhm;
  masked_edit* me_zh_jxzh;

  void b_kszhClick();
  void b_zh_jxhmClick();
  void Button14Click();
  void b_zh_printClick();
  void show_two_zone_rows();
  void MenuItem1Click();  // 加到预测区
  void MenuItem2Click();  // 清除预测区
  void MenuItem4Click();  // 保存组号
  void MenuItem5Click();  // 载入组号
  void MenuItem7Click();  // 添加组号
  void MenuItem8Click();  // 删除组号
  void MenuItem9Click();  // 修改组号

 private:
  void status(const std::string& text) {
    if (set_status) set_status(text);
  }
  int number_count() const;
  int selected_row() const;
  // The ticket typed into 添加组号 / 修改组号, or nothing after the box telling
  // why it is none.
  std::optional<two_zone_row> typed_ticket(const ticket_edit_answer& answer);

  app_context& ctx_;
  combination_engine& engine_;
  special_zone_state& zones_;
  dialogs& dialogs_;
  std::mt19937 random_;
  std::unique_ptr<text_viewer> viewer_;
};

}  // namespace tesmira
