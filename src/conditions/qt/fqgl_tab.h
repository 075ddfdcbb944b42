#pragma once
// The secondary-zone tab ts_fqgl of the combination page (kinds with two
// special numbers): the selectable numbers and bankers of the zone, seven
// conditions, the band and the custom indicators, the pair filter 开始过滤,
// the result grid sg_fqresult with its menu, and the *.fzh condition files.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include "conditions/qt/special_zone_tab.h"

namespace tesmira {

// What the combination-edit dialog (Tf_xgzh) is asked for by the special tabs:
// which rows it shows, its caption and the texts it starts with; the answer
// is the main and special texts after OK.
struct ticket_edit_request {
  std::string caption;
  bool show_main = true;
  std::string main_text;
  std::string special_text;
};
struct ticket_edit_answer {
  std::string main_text;
  std::string special_text;
};
using ticket_editor = std::function<std::optional<ticket_edit_answer>(const ticket_edit_request&)>;

class fqgl_tab : public special_zone_tab {
  Q_OBJECT
 public:
  fqgl_tab(app_context& ctx, shell_state& shell, condition_model& model, special_zone_state& zones, dialogs& d,
           QWidget* parent = nullptr);

  ticket_editor edit_ticket;
  // The page window's own caption.
  std::function<void(const std::string&)> set_caption;

  // One condition row by *.fzh slot (1, 2, 3, 5, 6, 7, 8).
  struct row {
    check_box* cb = nullptr;
    edit* e = nullptr;
    button* b = nullptr;
    check_box* rc = nullptr;
  };
  std::array<row, secondary_condition_last_slot + 1> rows{};

  QTabWidget* pc_fqgl;
  QWidget *ts_fqgl_cg, *ts_fqgl_selfzb;
  button *b_fqkxhm, *b_fqdm;
  memo *m_fqkxhm, *m_fqdm;
  check_box* cb_fqgl_rcnum;
  combo_box *combo_fqgl_rcnum_from, *combo_fqgl_rcnum_to;
  string_grid* sg_fqresult;
  QMenu* pm_fqgl_result;
  QLabel* l_fqgl_tzresult;
  button *b_fqgl_reset, *b_fqgl_start, *b_savefq, *Button4;

  void b_fqgl_startClick();
  void b_fqkxhmClick();
  void b_fqdmClick();
  void condition_click(int slot);
  void pick(int slot);
  void cb_fqgl_rcnumClick();
  void b_fqgl_resetClick();
  void b_savefqClick();
  void b_loadfqClick();
  void n_fqgl_addycqClick();
  void n_fqgl_savezhClick();
  void n_fqgl_loadzhClick();
  void n_fqgl_addzhClick();
  void n_fqgl_deletzhClick();
  void n_fqgl_modifyzhClick();

  void reset_secondary_conditions();
  void show_model();
  void show_secondary_results();

 protected:
  // A click on m_fqkxhm or m_fqdm does what its button does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync_row(int slot);
  std::optional<std::vector<int>> pick_numbers(bool bankers);
};

}  // namespace tesmira
