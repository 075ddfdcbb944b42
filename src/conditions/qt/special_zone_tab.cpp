/*
 * Shared groundwork for the special-zone tabs: helpers that dress a result grid, ask for a
 * condition file and build a tolerance row, and a base widget through which a tab edits state it
 * holds by reference. The referenced objects must therefore outlive the tab. The value picker
 * arrives after construction, and picking does nothing until it is set.
 */
#include "conditions/qt/special_zone_tab.h"

#include <algorithm>

#include <QLabel>

#include "combine/condition_file.h"
#include "combine/filter_run.h"
#include "conditions/panel_logic.h"
#include "core/app_context.h"
#include "core/kinds.h"

namespace tesmira {

namespace zone_tab_parts {

const tcpstyle& current_kind(const app_context& ctx) {
  // The remainder wraps an index past the end, so kind_count itself selects entry 0; the index
  // must not be negative.
  return ctx.kind_table[static_cast<std::size_t>(ctx.kind.index % kind_count)];
}

void set_up_result_grid(string_grid* grid, QMenu* menu) {
  grid->setToolTip("按右键弹出组号操作菜单");
  grid->set_fixed_rows(1);
  grid->set_fixed_cols(1);
  grid->set_row_select(true);
  grid->default_drawing = false;
  grid->on_draw_cell = [grid](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    paint_zone_cell(*grid, c, r, cell, cv);
  };
  // The handler keeps the bare menu pointer, so the menu must live as long as the grid can be
  // clicked.
  grid->on_mouse_down = [grid, menu](mouse_button b, int x, int y) {
    if (b == mouse_button::right) menu->popup(grid->viewport()->mapToGlobal(QPoint(x, y)));
  };
}

std::optional<std::string> ask_condition_file(dialogs& d, const app_context& ctx, const std::string& extension,
                                              bool save) {
  const std::string group = current_kind(ctx).special_group_name;
  const std::string filter = group + "过滤条件格式文件(*." + extension + ")|*." + extension;
  const std::string folder = ctx.app_dir + "save/";
  if (save)
    return d.save_file({filter, "保存" + group + "过滤条件", folder, "." + extension});
  return d.open_file({filter, "打开" + group + "过滤条件存储文件", folder});
}

rcnum_row add_rcnum_row(QGridLayout* g, int line, QWidget* group, const std::string& cb_name,
                        const std::string& combo_stem) {
  rcnum_row row{named(new check_box("总容错", group), cb_name), named(new combo_box(group), combo_stem + "_from"),
                named(new combo_box(group), combo_stem + "_to")};
  for (combo_box* c : {row.from, row.to})
    for (int i = 1; i <= 15; ++i) c->add_item_u8(std::to_string(i));
  g->addWidget(row.cb, line, 0);
  g->addWidget(row.from, line, 1);
  g->addWidget(new QLabel("到", group), line, 2);
  g->addWidget(row.to, line, 3);
  return row;
}

}  // namespace zone_tab_parts

special_zone_tab::special_zone_tab(app_context& ctx, shell_state& shell, condition_model& model,
                                   special_zone_state& zones, dialogs& d, QWidget* parent)
    : QWidget(parent), ctx_(ctx), shell_(shell), model_(model), zones_(zones), dialogs_(d) {}

void special_zone_tab::set_pickers(zone_picker p) {
  // The picker is copied here and moved on the next line, so the tab and its editor each hold one;
  // swapping the lines would leave the tab with an emptied picker. The editor must already exist.
  pick_values = p;
  custom->pick_values = std::move(p);
}

void special_zone_tab::pick_into(const zone_pick_request& z, tseqlist& list, int low, int high, edit* shown) {
  if (!pick_values) return;
  const auto chosen = pick_values(z);
  if (!chosen) return;
  list.clear();
  // Walking the range instead of the answer sorts it and drops repeats and outsiders: with 1 to 5
  // and an answer of 4, 9, 2, 4 the list becomes 2, 4. An empty answer, unlike a cancel, empties
  // the list.
  for (int value = low; value <= high; ++value)
    if (std::find(chosen->begin(), chosen->end(), value) != chosen->end()) list.add(value);
  shown->set_text_u8(values_text(list));
}

void special_zone_tab::rcnum_click(bool& limit, const check_box* cb, combo_box* from, combo_box* to) {
  // While syncing_ is set, neither the flag nor the combos react to the check box.
  if (syncing_) return;
  limit = cb->checked();
  from->setEnabled(limit);
  to->setEnabled(limit);
}

void special_zone_tab::n_lhgl_2Click() {
  close_analysis();
  clear_forecast_row(ctx_);
}

}  // namespace tesmira
