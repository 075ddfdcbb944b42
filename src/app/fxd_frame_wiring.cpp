/*
 * Links the windows in a chain, page to list dialog to entry dialog to formula input, by address,
 * so each target must outlive its use by the one before it.
 */
#include "app/fxd_frame_wiring.h"

#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "conditions/qt/tf_zh.h"
#include "app/window_links.h"

namespace tesmira {

void wire_fxd_frame(Tf_fxd& page, Tf_regularzbzhset& lists, Tf_regularzbzh& entry, Tf_fzsr& formula_dialog,
                    Tf_zh& combination) {
  page.f_regularzbzhset = &lists;
  lists.f_regularzbzh = &entry;
  entry.formula_input = formula_input_of(&formula_dialog);
  page.add_self_condition = [z = &combination] { z->addforselfcond(); };
}

}  // namespace tesmira
