#include "app/fxd_wiring.h"

#include <string>

#include "analysis/qt/tf_fxd.h"
#include "conditions/qt/tf_zh.h"
#include "indicators/qt/tf_zbpx.h"
#include "platform/qt/masked_edit.h"
#include "shell/qt/tf_fzsr.h"

namespace tesmira {

void analyse_on_management_page(Tf_zbpx& z, const std::string& formula, const std::string& name) {
  z.rb_yyzb->set_checked(true);
  z.e_yyzb->set_text_u8(formula);
  z.e_zbmm->set_text_u8(name);
  z.me_zbqzfrom->set_text_u8("");
  z.me_zbqzto->set_text_u8("");
  z.b_ok->run_click();
}

void wire_fxd_hand_overs(Tf_fxd& page, Tf_zbpx& management, Tf_zh& combination, Tf_fzsr& formula_dialog) {
  page.analyse_indicator = [z = &management](const std::string& formula, const std::string& name) {
    analyse_on_management_page(*z, formula, name);
  };
  page.add_custom_indicator = [z = &combination](const std::string& formula, std::int32_t low, std::int32_t high) {
    z->addforselfzb(formula, low, high);
  };
  page.formula_input = [f = &formula_dialog] { return f->input_formula(); };
}

}  // namespace tesmira
