#include "shell/qt/kind_switch_windows.h"

#include <QTabWidget>

#include "conditions/qt/condition_panel.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_tabs.h"
#include "core/app_context.h"
#include "shell/kind_switch.h"

namespace tesmira {

void set_sheet_visible(QTabWidget* pages, QWidget* sheet, const std::optional<bool>& visible) {
  if (!pages || !sheet || !visible) return;
  const int i = pages->indexOf(sheet);
  if (i >= 0) pages->setTabVisible(i, *visible);
}

void apply_kind_to_windows(app_context& ctx, const kind_switch_windows& w) {
  const tcpstyle& kind = ctx.kind_table[ctx.kind.index];
  // A kind whose flag says it has no special numbers keeps its stored count
  // for the editor; the sheets follow the count the program works with.
  const special_sheet_visibility v = special_sheets_for(ctx.kind.special_count, kind.special_group_name);
  if (Tf_zh* z = w.f_zh) {
    set_sheet_visible(z->pc_zh, z->ts_lhgl, v.lhgl);
    set_sheet_visible(z->pc_zh, z->ts_fqgl, v.fqgl);
    set_sheet_visible(z->pc_zh, z->ts_sqzh, v.sqzh);
    z->pc_zh->setTabText(z->pc_zh->indexOf(z->ts_lhgl), QString::fromStdString(zone_tab_caption(kind.special_group_name)));
    z->pc_zh->setTabText(z->pc_zh->indexOf(z->ts_zqgl), QString::fromStdString(zone_tab_caption(kind.main_group_name)));
    // A new kind opens on its main zone, whichever special tab was last in front.
    z->pc_zh->setCurrentWidget(z->ts_zqgl);
  }
  set_sheet_visible(w.tdsh_pages, w.ts_fqtd, v.fqtd);
  set_sheet_visible(w.tdsh_pages, w.ts_lmsh, v.lmsh);
  if (Tf_xgzh* x = w.f_xgzh) {
    x->e_zh->set_edit_mask(number_row_mask(ctx.kind.main_count));
    x->e_spec->set_edit_mask(number_row_mask(ctx.kind.special_count));
    x->l_zh->setText(QString::fromStdString(kind.main_group_name));
    x->l_spec->setText(QString::fromStdString(kind.special_group_name));
  }
  if (Tf_zh* z = w.f_zh) {
    z->reset_main_conditions();
    z->conditions().reset_blue_conditions();
    z->conditions().reset_secondary_conditions(ctx.kind.special_max);
    z->panel()->show_kind_rows(ctx.kind.main_count);
    // Rows of the previous kind hold another count of numbers: saving, prize
    // checking or continuing them under the new kind would mix the two.
    z->engine().main_results.clear(ctx.kind.main_count);
    clear_zone_results(*z);
    z->engine().continue_enabled = false;
    z->panel()->b_contfilter->setEnabled(false);
    // No hits belong to the emptied list: the grid loses its 中奖号个数 column.
    z->engine().hits_valid = false;
    z->result_list()->show_result_page();
  }
  if (w.refresh_selfcond) w.refresh_selfcond();
}

}  // namespace tesmira
