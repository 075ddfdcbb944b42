#pragma once
// What the special-zone tabs of the combination page have in common: the
// grid painting and its right-click menu, the condition-file dialogs, the
// total-tolerance row, and the base of the two filter tabs (ts_lhgl, ts_fqgl)
// that edit the page's condition model.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include <QGridLayout>
#include <QMenu>
#include <QWidget>

#include "combine/condition_model.h"
#include "combine/pairing.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/zone_custom_editor.h"
#include "conditions/qt/zone_pickers.h"
#include "platform/qt/controls.h"
#include "platform/qt/guarded.h"
#include "platform/qt/named.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

struct app_context;
struct shell_state;
struct tcpstyle;

namespace zone_tab_parts {

const tcpstyle& current_kind(const app_context& ctx);

inline constexpr const char* result_filter = "组号结果文件(*.txt)|*.txt";

// A result grid with one header row and column, whole-row selection, the
// zone painting and `menu` on a right click.
void set_up_result_grid(string_grid* grid, QMenu* menu);

template <class Tab>
struct menu_item {
  const char* name;
  const char* caption;
  void (Tab::*handler)();
};

// The menu's actions by object name, each handler run with the error guard.
template <class Tab>
void add_menu_items(QMenu* menu, Tab* tab, dialogs& d, std::initializer_list<menu_item<Tab>> items) {
  for (const menu_item<Tab>& i : items) {
    QAction* a = menu->addAction(QString::fromUtf8(i.caption));
    a->setObjectName(QString::fromLatin1(i.name));
    QObject::connect(a, &QAction::triggered, tab, guarded(d, [tab, h = i.handler](bool) { (tab->*h)(); }));
  }
}

// The save or open dialog of a zone's condition file (*.<extension>) in the
// program's save/ folder, captioned with the kind's special group name.
std::optional<std::string> ask_condition_file(dialogs& d, const app_context& ctx, const std::string& extension,
                                              bool save);

// Runs `load`; a file it refuses (Error) is told to the user and nothing
// else happens. True when it loaded.
template <class Error, class Load>
bool load_or_tell(dialogs& d, Load&& load) {
  try {
    load();
  } catch (const Error& e) {
    d.message(e.what());
    return false;
  }
  return true;
}

// The 总容错 row: its check box and the 1 .. 15 combos "from 到 to" on
// line `line` of `g`.
struct rcnum_row {
  check_box* cb;
  combo_box* from;
  combo_box* to;
};
rcnum_row add_rcnum_row(QGridLayout* g, int line, QWidget* group, const std::string& cb_name,
                        const std::string& combo_stem);

}  // namespace zone_tab_parts

// The base of the blue and secondary filter tabs: the page's state they edit,
// the pickers the page plugs in and the custom-indicator editor.
class special_zone_tab : public QWidget {
 public:
  special_zone_tab(app_context& ctx, shell_state& shell, condition_model& model, special_zone_state& zones,
                   dialogs& d, QWidget* parent);

  // --- what the page plugs in -------------------------------------------------
  zone_picker pick_values;
  std::function<std::optional<std::string>()> formula_input;
  std::function<void()> close_analysis_window;
  void set_pickers(zone_picker p);

  zone_custom_editor* custom = nullptr;

  // 清除预测区 of the result menu.
  void n_lhgl_2Click();

 protected:
  void close_analysis() {
    if (close_analysis_window) close_analysis_window();
  }
  // Asks the page's picker for the values of one condition: what is chosen
  // of low .. high, in order, becomes the list and the row's text; a cancel
  // leaves both.
  void pick_into(const zone_pick_request& z, tseqlist& list, int low, int high, edit* shown);
  // The 总容错 check box: the model's flag, and the combos follow it.
  void rcnum_click(bool& limit, const check_box* cb, combo_box* from, combo_box* to);

  app_context& ctx_;
  shell_state& shell_;
  condition_model& model_;
  special_zone_state& zones_;
  dialogs& dialogs_;
  bool syncing_ = false;
};

}  // namespace tesmira
