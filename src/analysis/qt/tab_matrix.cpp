/*
 * Builds the matrix tab and runs it: a page of number matrices for the draws up to the cursor, the
 * choice of their layout, and three sub-tabs that turn the layout into filter conditions. The
 * layout, the picks and the last drawn geometry are the shared state: layout and cursor handlers
 * change them and end in draw_matrix(), and a mouse press is resolved against the geometry of that
 * last drawing. While custom_ is set the layout stands apart from the list, so cb_sortChange()
 * only redraws it. Exports copy the layout into the context, where matrix keys are evaluated,
 * before the condition is handed to the plugged-in callbacks.
 */
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <chrono>
#include <random>

#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/matrix_dialogs.h"
#include "analysis/qt/matrix_tab.h"
#include "analysis/qt/tf_fxd.h"
#include "core/app_context.h"
#include "core/cursor_moves.h"
#include "core/series.h"
#include "platform/conversion.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/named.h"
#include "platform/qt/window_part.h"
#include "platform/text_file.h"

namespace tesmira {

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* per_page_items[] = {"2",  "4",  "6",  "8",  "9",  "10", "12", "14", "15", "16", "18", "20",
                                          "21", "22", "24", "25", "26", "27", "28", "30", "32", "33", "34", "35",
                                          "36", "38", "40", "42", "44", "45", "46", "48", "49", "50", "",   ""};
// The row boxes take their captions from here by index, so matrix_line_boxes must not exceed these
// eleven entries.
constexpr const char* row_numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};

// Memo1 and Memo2: the exports put the layout on screen into the layout the
// filter reads, so all matrix filters of a run share one layout.
constexpr const char* memo_lines[] = {
    "空行空列过滤，行列形态过滤，这两种", "过滤的设置在超强组号中，每一次", "过滤时都只针对一种行列类型（可允许",
    "不同尺寸），因此请统一使用相同",     "行列顺序进行过滤。过滤时使用何种行", "列顺序是由最后一次按下《转至过滤",
    "设置》按钮时屏幕上所显示的行列顺序", "。"};

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// The width limit is measured in zeros of the edit's own font plus 12 pixels of margin: with a
// zero 8 wide, 3 characters give 36 pixels.
edit* read_only_edit(QWidget* parent, const char* name, int chars) {
  auto* e = named(new edit(parent), name);
  e->setReadOnly(true);
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
  return e;
}

// With extra_line the text ends in one more blank line; Memo2 asks for it and Memo1 does not.
memo* notice_memo(QWidget* parent, const char* name, bool extra_line) {
  auto* m = named(new memo(parent), name);
  m->setReadOnly(true);
  for (const char* line : memo_lines) m->append_line_u8(line);
  if (extra_line) m->append_line_u8("");
  return m;
}

// Hands the values over one by one in their order; duplicates are not filtered here.
tseqlist list_of(const std::vector<int>& values) {
  tseqlist l;
  for (const int v : values) l.add(v);
  return l;
}

}  // namespace

