#include "app/fxd_trend_wiring.h"

#include "analysis/qt/tf_fxd.h"
#include "core/hand_over.h"
#include "analysis/qt/chart_dialogs.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"

namespace tesmira {

void wire_fxd_trend_tabs(Tf_fxd& page, Tf_zbpx& management, Tf_zbpxz& analysis, Tf_largerset& larger,
                         Tf_zsdset& chart_settings) {
  // The analysis window's scratch hand-over keeps the history in memory and
  // puts it back whole (forecast row, work columns, transform) afterwards.
  page.analyse_scratch_rows = [a = &analysis](const std::vector<scratch_row>& rows, const std::string& caption,
                                              std::int32_t low, std::int32_t high) {
    a->show_scratch(rows, caption, range_override{low, high});
  };
  page.indicator_lists = [z = &management] { return z->list_items(); };
  page.f_largerset = &larger;
  page.f_zsdset = &chart_settings;
}

}  // namespace tesmira
