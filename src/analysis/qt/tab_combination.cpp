// 指标组合: up to seven indicators of a draw taken as a group, one feature of
// the group (its odd count, span, sum ..) charted with its amplitude, the
// group lists of 常用指标组合, and the hand-over of the group's formula.

#include <array>
#include <memory>
#include <string>

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "analysis/common_combinations.h"
#include "analysis/extended_series.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/series_chart.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/catalogue.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// A click into an indicator edit opens 辅助输入 for it.
class formula_click : public QObject {
 public:
  // The edit becomes the filter's QObject parent, so the filter is deleted with its edit. That is
  // why the caller can create one with new and keep no pointer to it.
  formula_click(edit* e, Tf_fxd& w) : QObject(e), edit_(e), w_(w) { e->installEventFilter(this); }

 protected:
  // Reacts to the release of the left button, and only while formula_input is set. The result is
  // false in every case, so the edit still handles the click itself and places its caret as usual.
  bool eventFilter(QObject* o, QEvent* ev) override {
    if (o == edit_ && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton && w_.formula_input) {
      // guard gives back a callable, and the trailing () runs it at once, within this event. When
      // formula_input returns no value the edit keeps its text.
      w_.guard([this] {
        if (const std::optional<std::string> f = w_.formula_input()) edit_->set_text_u8(*f);
      })();
    }
    return false;
  }

 private:
  edit* edit_;
  Tf_fxd& w_;
};

// One instance is shared by the tab's handlers, each of which holds it through a shared_ptr. The
// widgets are raw pointers here because their Qt parents own them, so the chart view can hold this
// state in scene_for without an ownership cycle.
struct combination_controls {
  std::array<edit*, 7> codes{};
  QListWidget* lb_zbzhfx_style = nullptr;
  QListWidget* lb_zbzhfx = nullptr;
  chart_view* view = nullptr;
  // What the image shows: a formula that fails leaves the charts before.
  std::optional<chart_scene> last;

  // With nothing selected it selects the first row, so the result can index
  // combination_features(). Selecting by code raises no itemClicked, hence no second redraw while
  // a scene is being made.
  int feature() {
    if (lb_zbzhfx->currentRow() < 0) lb_zbzhfx->setCurrentRow(0);
    return lb_zbzhfx->currentRow();
  }
  // Reads the seven edits afresh on each call, empty ones included and in their order. Callers
  // thus work on what is typed now, which may differ from what the chart shows.
  std::string formula() {
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < codes.size(); ++i) texts[i] = codes[i]->text_u8();
    return build_combination_formula(texts, feature());
  }
  // Row 0 is selected only as a starting point: the edits keep their codes, since these are
  // replaced on itemClicked, which filling the list does not raise.
  void refill_styles(const std::vector<std::string>& lines) {
    const QSignalBlocker quiet(lb_zbzhfx_style);
    lb_zbzhfx_style->clear();
    for (const std::string& l : lines) lb_zbzhfx_style->addItem(QString::fromStdString(l));
    if (lb_zbzhfx_style->count() > 0) lb_zbzhfx_style->setCurrentRow(0);
  }
};

QGroupBox* group(QWidget* parent, const char* name, const char* title) {
  auto* g = new QGroupBox(QString::fromUtf8(title), parent);
  g->setObjectName(name);
  return g;
}