// Widgets are made and preset first and their handlers attached last, so the presets cannot start
// a drawing of a half-built tab. The sheet is the parent and frees the tab.
matrix_tab::matrix_tab(Tf_fxd& w) : QObject(w.sheets[fxd_hns]), w_(w) {
  setObjectName("matrix_tab");
  // Both layout dialogs pass through this function, so replacing it answers them without a modal
  // window.
  show_dialog = [](form& f) { return f.show_modal(); };
  QWidget* sheet = w.sheets[fxd_hns];
  auto* sheet_layout = static_cast<QVBoxLayout*>(sheet->layout());

  i_hns = named(new image_control(sheet), "i_hns");
  i_hns->setMinimumSize(400, 300);
  // draw_matrix() sets the bitmap size itself from the widget's size.
  i_hns->set_auto_grow(false);
  i_hns->installEventFilter(this);
  i_hns->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  sheet_layout->addWidget(i_hns, 1);

  pc_hns = named(new QTabWidget(sheet), "pc_hns");
  sheet_layout->addWidget(pc_hns);
  // The four pages start without a parent; addTab() below puts them under the tab widget, which
  // then owns them.
  ts_hns_oper = named(new QWidget, "ts_hns_oper");
  ts_hns_filter1 = named(new QWidget, "ts_hns_filter1");
  ts_hns_filter2 = named(new QWidget, "ts_hns_filter2");
  ts_hns_filter3 = named(new QWidget, "ts_hns_filter3");
  pc_hns->addTab(ts_hns_oper, QString::fromUtf8("行列式操作"));
  pc_hns->addTab(ts_hns_filter1, QString::fromUtf8("行列式出号个数过滤设置"));
  pc_hns->addTab(ts_hns_filter2, QString::fromUtf8("空行空列过滤设置"));
  pc_hns->addTab(ts_hns_filter3, QString::fromUtf8("行列形态过滤设置"));

  // --- 行列式操作 ---------------------------------------------------------------
  {
    QWidget* p = ts_hns_oper;
    auto* rows = new QVBoxLayout(p);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(label(p, "转到"));
    e_hnsqs = named(new edit(p), "e_hnsqs");
    e_hnsqs->setMaximumWidth(90);
    r1->addWidget(e_hnsqs);
    r1->addWidget(label(p, "期"));
    Button3 = add_button(p, r1, "Button3", "跳转");
    Button4 = add_button(p, r1, "Button4", "上一页");
    Button5 = add_button(p, r1, "Button5", "下一页");
    Button13 = add_button(p, r1, "Button13", "上一条");
    Button14 = add_button(p, r1, "Button14", "下一条");
    r1->addSpacing(12);
    r1->addWidget(label(p, "每页行列个数"));
    cb_hns_showqs = named(new combo_box(p, false), "cb_hns_showqs");
    for (const char* item : per_page_items) cb_hns_showqs->add_item_u8(item);
    cb_hns_showqs->set_text_u8("14");
    r1->addWidget(cb_hns_showqs);
    r1->addWidget(label(p, "每排行列个数"));
    cb_hns_x_count = named(new combo_box(p, false), "cb_hns_x_count");
    for (int i = 1; i <= 12; ++i) cb_hns_x_count->add_item_u8(std::to_string(i));
    cb_hns_x_count->set_text_u8("7");
    r1->addWidget(cb_hns_x_count);
    r1->addWidget(label(p, "行列类型"));
    // Editable so that it can show a name that is not in the list, as for a shuffled or designed
    // layout; the read-only line keeps the user from typing one.
    cb_sort = named(new combo_box(p, true), "cb_sort");
    cb_sort->lineEdit()->setReadOnly(true);
    cb_sort->setMinimumContentsLength(10);
    // The order carries meaning: item 0 is the natural layout and item k the built-in layout k,
    // which load_builtin() turns into a file path.
    for (const std::string& name : w.layout_names) cb_sort->add_item_u8(name);
    cb_sort->set_item_index(0);
    r1->addWidget(cb_sort);
    r1->addStretch(1);
    rows->addLayout(r1);

    auto* r2 = new QHBoxLayout;
    // Radio buttons exclude one another within a QButtonGroup, so the size choice has its own
    // group, apart from what the matrices show.
    auto* sizes = new QButtonGroup(p);
    rb_66 = add_radio(p, r2, sizes, "rb_66", "6 X 6");
    rb_66->set_checked(true);
    rb_selfsize = add_radio(p, r2, sizes, "rb_selfsize", "自定义");
    cb_selfsize_col = named(new combo_box(p, false), "cb_selfsize_col");
    cb_selfsize_row = named(new combo_box(p, false), "cb_selfsize_row");
    for (combo_box* c : {cb_selfsize_col, cb_selfsize_row}) {
      for (int i = 1; i <= 33; ++i) c->add_item_u8(std::to_string(i));
      c->set_text_u8("4");
      c->setEnabled(false);
      r2->addWidget(c);
    }
    rb_75 = add_radio(p, r2, sizes, "rb_75", "7 X 5");
    rb_49 = add_radio(p, r2, sizes, "rb_49", "4 X 9");
    rb_94 = add_radio(p, r2, sizes, "rb_94", "9 X 4");
    rb_311 = add_radio(p, r2, sizes, "rb_311", "3X11");
    rb_113 = add_radio(p, r2, sizes, "rb_113", "11X3");
    rb_57 = add_radio(p, r2, sizes, "rb_57", "5 X 7");
    for (radio_button* r : {rb_75, rb_49, rb_94, rb_311, rb_113, rb_57}) r->setEnabled(false);
    r2->addSpacing(12);
    b_genrandsx = add_button(p, r2, "b_genrandsx", "产生随机顺序  ");
    b_modrandsx = add_button(p, r2, "b_modrandsx", "设置行列式");
    b_saverandsx = add_button(p, r2, "b_saverandsx", "保存行列式");
    b_loadrandsx = add_button(p, r2, "b_loadrandsx", "载入行列式");
    b_saverandsx->setEnabled(false);
    b_loadrandsx->setEnabled(false);
    r2->addStretch(1);
    rows->addLayout(r2);

    auto* r3 = new QHBoxLayout;
    auto* show_box = named(new QGroupBox(QString::fromUtf8("显示"), p), "GroupBox_show");
    auto* show_row = new QHBoxLayout(show_box);
    auto* shows_group = new QButtonGroup(p);
    rb_xs_zh = add_radio(show_box, show_row, shows_group, "rb_xs_zh", "红号");
    rb_xs_fh = add_radio(show_box, show_row, shows_group, "rb_xs_fh", "蓝号");
    rb_xs_zfh = add_radio(show_box, show_row, shows_group, "rb_xs_zfh", "红蓝号");
    rb_xs_zh->set_checked(true);
    r3->addWidget(show_box);
    r3->addWidget(label(p, "名称："));
    e_hns_qm = read_only_edit(p, "e_hns_qm", 14);
    r3->addWidget(e_hns_qm);
    r3->addWidget(label(p, "列："));
    e_hns_c = read_only_edit(p, "e_hns_c", 3);
    r3->addWidget(e_hns_c);
    r3->addWidget(label(p, "行："));
    e_hns_r = read_only_edit(p, "e_hns_r", 3);
    r3->addWidget(e_hns_r);
    cb_hns_wh = named(new check_box(QString::fromUtf8("尾号"), p), "cb_hns_wh");
    cb_hns_wh->setEnabled(false);
    r3->addWidget(cb_hns_wh);
    r3->addStretch(1);
    rows->addLayout(r3);
  }

  // --- 行列式出号个数过滤设置 ---------------------------------------------------------
  {
    QWidget* p = ts_hns_filter1;
    auto* rows = new QVBoxLayout(p);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(label(p, "选择行号："));
    // Object names count from 1 while the array counts from 0: entry 0 is cb_r1. The column boxes
    // below follow the same rule.
    for (int i = 0; i < matrix_line_boxes; ++i) {
      cb_r[static_cast<std::size_t>(i)] =
          named(new check_box(QString::fromUtf8(row_numerals[i]), p), "cb_r" + std::to_string(i + 1));
      r1->addWidget(cb_r[static_cast<std::size_t>(i)]);
    }
    r1->addStretch(1);
    rows->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(label(p, "选择列号："));
    for (int i = 0; i < matrix_line_boxes; ++i) {
      cb_c[static_cast<std::size_t>(i)] =
          named(new check_box(u8(std::to_string(i + 1)), p), "cb_c" + std::to_string(i + 1));
      r2->addWidget(cb_c[static_cast<std::size_t>(i)]);
    }
    r2->addStretch(1);
    rows->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    r3->addWidget(label(p, "出号个数："));
    e_chgs = named(new edit(p), "e_chgs");
    e_chgs->setMaximumWidth(160);
    r3->addWidget(e_chgs);
    r3->addWidget(label(p, "(比如：填入1 2 4，则代表出1个或2个或4个)"));
    r3->addWidget(label(p, "是否容错："));
    cb_hns_rc = named(new check_box(QString::fromUtf8("容错"), p), "cb_hns_rc");
    r3->addWidget(cb_hns_rc);
    cb_onlyone = named(new check_box(QString::fromUtf8("相同尾数仅计算一次"), p), "cb_onlyone");
    cb_onlyone->setVisible(false);
    r3->addWidget(cb_onlyone);
    b_dcfilter = add_button(p, r3, "b_dcfilter", "导出到过滤系统");
    b_reset = add_button(p, r3, "b_reset", "重置");
    b_hns_glzs = add_button(p, r3, "b_hns_glzs", "过滤助手");
    r3->addStretch(1);
    rows->addLayout(r3);
  }

  // --- 空行空列过滤设置 ---------------------------------------------------------------
  {
    QWidget* p = ts_hns_filter2;
    auto* outer = new QHBoxLayout(p);
    auto* rows = new QVBoxLayout;
    auto* r1 = new QHBoxLayout;
    r1->addWidget(label(p, "输入个数"));
    e_hns_filter2 = named(new edit(p), "e_hns_filter2");
    e_hns_filter2->setMaximumWidth(160);
    r1->addWidget(e_hns_filter2);
    r1->addWidget(label(p, "(比如：填入1 2 4，则代表出1个或2个或4个，不能大于9)"));
    r1->addStretch(1);
    rows->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    auto* kinds = new QButtonGroup(p);
    // The handlers read these as kinds: 空行 is 0, 空列 is 1 and both together 2. The same number
    // selects the key and the caption.
    rb_khgs = add_radio(p, r2, kinds, "rb_khgs", "空行个数");
    rb_kngs = add_radio(p, r2, kinds, "rb_kngs", "空列个数");
    rb_khkngs = add_radio(p, r2, kinds, "rb_khkngs", "空行+空列个数");
    rb_khgs->set_checked(true);
    auto* size_box = named(new QGroupBox(QString::fromUtf8("列X行"), p), "GroupBox_filter2");
    auto* size_row = new QHBoxLayout(size_box);
    size_row->addWidget(label(size_box, "列："));
    e_hns_filter2_n = named(new edit(size_box), "e_hns_filter2_n");
    size_row->addWidget(e_hns_filter2_n);
    size_row->addWidget(label(size_box, "行："));
    e_hns_filter2_h = named(new edit(size_box), "e_hns_filter2_h");
    size_row->addWidget(e_hns_filter2_h);
    // Not open to typing: pc_hnsChange() fills them from the layout when the sub-tab is opened,
    // and the keys are built from their text.
    for (edit* e : {e_hns_filter2_n, e_hns_filter2_h}) {
      e->setEnabled(false);
      e->setMaximumWidth(40);
    }
    r2->addWidget(size_box);
    cb_hns_filter2_rc = named(new check_box(QString::fromUtf8("容错"), p), "cb_hns_filter2_rc");
    r2->addWidget(cb_hns_filter2_rc);
    r2->addStretch(1);
    rows->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    b_hns_filter2_history = add_button(p, r3, "b_hns_filter2_history", "过滤助手");
    b_hns_filter2_dc = add_button(p, r3, "b_hns_filter2_dc", "导出到过滤系统");
    b_hns_filter2_reset = add_button(p, r3, "b_hns_filter2_reset", "重置");
    r3->addStretch(1);
    rows->addLayout(r3);
    outer->addLayout(rows, 1);
    Memo1 = notice_memo(p, "Memo1", false);
    Memo1->setMaximumWidth(300);
    outer->addWidget(Memo1);
  }

  // --- 行列形态过滤设置 ---------------------------------------------------------------
  {
    QWidget* p = ts_hns_filter3;
    auto* outer = new QHBoxLayout(p);
    auto* rows = new QVBoxLayout;
    auto* r1 = new QHBoxLayout;
    auto* kinds = new QButtonGroup(p);
    rb_hzhxt = add_radio(p, r1, kinds, "rb_hzhxt", "行组合形态");
    rb_nzhxt = add_radio(p, r1, kinds, "rb_nzhxt", "列组合形态");
    rb_hnzhxt = add_radio(p, r1, kinds, "rb_hnzhxt", "行列组合形态");
    rb_hnzhxt->setVisible(false);
    rb_hzhxt->set_checked(true);
    auto* size_box = named(new QGroupBox(QString::fromUtf8("列X行"), p), "GroupBox_filter3");
    auto* size_row = new QHBoxLayout(size_box);
    size_row->addWidget(label(size_box, "列："));
    e_hns_filter3_n = named(new edit(size_box), "e_hns_filter3_n");
    size_row->addWidget(e_hns_filter3_n);
    size_row->addWidget(label(size_box, "行："));
    e_hns_filter3_h = named(new edit(size_box), "e_hns_filter3_h");
    size_row->addWidget(e_hns_filter3_h);
    for (edit* e : {e_hns_filter3_n, e_hns_filter3_h}) {
      e->setEnabled(false);
      e->setMaximumWidth(40);
    }
    r1->addWidget(size_box);
    r1->addStretch(1);
    rows->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    b_hns_filter3_glzs = add_button(p, r2, "b_hns_filter3_glzs", "过滤助手");
    b_hns_filter3_tofilter = add_button(p, r2, "b_hns_filter3_tofilter", "转至过滤设置");
    r2->addStretch(1);
    rows->addLayout(r2);
    rows->addStretch(1);
    outer->addLayout(rows, 1);
    Memo2 = notice_memo(p, "Memo2", true);
    Memo2->setMaximumWidth(300);
    outer->addWidget(Memo2);
  }
  // Measured once the pages are filled, since the hint depends on their contents. The cap leaves
  // further height to the image above.
  pc_hns->setMaximumHeight(pc_hns->sizeHint().height());
  pc_hns->setCurrentWidget(ts_hns_oper);

  // --- handlers ---------------------------------------------------------------------
  Button3->on_click = [this] { Button3Click(); };
  Button4->on_click = [this] { Button4Click(); };
  Button5->on_click = [this] { Button5Click(); };
  Button13->on_click = [this] { Button13Click(); };
  Button14->on_click = [this] { Button14Click(); };
  cb_hns_showqs->on_change = [this] { draw_matrix(); };
  cb_hns_x_count->on_change = [this] { draw_matrix(); };
  for (radio_button* r : {rb_xs_zh, rb_xs_fh, rb_xs_zfh}) r->on_click = [this] { draw_matrix(); };
  rb_66->on_click = [this] { rb_66Click(); };
  rb_selfsize->on_click = [this] { rb_selfsizeClick(); };
  cb_sort->on_change = [this] {
    // A choice from the list: the item chosen, whatever the layout was.
    custom_ = false;
    cb_sortChange();
  };
  b_genrandsx->on_click = [this] { b_genrandsxClick(); };
  b_modrandsx->on_click = [this] { b_modrandsxClick(); };
  i_hns->on_mouse_down = [this](mouse_button b, int x, int y) { i_hnsMouseDown(b, x, y); };
  // Connected after the pages are added and the first one selected, because QTabWidget already
  // emits currentChanged while it is being filled.
  connect(pc_hns, &QTabWidget::currentChanged, this, w.guard([this](int) { pc_hnsChange(); }));
  b_dcfilter->on_click = [this] { b_dcfilterClick(); };
  b_reset->on_click = [this] { b_resetClick(); };
  b_hns_glzs->on_click = [this] { b_hns_glzsClick(); };
  b_hns_filter2_history->on_click = [this] { b_hns_filter2_historyClick(); };
  b_hns_filter2_dc->on_click = [this] { b_hns_filter2_dcClick(); };
  b_hns_filter2_reset->on_click = [this] { b_hns_filter2_resetClick(); };
  b_hns_filter3_glzs->on_click = [this] { b_hns_filter3_glzsClick(); };
  b_hns_filter3_tofilter->on_click = [this] { b_hns_filter3_tofilterClick(); };

  w.tab_show[fxd_hns] = [this] { ts_hnsShow(); };
  // Picks last as long as the page stays open; showing the page again starts without them, while a
  // mere change of tab does not go through this hook.
  w.page_shown[fxd_hns] = [this] { clear_picks(); };
  // Puts the initial layout's name and size in the read-only boxes before anything is drawn.
  show_size();
}

