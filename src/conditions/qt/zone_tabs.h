#pragma once
// The special-zone tabs of the combination page (blue number, secondary
// zone, two-zone tickets) built into the page's sheets and wired to the
// dialogs they use. The tabs and the state they share live on the page as
// its children; zone_tabs_of finds them.

#include <functional>
#include <optional>
#include <string>

namespace tesmira {

struct app_context;
struct shell_state;
struct condition_model;
struct special_zone_state;
class combination_engine;
class dialogs;
class Tf_zh;
class Tf_getchoiceextend;
class Tf_getchoiceextend_plus;
class lhgl_tab;
class fqgl_tab;
class sqzh_tab;

struct zone_tabs {
  lhgl_tab* lhgl = nullptr;
  fqgl_tab* fqgl = nullptr;
  sqzh_tab* sqzh = nullptr;
  // special_results and the tickets, shared by the three tabs.
  special_zone_state* state = nullptr;
};
// The page's tabs (all null before build_zone_tabs).
zone_tabs zone_tabs_of(const Tf_zh& page);

// Fills ts_lhgl, ts_fqgl and ts_sqzh.
void build_zone_tabs(Tf_zh& page, app_context& ctx, shell_state& shell, condition_model& model,
                     combination_engine& engine, dialogs& d);
// The blue and the secondary reset of the page's creation (and of a kind switch).
void reset_zone_conditions(Tf_zh& page);
// A kind switch: special_results and the tickets emptied and the three
// lists shown empty; numbers of another kind have no meaning in the new one.
void clear_zone_results(Tf_zh& page);
// The page is shown: cb_spec_add offers the kind's special numbers, and the
// three tabs show the condition model and the tickets again (a kind switch
// resets the model while the page is closed).
void zone_tabs_shown(Tf_zh& page);
// The value dialogs of every picker on the three tabs.
void set_zone_pickers(Tf_zh& page, Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus);
}  // namespace tesmira
