// 遗漏次数统计图: the stretch's per-value omissions as bars, with the five rows
// of figures under them; sorting and paging act on the last computation.

#include <algorithm>
#include <memory>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/stretch_lists.h"
#include "indicators/qt/tab_controls.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/value_omissions.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

struct omission_count_tab {
  value_omissions tables;
  bool refused = false;
  combo_box *me_ylcsfrom, *me_ylcsto;
  button *Button29, *Button30, *Button31, *Button32, *Button25, *Button26, *Button27, *Button28;
};

}  // namespace

void fill_issue_lists(Tf_zbpxz& w, combo_box* from, combo_box* to) {
  for (combo_box* c : {from, to}) {
    c->clear();
    for (std::int32_t issue : w.issues) c->add_item_u8(std::to_string(issue));
  }
  const int n = static_cast<int>(w.issues.size());
  if (n > 0) {
    from->set_item_index(start_issue_index(n));
    to->set_item_index(n - 1);
  }
}

bool compute_stretch_omissions(Tf_zbpxz& w, value_omissions& tables, combo_box* from, combo_box* to, int tab,
                               bool tell) {
  if (w.issues.empty()) {
    // No draws to list: nothing to count, and no typed issue to convert.
    tables.current.reset();
    std::fill(tables.by_value.begin(), tables.by_value.end(), value_omission_stat{});
    tables.draw_count = 0;
    tables.skipped_draws = tables.skipped_range = 0;
    return true;
  }
  const std::int32_t f = to_int(from->text_u8());
  const std::int32_t t = to_int(to->text_u8());
  // The banner goes before any box, and also when the work throws.
  struct banner {
    Tf_zbpxz& w;
    explicit banner(Tf_zbpxz& win) : w(win) {
      if (w.host.show_banner) w.host.show_banner("正在统计中，请稍候。");
    }
    ~banner() {
      if (w.host.hide_banner) w.host.hide_banner();
    }
  };
  omission_stretch_status s;
  {
    const banner shown(w);
    s = compute_value_omissions(w.context(), tables, f, t, w.range_low, w.range_high);
  }
  std::string status = analysis_tab_status(w.caption(), tab);
  const std::string note = omission_skipped_text(tables);
  if (!note.empty()) status += "  " + note;
  if (s == omission_stretch_status::reversed) status += "  " + reversed_stretch_message();
  w.set_status_text(status);
  if (s != omission_stretch_status::reversed) return true;
  // An issue that is no draw stands for the cursor's draw: the box would
  // name a stretch the user never chose.
  auto known = [&w](std::int32_t issue) { return std::binary_search(w.issues.begin(), w.issues.end(), issue); };
  if (tell && known(f) && known(t)) w.get_dialogs().message(reversed_stretch_message());
  return false;
}

void build_omission_count_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_ylcstjt];
  chart_view* view = w.views[tab_ylcstjt];
  auto t = std::make_shared<omission_count_tab>();
  omission_count_tab* p = t.get();

  auto* gb = new QGroupBox(sheet);
  gb->setObjectName("gb_ylcstjt");
  auto* row = new QHBoxLayout(gb);
  p->me_ylcsfrom = new combo_box(gb, true);
  p->me_ylcsfrom->setObjectName("me_ylcsfrom");
  p->me_ylcsfrom->setMinimumContentsLength(8);
  row->addWidget(p->me_ylcsfrom);
  row->addWidget(new QLabel(QString::fromUtf8("<=统计区域<="), gb));
  p->me_ylcsto = new combo_box(gb, true);
  p->me_ylcsto->setObjectName("me_ylcsto");
  p->me_ylcsto->setMinimumContentsLength(8);
  row->addWidget(p->me_ylcsto);
  p->Button29 = add_button(gb, row, "Button29", "重新统计 ");
  p->Button30 = add_button(gb, row, "Button30", "升序显示  ");
  p->Button31 = add_button(gb, row, "Button31", "降序显示  ");
  p->Button32 = add_button(gb, row, "Button32", "常规显示  ");
  p->Button25 = add_button(gb, row, "Button25", "上一页");
  p->Button26 = add_button(gb, row, "Button26", "下一页");
  p->Button27 = add_button(gb, row, "Button27", "上一条");
  p->Button28 = add_button(gb, row, "Button28", "下一条");
  row->addStretch(1);
  sheet->layout()->addWidget(gb);

  // The figures follow 显示次数 / 显示百分比例 of 出现次数统计图.
  view->scene_for = [&w, t](chart_view::size image, std::int32_t) {
    omission_chart_options o;
    o.range_low = w.range_low;
    o.range_high = w.range_high;
    o.counts = w.show_counts;
    return omission_count_chart_scene(t->tables, o, image.width, image.height);
  };
  auto draw = [view] { view->redraw(); };
  auto compute = [&w, p](bool tell) {
    p->refused = false;  // a list that is no number refuses nothing
    p->refused = !compute_stretch_omissions(w, p->tables, p->me_ylcsfrom, p->me_ylcsto, tab_ylcstjt, tell);
  };

  w.tab_window_shown[tab_ylcstjt] = [&w, p] {
    p->tables.current.first = w.show_state.omission_chart_first;
    p->tables.current.page = w.show_state.omission_chart_page;
    fill_issue_lists(w, p->me_ylcsfrom, p->me_ylcsto);
  };
  w.tab_show[tab_ylcstjt] = [compute, draw] {
    compute(true);
    draw();
  };
  // A pick or a committed issue is the user's choice: a reversed stretch of
  // two draws says so in a box.
  for (combo_box* c : {p->me_ylcsfrom, p->me_ylcsto}) {
    c->on_change = [compute, draw] {
      compute(true);
      draw();
    };
  }
  p->Button29->on_click = [compute, draw] {
    compute(true);
    draw();
  };
  wire_bar_buttons({p->Button25, p->Button26, p->Button27, p->Button28, p->Button30, p->Button31, p->Button32}, w,
                   [p]() -> bar_chart_model& { return p->tables.current; }, draw);
}

}  // namespace tesmira