// --- drawing and moving ---------------------------------------------------------------

int matrix_tab::per_page() const { return to_int(cb_hns_showqs->text_u8(), "每页行列个数"); }
// Throws conversion_error when the box holds no number; the caption passed along names the box.
int matrix_tab::per_row() const { return to_int(cb_hns_x_count->text_u8(), "每排行列个数"); }

// Red numbers are the fallback when neither of the other two buttons is checked.
matrix_shows matrix_tab::shows() const {
  if (rb_xs_fh->checked()) return matrix_shows::special;
  if (rb_xs_zfh->checked()) return matrix_shows::both;
  return matrix_shows::main;
}

// The common end of the handlers that move the cursor, change the layout or alter the picks. Both
// counts are read first, so a box without a number throws before the bitmap, the geometry or the
// image is touched.
void matrix_tab::draw_matrix() {
  const int page = per_page();
  const int row = per_row();
  // The floor of 100 keeps the bitmap usable while the widget has not been given a real size yet;
  // a width of 0 is drawn as 100.
  const int width = std::max(i_hns->width(), 100);
  const int height = std::max(i_hns->height(), 100);
  i_hns->set_bitmap_size(width, height);
  // Kept in a member because i_hnsMouseDown() needs the same geometry to find the cell under the
  // pointer.
  geometry = matrix_page_geometry(width, height, page, row, layout.columns, layout.rows);
  const app_context& ctx = w_.context();
  const std::vector<matrix_block> blocks = matrix_blocks(ctx, page, shows(), picks);
  // Renewed with every drawing, together with the geometry. When it is empty there is no pick
  // block on the page, and clicks are ignored.
  pick_block_rect = draw_matrix_page(i_hns->get_canvas(), ctx.ball_pics, width, height, layout, geometry, blocks);
  i_hns->update();
  // Set last, so resizes start redrawing only after one drawing has succeeded; those during the
  // set-up of the page are passed over.
  drawn_ = true;
}

