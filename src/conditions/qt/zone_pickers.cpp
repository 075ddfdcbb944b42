/*
 * Turns a pick request into a modal run of one of two dialogs and hands back the ticked values, or
 * nullopt when there is no answer. The request's dialog kind picks the branch: each loads its
 * dialog with the range, list and model before showing it.
 */
#include "conditions/qt/zone_pickers.h"

#include "conditions/qt/tf_getchoiceextend.h"

namespace tesmira {

// The returned picker keeps both pointers as they are, so the dialogs have to live as long as any
// copy of it.
zone_picker make_zone_picker(Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus) {
  return [small, plus](const zone_pick_request& z) -> std::optional<std::vector<int>> {
    const value_pick_request& r = z.r;
    std::vector<std::int32_t> chosen;
    if (r.dialog == slot_dialog_kind::plus) {
      if (!plus) return std::nullopt;
      plus->set_range(r.low, r.high, r.current);
      plus->list_index = r.list_index;
      plus->lists = r.model;
      for (int v : z.preset_values) plus->set_item_checked(v, true);
      if (plus->show_modal() != modal_result::ok) return std::nullopt;
      chosen = plus->chosen_values();
    } else {
      if (!small) return std::nullopt;
      if (r.dialog == slot_dialog_kind::range)
        small->choice_set_range(r.low, r.high);
      else
        small->choice_set_range_cond(r.low, r.high, r.current);
      small->list_index = r.list_index;
      small->zone_item = z.zone_item;
      small->preset_flags = r.preset_flags;
      small->lists = r.model;
      // The number pickers have no indicator to analyse or compare with.
      QWidget* number_controls[] = {small->b_filterzs, small->cb_change, small->cb_twojz};
      bool was_enabled[3] = {};
      for (int i = 0; i < 3 && r.number_picker; ++i) {
        was_enabled[i] = number_controls[i]->isEnabled();
        number_controls[i]->setEnabled(false);
      }
      const modal_result result = small->show_modal();
      // Restored before the result is examined, so a cancelled dialog also gets back the states it
      // had, including a control that was already disabled.
      for (int i = 0; i < 3 && r.number_picker; ++i) number_controls[i]->setEnabled(was_enabled[i]);
      if (result != modal_result::ok) return std::nullopt;
      chosen = small->chosen_values();
    }
    // An accepted dialog with nothing chosen gives an empty vector, which callers can tell from
    // the nullopt of a cancel.
    return std::vector<int>(chosen.begin(), chosen.end());
  };
}

}  // namespace tesmira
