#include "stats/qt/tf_moredb.h"

#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "stats/qt/moredb_tabs.h"

namespace tesmira {

Tf_moredb::Tf_moredb(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), settings_(settings) {
  setObjectName("f_moredb");
  setWindowTitle(QString::fromUtf8("更多图表"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  pc_moredb = new QTabWidget(this);
  pc_moredb->setObjectName("pc_moredb");
  for (int i = 0; i < moredb_tab_count; ++i) {
    const moredb_tab_design& t = moredb_tabs()[static_cast<std::size_t>(i)];
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromUtf8(t.sheet.data(), static_cast<int>(t.sheet.size())));
    auto* sheet_layout = new QVBoxLayout(sheet);
    sheet_layout->setContentsMargins(2, 2, 2, 2);
    sheets[static_cast<std::size_t>(i)] = sheet;
    pc_moredb->addTab(sheet, QString::fromUtf8(t.caption.data(), static_cast<int>(t.caption.size())));
  }
  layout->addWidget(pc_moredb, 1);
  pm_zsd = new QMenu(this);
  pm_zsd->setObjectName("pm_zsd");

  build_shape_codes_tab(*this);
  build_association_tab(*this);
  build_pair_matrix_tab(*this);
  build_chart_tabs(*this);

  pc_moredb->setCurrentIndex(moredb_zhxt);
  connect(pc_moredb, &QTabWidget::currentChanged, this, guard([this](int) {
            if (!in_show_) pc_moredbChange();
          }));
  on_show = [this] { FormShow(); };
  on_close = [this] { FormClose(); };
  on_mouse_wheel = [this](int delta, int, int) { FormMouseWheel(delta); };
}

void Tf_moredb::FormShow() {
  in_show_ = true;
  for (auto& refill : page_shown)
    if (refill) refill();
  pc_moredb->setCurrentIndex(moredb_zhxt);
  in_show_ = false;
  if (tab_show[moredb_zhxt]) tab_show[moredb_zhxt]();
}

void Tf_moredb::FormClose() {
  in_show_ = true;
  pc_moredb->setCurrentIndex(moredb_zhxt);
  in_show_ = false;
}

void Tf_moredb::pc_moredbChange() {
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_show[static_cast<std::size_t>(tab)])
    tab_show[static_cast<std::size_t>(tab)]();
}

void Tf_moredb::FormMouseWheel(int delta) {
  if (delta == 0) return;
  const int tab = active_tab();
  if (tab >= 0 && tab < moredb_tab_count && tab_wheel[static_cast<std::size_t>(tab)])
    tab_wheel[static_cast<std::size_t>(tab)](delta < 0 ? 1 : -1);
}

}  // namespace tesmira