bool matrix_tab::eventFilter(QObject* watched, QEvent* e) {
  if (watched == i_hns && e->type() == QEvent::Resize && drawn_) {
    // A box holding no number is reported when the user changes it, not at
    // every resize of the window.
    try {
      draw_matrix();
    } catch (const conversion_error&) {
    }
  }
  // The event is only watched: the base class returns false, so the image still handles its own
  // resize.
  return QObject::eventFilter(watched, e);
}

// The cursor moves first, as the redraw that ends cb_sortChange() reads it. The layout is also set
// up again here unless it is a custom one, which survives leaving the tab.
void matrix_tab::ts_hnsShow() {
  matrix_go_latest(w_.context().draw_store, per_page());
  cb_sortChange();
}

void matrix_tab::Button3Click() {
  const std::string text = e_hnsqs->text_u8();
  // An empty box is no request: nothing moves and nothing is redrawn. Other text that is no number
  // throws in to_int().
  if (text.empty()) return;
  const std::int32_t issue = to_int(text, "转到");
  // An issue that is not there leaves the cursor where it was.
  move_cursor_to_issue(w_.context().draw_store, issue);
  draw_matrix();
}

void matrix_tab::Button4Click() {
  // One page is as many draws as the page shows: with 14 per page the cursor goes back by 14.
  move_cursor_by(w_.context().draw_store, -per_page());
  draw_matrix();
}

