// 余数走势图, 特征图 and 变化量及尾数图: the three stacked-panel charts, each its
// combos plus one scene function on its view; the view draws, scrolls and
// resets the crosshair.

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/remainder_chart.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Returns the label so that a caller can change its text later, as the 特征图 tab does with l_zzxs.
QLabel* add_label(QWidget* sheet, QHBoxLayout* row, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), sheet);
  l->setObjectName(name);
  row->addWidget(l);
  return l;
}

using stacked_scene = chart_scene (*)(app_context&, const stacked_chart_options&, std::int32_t, std::int32_t);

// The view draws the tab's chart from the window's range and its own choice
// of draws; `style` reads what else the tab chooses.
void plug(Tf_zbpxz& w, int tab, stacked_scene scene, std::function<int()> style = {}) {
  chart_view* view = w.views[static_cast<std::size_t>(tab)];
  app_context& ctx = w.context();
  // The range is read from the window at each drawing, so a change shows up in the next one
  // without plugging again. The window and the context are held by reference and must outlive the
  // view; scene and style are copied.
  view->scene_for = [&w, &ctx, scene, style](chart_view::size image, std::int32_t shown) {
    stacked_chart_options o;
    o.range_low = w.range_low;
    o.range_high = w.range_high;
    o.shown = shown;
    // Without a style function, remainder_style keeps the default of the options.
    if (style) o.remainder_style = style();
    return scene(ctx, o, image.width, image.height);
  };
}

}  // namespace

void build_stacked_chart_tabs(Tf_zbpxz& w) {
  // 余数走势图
  {
    QWidget* sheet = w.sheets[tab_yszsd];
    chart_view* view = w.views[tab_yszsd];
    auto* row = new QHBoxLayout;
    auto* cb_ysstyle = new combo_box(sheet, false);
    cb_ysstyle->setObjectName("cb_ysstyle");
    // The position in remainder_styles() is the style code: the closure given to plug returns
    // currentIndex() as remainder_style, so the combo has to list the styles in their own order.
    for (const remainder_style& s : remainder_styles()) cb_ysstyle->add_item_u8(s.item);
    cb_ysstyle->set_item_index(0);
    // Attached after the first item is selected, so filling the combo asks for no redraw before
    // plug has set the scene.
    cb_ysstyle->on_change = [view] { view->redraw(); };
    row->addWidget(cb_ysstyle);
    row->addWidget(view->add_shown_choice("cb_yszsd", sheet));
    row->addStretch(1);
    sheet->layout()->addItem(row);
    plug(w, tab_yszsd, remainder_chart_at_cursor, [cb_ysstyle] { return cb_ysstyle->currentIndex(); });
    w.tab_show[tab_yszsd] = [view] { view->show_chart(); };
  }
  // 特征图
  {
    QWidget* sheet = w.sheets[tab_tzd];
    chart_view* view = w.views[tab_tzd];
    auto* row = new QHBoxLayout;
    add_label(sheet, row, "Label6", "上：奇偶走势；  中：质合走势；  下：大小走势");
    row->addSpacing(20);
    // Created empty because its text depends on the window's range, which is read only when the
    // tab is shown.
    QLabel* l_zzxs = add_label(sheet, row, "l_zzxs", "");
    row->addWidget(view->add_shown_choice("cb_tzdqs", sheet));
    row->addStretch(1);
    sheet->layout()->addItem(row);
    plug(w, tab_tzd, feature_chart_at_cursor);
    // The label is refreshed at each show of the tab, before the chart, so both start from the
    // same range.
    w.tab_show[tab_tzd] = [&w, view, l_zzxs] {
      l_zzxs->setText(QString::fromStdString(middle_value_text(w.range_low, w.range_high)));
      view->show_chart();
    };
  }
  // 变化量及尾数图
  {
    QWidget* sheet = w.sheets[tab_change];
    chart_view* view = w.views[tab_change];
    auto* row = new QHBoxLayout;
    add_label(sheet, row, "Label10", "上:常规图;中:绝对振幅图;下:尾数图");
    row->addWidget(view->add_shown_choice("cb_changeqs", sheet));
    row->addStretch(1);
    sheet->layout()->addItem(row);
    // Gets the same range and number of draws as the other two charts; only the scene function
    // differs, and no style is passed.
    plug(w, tab_change, change_chart_at_cursor);
    w.tab_show[tab_change] = [view] { view->show_chart(); };
  }
}

}  // namespace tesmira
