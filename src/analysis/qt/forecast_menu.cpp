/*
 * Fills the page's pick menu with three actions that work on the tab active at the moment of the
 * click. Each action reads the hooks from the page when it runs, so tabs may plug them in after
 * the menu is built. Importing writes the picks as a forecast row, appends that row to the issue
 * lists and redraws; clearing undoes these steps.
 */
#include "analysis/qt/forecast_menu.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "core/forecast_row.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "platform/qt/controls.h"
#include "platform/qt/guarded.h"

namespace tesmira {

namespace {

const std::string forecast_item = std::to_string(forecast_issue);

std::string last_item(const combo_box* c) { return c->count() > 0 ? c->item_u8(c->count() - 1) : std::string(); }

void select_last(combo_box* c) {
  if (c->count() > 0) c->set_item_index(c->count() - 1);
}

void end_with_forecast(combo_box* c) {
  if (!c) return;
  // Holds back the box's Qt signals while the item is added and chosen, so the caller decides when
  // to rebuild.
  const QSignalBlocker quiet(c);
  // A second import finds the item already last and does not add it again.
  if (last_item(c) != forecast_item) c->add_item_u8(forecast_item);
  select_last(c);
}

// Only a last entry that is the forecast row goes: a list not refilled since
// the row was written ends with a real draw.
void drop_forecast(combo_box* c) {
  if (!c || last_item(c) != forecast_item) return;
  const QSignalBlocker quiet(c);
  c->removeItem(c->count() - 1);
  select_last(c);
}

QAction* add_item(Tf_fxd& w, const char* name, const char* caption, std::function<void()> fn) {
  QAction* a = w.pm2->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  QObject::connect(a, &QAction::triggered, &w, guarded(w.get_dialogs(), [fn = std::move(fn)](bool) { fn(); }));
  return a;
}

}  // namespace

void build_pick_menu(Tf_fxd& w) {
  add_item(w, "n_clearxh", "清除选号区", [&w] {
    const red_table_side& red = w.red_side;
    if (w.active_tab() == fxd_zhyltb) {
      if (red.clear_picks) red.clear_picks();
    } else if (w.active_tab() == fxd_fbd) {
      if (w.map_clear_picks) w.map_clear_picks();
      // The map needs its own refresh after clearing, whereas the red table's clear_picks repaints
      // by itself.
      if (w.map_refresh) w.map_refresh();
    }
  });
  add_item(w, "n_xhtoyc", "将选号导入到预测区", [&w] {
    const red_table_side& red = w.red_side;
    const int tab = w.active_tab();
    std::vector<std::int32_t> picks;
    if (tab == fxd_zhyltb && red.picks) picks = red.picks();
    else if (tab == fxd_fbd && w.map_picks) picks = w.map_picks();
    else return;
    app_context& ctx = w.context();
    // Refused picks end here with a message, before any list or chart changes.
    if (!write_forecast_row(ctx, picks)) {
      w.get_dialogs().message(forecast_pick_count_message(ctx.kind.main_count));
      return;
    }
    if (tab == fxd_zhyltb) {
      // The lists are extended before the rebuild, so it runs with the forecast row already chosen
      // as the end.
      end_with_forecast(red.end_list);
      end_with_forecast(red.tail_end_list);
      if (red.rebuild) red.rebuild();
    } else if (w.map_refresh) {
      w.map_refresh();
    }
  });
  add_item(w, "n_clearyc", "清除预测区", [&w] {
    const red_table_side& red = w.red_side;
    // Without a forecast row there is nothing to undo. Otherwise both lists are trimmed whichever
    // tab is active, and only the active one is redrawn.
    if (!remove_forecast_row(w.context())) return;
    drop_forecast(red.end_list);
    drop_forecast(red.tail_end_list);
    if (w.active_tab() == fxd_zhyltb && red.rebuild) red.rebuild();
    else if (w.active_tab() == fxd_fbd && w.map_refresh) w.map_refresh();
  });
}

}  // namespace tesmira