void matrix_tab::Button5Click() {
  matrix_next_page(w_.context().draw_store, per_page());
  draw_matrix();
}

void matrix_tab::Button13Click() {
  move_cursor_by(w_.context().draw_store, -1);
  draw_matrix();
}

void matrix_tab::Button14Click() {
  matrix_next_draw(w_.context().draw_store);
  draw_matrix();
}

// --- layouts ----------------------------------------------------------------------------

void matrix_tab::show_size() {
  e_hns_c->set_text_u8(std::to_string(layout.columns));
  e_hns_r->set_text_u8(std::to_string(layout.rows));
  e_hns_qm->set_text_u8(layout.name);
}

void matrix_tab::rb_66Click() {
  layout.columns = 6;
  layout.rows = 6;
  show_size();
  // Cleared before cb_sortChange(), which would otherwise just redraw the old cells under the new
  // size. With item 0 selected it builds a fresh natural layout instead.
  custom_ = false;
  cb_sort->set_item_index(0);
  cb_sortChange();
}

void matrix_tab::rb_selfsizeClick() {
  // The numbers are read before custom_ and the list change, so an unreadable row count throws
  // with the tab as it was.
  layout.rows = to_int(cb_selfsize_row->text_u8(), "自定义");
  layout.columns = to_int(cb_selfsize_col->text_u8(), "自定义");
  show_size();
  custom_ = false;
  cb_sort->set_item_index(0);
  cb_sortChange();
}

// Settles which layout applies and draws it: a custom one as it stands, a natural one built anew
// for item 0, a built-in one read from its file for the others.
void matrix_tab::cb_sortChange() {
  if (custom_) {
    draw_matrix();
    return;
  }
  // By the item's place, never its text: a built-in layout may carry any name.
  const int k = cb_sort->item_index();
  // An index of -1, no item selected, is treated like item 0, so load_builtin() is called with 1
  // or more.
  if (k <= 0) {
    // True for the self-chosen size, whatever its numbers. Otherwise the natural layout is 6 by 6;
    // columns are passed before rows.
    const bool small = rb_selfsize->checked();
    layout = natural_matrix(small ? to_int(cb_selfsize_col->text_u8(), "自定义") : 6,
                            small ? to_int(cb_selfsize_row->text_u8(), "自定义") : 6);
    show_size();
    draw_matrix();
    return;
  }
  load_builtin(k);
}

