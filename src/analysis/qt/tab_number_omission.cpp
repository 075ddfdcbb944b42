// 主号遗漏走势: the omissions of one main number, every time it came, and their
// amplitudes as two charts of 36 entries; its view's window moves through
// the entries, not through the history. 指标剖析 hands the entries to the
// analysis window as rows of their own.

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "analysis/number_omission.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/hand_over.h"
#include "indicators/qt/tab_controls.h"
#include "platform/conversion.h"
#include "platform/qt/control_label.h"

namespace tesmira {

namespace {

struct number_omission_tab : QObject {
  Tf_fxd& w;
  combo_box* cb_dgqzylzs = nullptr;
  chart_view* view = nullptr;
  number_omissions series;
  std::string number_text = "1";

  explicit number_omission_tab(Tf_fxd& page) : QObject(&page), w(page) {}

  void build() {
    QWidget* sheet = w.sheets[fxd_dgqzylzs];
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8("主区号码选择"), sheet);
    label->setObjectName("Label_dgqzylzs");
    row->addWidget(label);
    cb_dgqzylzs = add_combo(sheet, row, "cb_dgqzylzs", 4);
    for (int v = 1; v <= 40; ++v) cb_dgqzylzs->add_item_u8(std::to_string(v));
    cb_dgqzylzs->set_item_index(0);
    row->addSpacing(20);
    button* b = add_button(sheet, row, "Button42", "指标剖析");
    row->addStretch(1);
    sheet->layout()->addItem(row);
    view = new chart_view(w.context().draw_store, sheet, "i_dgqzylzs", "sb_dgqzylzs_h", chart_view::window::entries);
    // The bar keeps the sheet's spacing from the image, so the charts keep their size.
    view->layout()->setSpacing(sheet->layout()->spacing());
    sheet->layout()->addWidget(view);
    static_cast<QVBoxLayout*>(sheet->layout())->setStretchFactor(view, 1);

    view->scene_for = [this](chart_view::size image, std::int32_t) {
      return number_omission_scene(series, series.first_shown, number_text, image.width, image.height);
    };
    // A box still being typed into (empty, a lone sign) waits for its number.
    cb_dgqzylzs->on_change = [this] {
      if (!incomplete_integer(cb_dgqzylzs->text_u8())) show();
    };
    view->on_entry = [this](std::int32_t position) { series.first_shown = position; };
    b->on_click = [this] { Button42Click(); };
    w.tab_show[fxd_dgqzylzs] = [this] { show(); };
  }

  // Collects the chosen number's entries, draws from the last 36 and sets
  // the scroll bar over the entries.
  void show() {
    const std::string text = cb_dgqzylzs->text_u8();
    const std::int32_t v = control_int(cb_dgqzylzs, text);
    app_context& ctx = w.context();
    series = collect_number_omissions(ctx.draw_store, ctx.kind.main_count, v);
    number_text = text;
    view->redraw();
    view->set_entries(static_cast<std::int32_t>(series.entries.size()), series.first_shown);
  }

  void Button42Click() {
    if (!w.analyse_scratch_rows) return;
    std::vector<scratch_row> rows;
    for (const number_omission_entry& e : series.entries) rows.push_back({e.issue, e.omission, {}});
    if (rows.empty()) rows.push_back({0, 0, {}});
    w.analyse_scratch_rows(rows, "主区号码" + number_text + "的遗漏", 0, series.largest);
  }
};

}  // namespace

void build_number_omission_tab(Tf_fxd& w) {
  // Owned by the page (a child object): its controls' handlers hold it.
  auto* tab = new number_omission_tab(w);
  tab->build();
}

}  // namespace tesmira
