/*
 * Builds the scroller of the analysis window from two menus and a table binding tabs to them.
 */
#include "indicators/analysis_scroll.h"

namespace tesmira {

auto_scroller analysis_scroller() {
  // The tab rows follow the order of scroll_timer_id, so a timer's id is also its row here.
  return auto_scroller({{200}, {300}}, {
                                           {tab_ylfbd, scroll_menu_grid},
                                           {tab_txd, scroll_menu_grid},
                                           {tab_jzzs, scroll_menu_chart},
                                           {tab_mlsjfbd, scroll_menu_chart},
                                           {tab_mlsjtyzsd, scroll_menu_chart},
                                           {tab_ylzzs, scroll_menu_chart},
                                           {tab_ftc, scroll_menu_chart},
                                       });
}

}  // namespace tesmira
