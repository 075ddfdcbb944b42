#include "analysis/qt/tf_fxd.h"

#include <QVBoxLayout>

#include "analysis/qt/fxd_tabs.h"
#include "core/app_context.h"
#include "core/shell_state.h"

namespace tesmira {

Tf_fxd::Tf_fxd(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), settings_(settings) {
  setObjectName("f_fxd");
  setWindowTitle(QString::fromUtf8("走势分析"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);

  pc_redfxd = new QTabWidget(this);
  pc_redfxd->setObjectName("pc_redfxd");
  for (int i = 0; i < fxd_tab_count; ++i) {
    const fxd_tab_design& t = fxd_tabs()[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromUtf8(t.sheet.data(), static_cast<int>(t.sheet.size())));
    auto* sheet_layout = new QVBoxLayout(sheet);
    sheet_layout->setContentsMargins(2, 2, 2, 2);
    sheets[static_cast<std::size_t>(i)] = sheet;
    pc_redfxd->addTab(sheet, QString::fromUtf8(t.caption.data(), static_cast<int>(t.caption.size())));
    if (!t.shown) pc_redfxd->setTabVisible(i, false);
  }
  layout->addWidget(pc_redfxd, 1);
  pm1 = new QMenu(this);
  pm1->setObjectName("pm1");
  pm2 = new QMenu(this);
  pm2->setObjectName("pm2");

  jigsaw_file = ctx_.app_dir + "database/zbzh.zbz";

  build_matrix_tab(*this);
  build_indicator_trend_tab(*this);
  build_data_tables_tab(*this);
  build_map_tab(*this);
  build_omission_tabs(*this);
  build_conversion_tab(*this);
  build_extended_tabs(*this);
  build_combination_tab(*this);
  build_shape_tabs(*this);
  build_jigsaw_tab(*this);
  build_interval_charts(*this);
  build_number_omission_tab(*this);

  pc_redfxd->setCurrentIndex(fxd_hns);
  connect(pc_redfxd, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_redfxdChange();
          }));
  on_show = [this] { FormShow(); };
  on_mouse_wheel = [this](int delta, int, int) { FormMouseWheel(delta); };
}

void Tf_fxd::FormShow() {
  in_show_ = true;
  for (auto& refill : page_shown)
    if (refill) refill();
  in_show_ = false;
  const int tab = active_tab();
  if (fxd_redraws_on_page_show(tab) && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_fxd::pc_redfxdChange() {
  const int tab = active_tab();
  if (tab >= 0 && tab < fxd_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_fxd::FormMouseWheel(int delta) {
  if (delta == 0) return;
  const int tab = active_tab();
  if (tab >= 0 && tab < fxd_tab_count && tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](delta < 0 ? 1 : -1);
}

}  // namespace tesmira

namespace tesmira {

bool Tf_fxd::edit_common_combinations() { return false; }
bool Tf_fxd::edit_shape_combinations() { return false; }

}  // namespace tesmira