// Takes the list index as the layout's number, counted from 1. The layout changes only after a
// successful read, so a missing or unreadable file keeps the one on screen.
void matrix_tab::load_builtin(int k) {
  const std::string path = builtin_layout_path(w_.context().app_dir, k);
  // A built-in layout never saved yet: nothing changes.
  if (nothing_at(path)) return;
  const jz_read_result r = read_jz_file(path);
  if (!r.ok) {
    w_.get_dialogs().message(r.message);
    return;
  }
  layout = r.matrix;
  show_size();
  draw_matrix();
}

void matrix_tab::b_genrandsxClick() {
  // Must be set before the closing cb_sortChange(), or that call would replace the shuffled cells
  // with the layout of the selected item.
  custom_ = true;
  cb_sort->set_text_u8(std::string(custom_layout_name));
  // Static, so it is seeded once, at the first click, and later clicks continue the same sequence.
  static std::mt19937 gen(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The distribution includes both ends, hence n - 1: for n = 36 it yields 0 to 35. The current
  // layout is shuffled in place and keeps its size.
  shuffle_matrix(layout, [](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); });
  layout.name = std::string(random_layout_name);
  show_size();
  cb_sortChange();
}

modal_result matrix_tab::run(form& f) { return show_dialog(f); }

// Two dialogs in turn: the design itself, then how to keep it. Both must be plugged in. Cancelling
// the first changes nothing; cancelling the second still uses the design without saving it.
void matrix_tab::b_modrandsxClick() {
  if (!f_jzset || !f_hns_save) return;
  Tf_jzset& editor = *f_jzset;
  // The size boxes are preset before the reset and resize calls, so the editor opens on a 6 by 6
  // design whatever it held last time.
  editor.cb_jz_c->set_text_u8("6");
  editor.cb_jz_r->set_text_u8("6");
  editor.e_qm->set_text_u8("");
  editor.b_resetClick();
  editor.resize_matrix();
  if (run(editor) != modal_result::ok) return;
  const matrix_design d = editor.design();

  Tf_hns_save& choice = *f_hns_save;
  choice.cb_sort->clear();
  // Starts at 1 to leave out the natural layout, which has no file. Item 0 of the dialog is
  // therefore built-in layout 1, one less than in the tab's own list.
  for (int k = 1; k < cb_sort->count(); ++k) choice.cb_sort->add_item_u8(cb_sort->item_u8(k));
  // save_design() runs only after OK, and only its false, from a cancelled file dialog, stops the
  // design from being applied.
  if (run(choice) == modal_result::ok && !save_design(d)) return;
  apply_design(d);
}

// The chosen way of keeping the design; false when the file dialog was
// cancelled, which ends the whole operation.
bool matrix_tab::save_design(const matrix_design& d) {
  Tf_hns_save& choice = *f_hns_save;
  const std::string& app_dir = w_.context().app_dir;
  // This choice means the design is used without being kept anywhere, so nothing is written.
  if (choice.rb_3->checked()) return true;
  if (choice.rb_1->checked()) {
    if (w_.layout_names_file.refused()) {
      // The design is used all the same, only not kept as built-in.
      w_.get_dialogs().message(layout_names_unread_message(app_dir));
      return true;
    }
    // No selection, -1, counts as the first place. The file number is one higher than the dialog's
    // index: item 0 goes to built-in layout 1.
    const int index = std::max(choice.cb_sort->item_index(), 0);
    write_jz_file(builtin_layout_path(app_dir, index + 1), design_lines(d));
    // The names follow the file only once it is written.
    choice.cb_sort->setItemText(index, u8(d.name));
    // The tab's list has the natural layout in front, so the same layout sits one place further
    // down there.
    if (index + 1 < cb_sort->count()) cb_sort->setItemText(index + 1, u8(d.name));
    // The name list is rebuilt whole, natural layout first, to keep the order that the tab's list
    // and load_builtin() count on.
    std::vector<std::string> names = {std::string(natural_layout_name)};
    for (int k = 0; k < choice.cb_sort->count(); ++k) names.push_back(choice.cb_sort->item_u8(k));
    // Written before the page's own list is replaced, so a throw leaves layout_names as it was.
    write_gbk_lines(layout_name_file_path(app_dir), names);
    w_.layout_names = names;
    return true;
  }
  file_dialog_options o;
  o.filter = "矩阵文件(*.jz)|*.jz";
  o.title = "保存矩阵文件";
  o.initial_dir = app_dir;
  o.extension = ".jz";
  const std::optional<std::string> chosen = w_.get_dialogs().save_file(o);
  if (!chosen) return false;
  write_jz_file(*chosen, design_lines(d));
  return true;
}

