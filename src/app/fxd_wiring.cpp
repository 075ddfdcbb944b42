#include "app/fxd_wiring.h"

#include <string>

#include "analysis/qt/tf_fxd.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpx.h"
#include "platform/qt/masked_edit.h"
#include "shell/qt/tf_fzsr.h"

namespace tesmira {

void wire_fxd_hand_overs(Tf_fxd& page, Tf_zbpx& management, Tf_zh& combination, Tf_fzsr& formula_dialog) {
  // What the user would do on the management page: the formula as an
  // existing indicator under its name, over the whole range, 开始剖析.
  page.analyse_indicator = [z = &management](const std::string& formula, const std::string& name) {
    z->rb_yyzb->set_checked(true);
    z->e_yyzb->set_text_u8(formula);
    z->e_zbmm->set_text_u8(name);
    z->me_zbqzfrom->set_text_u8("");
    z->me_zbqzto->set_text_u8("");
    z->b_ok->run_click();
  };
  page.add_custom_indicator = [z = &combination](const std::string& formula, std::int32_t low, std::int32_t high) {
    z->addforselfzb(formula, low, high);
  };
  page.formula_input = [f = &formula_dialog] { return f->input_formula(); };
}

}  // namespace tesmira
