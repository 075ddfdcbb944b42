/*
 * Sets callbacks on the page that forward its formulas to the management window, or with a low and
 * high bound to the combination page, and that bring a formula back from the input dialog.
 */
#include "app/fxd_wiring.h"

#include <string>

#include "analysis/qt/tf_fxd.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpx.h"
#include "app/window_links.h"

namespace tesmira {

void wire_fxd_hand_overs(Tf_fxd& page, Tf_zbpx& management, Tf_zh& combination, Tf_fzsr& formula_dialog) {
  page.analyse_indicator = [z = &management](const std::string& formula, const std::string& name) {
    z->analyse(formula, name);
  };
  page.add_custom_indicator = [z = &combination](const std::string& formula, std::int32_t low, std::int32_t high) {
    z->addforselfzb(formula, low, high);
  };
  page.formula_input = formula_input_of(&formula_dialog);
}

}  // namespace tesmira