// The current layout goes in as the second argument, so the new one is made before the old is
// overwritten. custom_ has to be set before cb_sortChange(), or the design would give way to the
// selected item.
void matrix_tab::apply_design(const matrix_design& d) {
  layout = design_matrix(d, layout);
  show_size();
  custom_ = true;
  cb_sort->set_text_u8(std::string(custom_layout_name));
  cb_sortChange();
}

// --- picks ------------------------------------------------------------------------------

void matrix_tab::clear_picks() {
  // Every entry, the empty cell's too: a cleared pick block shows no red cell.
  picks.fill(false);
}

// A press counts only on a cell of the pick block. The left button toggles that number and the
// right one clears all picks, whichever cell it hits.
void matrix_tab::i_hnsMouseDown(mouse_button b, int x, int y) {
  if (!pick_block_rect) return;
  const std::optional<int> cell = matrix_cell_at(geometry, *pick_block_rect, x, y);
  if (!cell) return;
  if (b == mouse_button::left) {
    const std::uint8_t n = layout.cells[static_cast<std::size_t>(*cell)];
    // Picks are indexed by the number in the cell, not by its position, so they stay with their
    // numbers when the layout changes.
    picks[n] = !picks[n];
  } else if (b == mouse_button::right) {
    clear_picks();
  }
  draw_matrix();
}

// --- the filter sub-tabs ----------------------------------------------------------------

void matrix_tab::pc_hnsChange() {
  QWidget* page = pc_hns->currentWidget();
  // Going back to the operation page needs neither the warning nor the sizes.
  if (page == ts_hns_oper) return;
  // A warning only: the sub-tab opens and its size boxes are filled all the same.
  if (!rb_xs_zh->checked())
    w_.get_dialogs().message(
        "行列的过滤操作只针对以红码为内容的行列式，现在你选择的不是以红码为内容的行列式，因此上图不能作为参考。");
  if (page == ts_hns_filter2) {
    // The sizes are copied when the sub-tab is opened and do not follow the layout afterwards.
    // That suffices because the layout controls sit on another sub-tab, and returning from there
    // fills them again.
    e_hns_filter2_h->set_text_u8(std::to_string(layout.rows));
    e_hns_filter2_n->set_text_u8(std::to_string(layout.columns));
  } else if (page == ts_hns_filter3) {
    e_hns_filter3_h->set_text_u8(std::to_string(layout.rows));
    e_hns_filter3_n->set_text_u8(std::to_string(layout.columns));
  }
}

// Entry i of the result is box i, counted from 0, so the row and column boxes share this one
// reading.
matrix_line_choice matrix_tab::ticked(const std::array<check_box*, matrix_line_boxes>& boxes) const {
  matrix_line_choice c{};
  for (std::size_t i = 0; i < boxes.size(); ++i) c[i] = boxes[i]->checked();
  return c;
}

// Nothing is handed over until a line is ticked and a count is typed. The ticked rows and columns
// become one group of numbers through the layout on screen.
void matrix_tab::b_dcfilterClick() {
  const matrix_line_choice rows = ticked(cb_r);
  const matrix_line_choice cols = ticked(cb_c);
  dialogs& d = w_.get_dialogs();
  if (!any_line_chosen(layout, rows, cols)) {
    d.message("请选择好行号或列号");
    return;
  }
  if (trimmed(e_chgs->text_u8()).empty()) {
    d.message("请设置好出号个数。");
    return;
  }
  const std::vector<int> group = matrix_group(layout, rows, cols);
  // The main count of the current kind is passed as the limit, since a group cannot hit more
  // numbers than a draw has.
  const std::vector<int> counts = counts_in_text(e_chgs->text_u8(), w_.context().kind.main_count);
  const bool tolerance = cb_hns_rc->checked();
  // An unset callback and one that returns false both end here without the success message.
  if (!append_self_condition || !append_self_condition(group, list_of(counts), tolerance)) return;
  d.message(group_export_message(group_condition_line(group, counts, tolerance)));
}

void matrix_tab::b_resetClick() {
  for (check_box* b : cb_r) b->set_checked(false);
  for (check_box* b : cb_c) b->set_checked(false);
  e_chgs->set_text_u8("");
  cb_hns_rc->set_checked(false);
}

// Shared way of the three helper buttons to the analysis window. Without a range the request
// carries none. A failure is reported only when it comes with a text.
void matrix_tab::hand_over_values(const std::string& caption, const std::vector<std::int32_t>& values,
                                  std::optional<range_override> range) {
  handover_request r;
  r.caption = caption;
  r.show = analysis_show::embedded;
  r.series = values;
  r.range = range;
  r.back_to_entry_draw = true;
  const handover_result out = hand_over(w_.context(), r, analysis_window);
  if (!out.ok && !out.message.empty()) w_.get_dialogs().message(out.message);
}

void matrix_tab::b_hns_glzsClick() {
  const matrix_line_choice rows = ticked(cb_r);
  const matrix_line_choice cols = ticked(cb_c);
  if (!any_line_chosen(layout, rows, cols)) {
    w_.get_dialogs().message("请选择好行号或列号");
    return;
  }
  const std::vector<std::int32_t> values = group_count_series(w_.context(), matrix_group(layout, rows, cols));
  // The range is fixed because the values are hits per draw: with a main count of 6 they lie
  // between 0 and 6.
  hand_over_values(group_helper_caption(layout, rows, cols), values,
                   range_override{0, w_.context().kind.main_count});
}

