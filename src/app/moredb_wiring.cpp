/*
 * Fills the link record of the more-charts page with callbacks into the analysis window, two modal
 * choosers and the combination page. The choosers are shared windows, so each callback prepares
 * its dialog anew before showing it.
 */
#include "app/moredb_wiring.h"

#include <QString>

#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_selfsh_set.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpxz.h"
#include "stats/qt/moredb_links.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

void wire_moredb_grid_tabs(Tf_moredb& page, Tf_zbpxz& analysis, Tf_selfsh_set& indicator_chooser,
                           Tf_getchoiceextend_plus& value_chooser, Tf_zh& combination) {
  moredb_links& links = moredb_links_of(page);
  // The scratch hand-over keeps the history in memory and puts it back whole
  // (forecast row, work columns, data transform) when the window closes.
  links.analyse_scratch_rows = [a = &analysis](const scratch_rows& rows, const std::string& caption,
                                               std::int32_t low, std::int32_t high) {
    a->show_scratch(rows, caption, range_override{low, high});
  };
  links.choose_indicator = [c = &indicator_chooser]() -> std::optional<std::string> {
    c->setWindowTitle(QString::fromUtf8("选择指标"));
    // Any result but ok gives nullopt, so a cancelled dialog is told apart from a choice.
    if (c->show_modal() != modal_result::ok) return std::nullopt;
    return c->chosen_indicator();
  };
  links.pick_values = [v = &value_chooser, a = &analysis](const std::string&)
      -> std::optional<std::vector<std::int32_t>> {
    // Range and list index are set before each showing, so neither carries over from an earlier
    // one.
    v->set_range(0, 1000, 0);
    v->list_index = -1;
    // Closed before the modal dialog opens, so the analysis stays closed even when the choice is
    // cancelled.
    a->close_analysis();
    if (v->show_modal() != modal_result::ok) return std::nullopt;
    return v->chosen_values();
  };
  links.add_self_condition = [z = &combination] { z->addforselfcond(); };
}

}  // namespace tesmira