button* push(QWidget* parent, const char* name, const char* caption) {
  auto* b = new button(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

void build_combination_tab(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_zbzhfx];
  app_context& ctx = w.context();
  auto c = std::make_shared<combination_controls>();

  QGroupBox* codes = group(sheet, "GroupBox22", "");
  auto* code_row = new QHBoxLayout(codes);
  code_row->addWidget(new QLabel(QString::fromUtf8("指标组："), codes));
  // One entry per edit, as the loop below indexes this array by the same i. Three codes give a
  // usable group at the start and the other four edits begin empty.
  const char* first_codes[] = {"z_num1_w", "z_num2_w", "z_num3_w", "", "", "", ""};
  for (std::size_t i = 0; i < c->codes.size(); ++i) {
    auto* e = new edit(codes);
    e->setObjectName(QString("e_zbzhfx_%1").arg(i + 1));
    e->set_text_u8(first_codes[i]);
    new formula_click(e, w);
    code_row->addWidget(e, 1);
    c->codes[i] = e;
  }
  button* refresh = push(codes, "b_zbzhfx_refresh", "更新");
  code_row->addWidget(refresh);
  sheet->layout()->addWidget(codes);

  auto* body = new QHBoxLayout;
  auto* side = new QVBoxLayout;
  QGroupBox* common = group(sheet, "gb_zbzhfx_style", "常用指标组合");
  auto* common_col = new QVBoxLayout(common);
  c->lb_zbzhfx_style = new QListWidget(common);
  c->lb_zbzhfx_style->setObjectName("lb_zbzhfx_style");
  common_col->addWidget(c->lb_zbzhfx_style, 1);
  button* set = push(common, "b_zbzhfx_set", "设置");
  common_col->addWidget(set);
  side->addWidget(common, 1);

  QGroupBox* features = group(sheet, "gb_zbzhfx", "要分析的特征");
  auto* feature_col = new QVBoxLayout(features);
  c->lb_zbzhfx = new QListWidget(features);
  c->lb_zbzhfx->setObjectName("lb_zbzhfx");
  for (const std::string& f : combination_features()) c->lb_zbzhfx->addItem(QString::fromStdString(f));
  feature_col->addWidget(c->lb_zbzhfx, 2);
  // The view is created before it enters a layout because add_shown_choice, called on it next,
  // supplies a control for the features box to its left.
  c->view = new chart_view(ctx.draw_store, sheet, "i_zbzhfx", "sb_zbzhfx_h");
  feature_col->addWidget(c->view->add_shown_choice("cb_zbzhfx_qs", features));
  button* analyse = push(features, "Button10", "指标剖析");
  button* to_filter = push(features, "Button11", "过滤设置");
  feature_col->addWidget(analyse);
  feature_col->addWidget(to_filter);
  side->addWidget(features, 2);
  body->addLayout(side);
  common->setFixedWidth(240);
  features->setFixedWidth(240);
  body->addWidget(c->view, 1);
  sheet->layout()->addItem(body);
  // Index 1 is the body, added after the code row at index 0, so the charts take the spare height.
  // This counts on the sheet arriving with an empty QVBoxLayout.
  static_cast<QVBoxLayout*>(sheet->layout())->setStretch(1, 1);

  c->refill_styles(w.common_combinations);

  chart_view* view = c->view;
  // Called for a scene of the given image size. It reads the feature and the edits itself, so a
  // redraw is all a handler needs to ask for after changing either.
  view->scene_for = [&w, &ctx, c](chart_view::size image, std::int32_t shown) -> chart_scene {
    const int f = c->feature();
    const std::string formula = c->formula();
    series_cycle cycle;
    std::string error;
    if (!series_cycle_of_formula(ctx, formula, cycle, error)) {
      w.get_dialogs().message("指标输入有误:" + error);
      if (c->last) return *c->last;
      // Reached only when no formula has succeeded yet, so there is no former scene to fall back
      // on.
      chart_scene blank;
      blank.width = image.width;
      blank.height = image.height;
      return blank;
    }
    const std::string name = "当前指标组合的" + combination_features()[static_cast<std::size_t>(f)];
    // Updated only after the formula was computed, so a faulty one leaves the former name and
    // limits in place. The entry describes the amplitude, from 0 to the largest value of the
    // cycle, not the feature itself.
    if (ctx.indicator_info) {
      ctx.indicator_info->name = name + "的振幅";
      ctx.indicator_info->lowest = 0;
      ctx.indicator_info->highest = cycle.largest;
    }
    c->last = series_chart_scene(cycle, shown, name, name + "的振幅", image.width, image.height);
    return *c->last;
  };

  refresh->on_click = [view] { view->redraw(); };
  // A feature click goes through the button's own click, so both ways of refreshing share one
  // path. Passing refresh as the context object drops the connection when that button is
  // destroyed.
  QObject::connect(c->lb_zbzhfx, &QListWidget::itemClicked, refresh, w.guard([refresh](QListWidgetItem*) { refresh->run_click(); }));
  // A pick of a common group: its first seven codes into the edits (those it
  // lacks emptied), then 更新.
  QObject::connect(c->lb_zbzhfx_style, &QListWidget::itemClicked, refresh, w.guard([c, refresh](QListWidgetItem*) {
      const QListWidgetItem* item = c->lb_zbzhfx_style->currentItem();
      if (!item) return;
      // The size is passed along because the loop below reads got[i] for every edit and needs an
      // entry for each of the seven.
      const std::vector<std::string> got = combination_codes(item->text().toStdString(), c->codes.size());
      for (std::size_t i = 0; i < c->codes.size(); ++i) c->codes[i]->set_text_u8(got[i]);
      refresh->run_click();
  }));
  set->on_click = [&w] { w.edit_common_combinations(); };
  // Only the list is refilled after an edit of the groups; the seven codes and the chart stay
  // until a group is clicked.
  w.on_common_combinations_changed = [&w, c] { c->refill_styles(w.common_combinations); };

  analyse->on_click = [&w, c] {
    const std::string formula = c->formula();
    // The hook is tested at the click, not while the tab is built, so it may be assigned later.
    // The formula goes out as built; trimming applies only to the title.
    if (w.analyse_indicator) w.analyse_indicator(formula, "指标组合分析" + trimmed(formula));
  };
  // An empty formula is ignored by the combination page.
  to_filter->on_click = [&w, c] {
    const std::string formula = c->formula();
    if (!formula.empty() && w.add_custom_indicator) w.add_custom_indicator(formula, 0, 999);
  };
  w.tab_show[fxd_zbzhfx] = [view] { view->show_chart(); };
}

}  // namespace tesmira