void matrix_tab::b_hns_filter2_historyClick() {
  app_context& ctx = w_.context();
  const int kind = rb_kngs->checked() ? 1 : rb_khkngs->checked() ? 2 : 0;
  const std::string caption = (kind == 0 ? rb_khgs : kind == 1 ? rb_kngs : rb_khkngs)->text().toStdString();
  const std::string key = empty_lines_key(kind, e_hns_filter2_n->text_u8(), e_hns_filter2_h->text_u8());
  // Matrix keys are evaluated against the context's layout order, so the tab's layout has to be in
  // place before series_of(). The named local lives to the end of the function; a bare temporary
  // would be gone before the evaluation.
  const layout_order_swap swap(ctx, layout);
  std::vector<std::int32_t> values = series_of(ctx, key, 1, ctx.draw_store.count());
  // Keeps the low eight bits: 258 becomes 2 and -1 becomes 255. The pattern helper below passes
  // its values on unreduced.
  for (std::int32_t& v : values) v = static_cast<std::uint8_t>(v);
  hand_over_values(caption + "走势图（过滤助手）", values, std::nullopt);
}

void matrix_tab::b_hns_filter3_glzsClick() {
  app_context& ctx = w_.context();
  // Same numbering as for the empty lines: rows 0, columns 1, both 2. It must agree with the
  // export handler, or the helper would chart another key than the one exported.
  const int kind = rb_nzhxt->checked() ? 1 : rb_hzhxt->checked() ? 0 : 2;
  const std::string caption = (kind == 0 ? rb_hzhxt : kind == 1 ? rb_nzhxt : rb_hnzhxt)->text().toStdString();
  const std::string key = line_pattern_key(kind, e_hns_filter3_n->text_u8(), e_hns_filter3_h->text_u8());
  // In place for this evaluation only, unlike export_layout(), which copies the layout to stay.
  const layout_order_swap swap(ctx, layout);
  const std::vector<std::int32_t> values = series_of(ctx, key, 1, ctx.draw_store.count());
  hand_over_values(caption + "走势图（过滤助手）", values, std::nullopt);
}

// The export's layout becomes the one every matrix key of the combination
// page is evaluated against: the user hears when that changes keys it holds.
void matrix_tab::export_layout(const std::string& key) {
  app_context& ctx = w_.context();
  if (custom_formulas) {
    std::vector<std::string> held = custom_formulas();
    // The key being exported is left out of the comparison: it is meant for the new layout, so the
    // change is no news for it.
    held.erase(std::remove(held.begin(), held.end(), key), held.end());
    // Has to run before copy_layout_order(), as it compares the order still in the context with
    // the new one. The warning informs and does not stop the export.
    const std::string warning = layout_change_warning(held, ctx.layout_order, layout);
    if (!warning.empty()) w_.get_dialogs().message(warning);
  }
  copy_layout_order(ctx, layout);
}

void matrix_tab::b_hns_filter2_dcClick() {
  const std::string typed = e_hns_filter2->text_u8();
  if (trimmed(typed).empty()) {
    w_.get_dialogs().message("请输入个数");
    return;
  }
  const int kind = rb_kngs->checked() ? 1 : rb_khkngs->checked() ? 2 : 0;
  const std::string key = empty_lines_key(kind, e_hns_filter2_n->text_u8(), e_hns_filter2_h->text_u8());
  // Comes before the condition is appended, so the layout in the context has changed even when the
  // callback is unset or returns false.
  export_layout(key);
  // The limit of 9 matches the hint beside the box; the tolerance tick travels with the counts.
  if (!append_custom_indicator ||
      !append_custom_indicator(key, cb_hns_filter2_rc->checked(), list_of(counts_in_text(typed, 9))))
    return;
  w_.get_dialogs().message("空行空列设置现已成功导出到超强组号的自定义指标中");
}

void matrix_tab::b_hns_filter2_resetClick() {
  e_hns_filter2->set_text_u8("");
  cb_hns_filter2_rc->set_checked(false);
}

void matrix_tab::b_hns_filter3_tofilterClick() {
  const int kind = rb_hzhxt->checked() ? 0 : rb_nzhxt->checked() ? 1 : 2;
  const std::string key = line_pattern_key(kind, e_hns_filter3_n->text_u8(), e_hns_filter3_h->text_u8());
  // The layout is in place before the editor opens on the key, so whatever is evaluated there
  // already uses it.
  export_layout(key);
  if (edit_custom_indicator) edit_custom_indicator(key);
}

// --- finding the tab ---------------------------------------------------------------------

matrix_tab* matrix_tab_of(Tf_fxd& w) { return part_of<matrix_tab>(*w.sheets[fxd_hns], "matrix_tab"); }

// The pointer is not kept: the constructor makes the sheet the parent and registers the page's
// hooks, and matrix_tab_of() finds the object again by its name.
void build_matrix_tab(Tf_fxd& w) { new matrix_tab(w); }

}  // namespace tesmira
