#include "conditions/qt/zone_tabs.h"

#include <QVBoxLayout>

#include "conditions/qt/fqgl_tab.h"
#include "conditions/qt/lhgl_tab.h"
#include "conditions/qt/sqzh_tab.h"
#include "conditions/qt/tf_checkreward.h"
#include "conditions/qt/tf_xgzh.h"
#include "conditions/qt/tf_zh.h"
#include "core/app_context.h"

namespace tesmira {

namespace {

// The state the three tabs share, owned by the page.
class zone_state_holder : public QObject {
 public:
  explicit zone_state_holder(QObject* parent) : QObject(parent) { setObjectName("zone_state"); }
  special_zone_state state;
};

template <class T>
T* fill_sheet(QWidget* sheet, T* content) {
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(content);
  return content;
}

}  // namespace

zone_tabs zone_tabs_of(const Tf_zh& page) {
  zone_tabs t;
  t.lhgl = page.findChild<lhgl_tab*>();
  t.fqgl = page.findChild<fqgl_tab*>();
  t.sqzh = page.findChild<sqzh_tab*>();
  auto* holder = page.findChild<zone_state_holder*>(QStringLiteral("zone_state"), Qt::FindDirectChildrenOnly);
  t.state = holder ? &holder->state : nullptr;
  return t;
}

void build_zone_tabs(Tf_zh& page, app_context& ctx, shell_state& shell, condition_model& model,
                     combination_engine& engine, dialogs& d) {
  special_zone_state& zones = (new zone_state_holder(&page))->state;
  fill_sheet(page.ts_lhgl, new lhgl_tab(ctx, shell, model, zones, d));
  fqgl_tab* fqgl = fill_sheet(page.ts_fqgl, new fqgl_tab(ctx, shell, model, zones, d));
  sqzh_tab* sqzh = fill_sheet(page.ts_sqzh, new sqzh_tab(ctx, engine, zones, d));
  fqgl->set_caption = [&page](const std::string& text) { page.setWindowTitle(QString::fromStdString(text)); };
  sqzh->set_status = [&page](const std::string& text) {
    if (page.set_status) page.set_status(text);
  };
}

void reset_zone_conditions(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  if (t.lhgl) t.lhgl->reset_blue_conditions();
  if (t.fqgl) t.fqgl->reset_secondary_conditions();
}

void clear_zone_results(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.state) return;
  t.state->special_results.clear();
  t.state->two_zone_rows.clear();
  if (t.lhgl) {
    t.lhgl->lb_bluefilter->clear();
    t.lhgl->l_lhgl_tzresult->setText("投注结果：");
  }
  if (t.fqgl) t.fqgl->show_secondary_results();
  if (t.sqzh) {
    t.sqzh->m_reward->clear();
    t.sqzh->show_two_zone_rows();
  }
}

void zone_tabs_shown(Tf_zh& page) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.lhgl) return;
  t.lhgl->page_shown();
  t.lhgl->show_model();
  t.fqgl->show_model();
  t.sqzh->show_two_zone_rows();
}

void attach_zone_value_dialogs(Tf_zh& page, Tf_getchoiceextend* small, Tf_getchoiceextend_plus* plus) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.lhgl) return;
  const zone_picker picker = make_zone_picker(small, plus);
  t.lhgl->set_pickers(picker);
  t.fqgl->set_pickers(picker);
}

void attach_zone_dialogs(Tf_zh& page, app_context& ctx, Tf_xgzh* xgzh, Tf_checkreward* checkreward,
                         std::function<std::optional<std::string>()> formula_input,
                         std::function<void()> close_analysis_window) {
  const zone_tabs t = zone_tabs_of(page);
  if (!t.lhgl) return;
  for (zone_custom_editor* e : {t.lhgl->custom, t.fqgl->custom}) {
    e->formula_input = formula_input;
    e->close_analysis_window = close_analysis_window;
  }
  t.lhgl->close_analysis_window = close_analysis_window;
  t.fqgl->close_analysis_window = close_analysis_window;
  auto group_names = [&ctx] {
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
    const bool ok = xgzh->show_modal() == modal_result::ok;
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
