/*
 * Stores callbacks in the tabs and custom editors of one combination page, so that a tab can ask
 * for a ticket or a draw without knowing the dialogs. No dialog opens during the wiring; a
 * callback fills its dialog when called, runs it modally and returns the two texts, or nothing.
 * The callbacks keep the context by reference and the dialogs by raw pointer, so these must
 * outlive the tabs' use of them.
 */
#include "app/zone_wiring.h"

#include <initializer_list>
#include <utility>

#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/sqzh_tab.h"
#include "conditions/qt/tf_checkreward.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_custom_editor.h"
#include "conditions/qt/zone_tabs.h"
#include "core/app_context.h"

namespace tesmira {

void attach_zone_dialogs(Tf_zh& page, app_context& ctx, Tf_xgzh* xgzh, Tf_checkreward* checkreward,
                         std::function<std::optional<std::string>()> formula_input,
                         std::function<void()> close_analysis_window) {
  const zone_tabs t = zone_tabs_of(page);
  // The lhgl tab stands for the whole group: when it is null nothing is wired, and fqgl and sqzh
  // are expected to exist whenever it does.
  if (!t.lhgl) return;
  for (zone_custom_editor* e : {t.lhgl->custom, t.fqgl->custom}) {
    e->formula_input = formula_input;
    e->close_analysis_window = close_analysis_window;
  }
  t.lhgl->close_analysis_window = close_analysis_window;
  t.fqgl->close_analysis_window = close_analysis_window;
  auto group_names = [&ctx] {
    // Looked up at call time, so a later change of kind shows in the names; an index equal to
    // kind_count wraps to row 0.
    const tcpstyle& kind = ctx.kind_table[static_cast<std::size_t>(ctx.kind.index % kind_count)];
    return std::pair{kind.main_group_name, kind.special_group_name};
  };
  const ticket_editor editor = [xgzh, group_names](const ticket_edit_request& r) -> std::optional<ticket_edit_answer> {
    if (!xgzh) return std::nullopt;
    const auto [main_group, special_group] = group_names();
    xgzh->set_kind_rows(main_group + ":", special_group + ":");
    if (!r.caption.empty()) xgzh->setWindowTitle(QString::fromStdString(r.caption));
    xgzh->l_qs->hide();
    xgzh->e_qs->hide();
    xgzh->l_zh->setVisible(r.show_main);
    xgzh->e_zh->setVisible(r.show_main);
    xgzh->l_spec->show();
    xgzh->e_spec->show();
    xgzh->e_zh->set_text_u8(r.main_text);
    xgzh->e_spec->set_text_u8(r.special_text);
    const bool ok = xgzh->show_ticket_modal() == modal_result::ok;
    // The texts are taken before the reset below empties the fields; the reset also runs after a
    // cancel.
    ticket_edit_answer answer{xgzh->e_zh->text_u8(), xgzh->e_spec->text_u8()};
    // The dialog's resting state: every row shown, every text empty.
    for (QWidget* w : std::initializer_list<QWidget*>{xgzh->l_qs, xgzh->e_qs, xgzh->l_zh, xgzh->e_zh}) w->show();
    xgzh->e_qs->clear_text();
    xgzh->e_zh->clear_text();
    xgzh->e_spec->clear_text();
    if (!ok) return std::nullopt;
    return answer;
  };
  t.fqgl->edit_ticket = editor;
  t.sqzh->edit_ticket = editor;
  t.sqzh->ask_draw = [checkreward, group_names]() -> std::optional<ticket_edit_answer> {
    if (!checkreward) return std::nullopt;
    const auto [main_group, special_group] = group_names();
    checkreward->set_kind_rows(main_group, special_group);
    if (checkreward->show_modal() != modal_result::ok) return std::nullopt;
    return ticket_edit_answer{checkreward->e_zh->text_u8(), checkreward->e_spec->text_u8()};
  };
}

}  // namespace tesmira
