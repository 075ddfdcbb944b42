#include "shell/qt/kind_switch_windows.h"

#include <QTabWidget>

#include "conditions/qt/condition_panel.h"
#include "conditions/qt/result_list_view.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_tabs.h"
#include "core/app_context.h"
#include "combine/pairing.h"
#include "combine/result_list.h"
#include "shell/kind_switch.h"

namespace tesmira {

void set_sheet_visible(QTabWidget* pages, QWidget* sheet, const std::optional<bool>& visible) {
  if (!pages || !sheet || !visible) return;
  const int i = pages->indexOf(sheet);
  if (i >= 0) pages->setTabVisible(i, *visible);
}

std::string apply_kind_to_windows(app_context& ctx, const kind_switch_windows& w) {
  std::string dropped;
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
    // Rows of another count of numbers, or with a number outside the new
    // range, would be saved, prize checked or continued under a kind they do
    // not belong to: they go. Rows that fit it stay (those of the kind
    // reopened always), with their page.
    combination_engine& e = z->engine();
    std::int32_t dropped_rows = 0;
    if (!main_results_fit_kind(e.main_results, ctx.kind)) {
      dropped_rows = e.main_results.count();
      e.main_results.clear(ctx.kind.main_count);
      e.continue_enabled = false;
      z->panel()->b_contfilter->setEnabled(false);
      // No hits belong to the emptied list: the grid loses its 中奖号个数 column.
      e.hits_valid = false;
      // The pager of an empty list, not the page the old list stood on.
      e.page_number = first_result_page();
    } else if (!w.before || w.before->index != ctx.kind.index) {
      // Hits counted against another kind's draw are not this kind's.
      e.hits_valid = false;
    }
    bool dropped_zone = false;
    if (const zone_tabs t = zone_tabs_of(*z); t.state && !(w.before && zone_results_fit_kind(*t.state, *w.before, ctx.kind))) {
      dropped_zone = !t.state->special_results.empty() || !t.state->two_zone_rows.empty();
      clear_zone_results(*z);
    }
    z->result_list()->show_result_page();
    dropped = dropped_results_text(dropped_rows, dropped_zone, kind.name, ctx.kind);
  }
  if (w.refresh_selfcond) w.refresh_selfcond();
  return dropped;
}

}  // namespace tesmira
