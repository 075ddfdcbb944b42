/*
 * Composes a formula from catalogues: a double click appends an item's code to e_fzsr. The
 * constructor builds one list per tab, drawn in two columns by catalogue_delegate, and puts rows
 * of buttons in place of the tab bar, kept in step with PageControl1. input_formula empties the
 * edit and runs the dialog, FormShow reloads the saved indicators at each showing, and b_okClick
 * accepts only a text that passes gs_check.
 */
#include "shell/qt/tf_fzsr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "core/formula.h"
#include "platform/qt/control_rows.h"
#include "platform/record_file.h"
#include "shell/fzsr_items.h"

namespace tesmira {

namespace {

// Paints a catalogue item as two columns, the code and its explanation, so
// the explanations line up under their heading whatever the codes' widths.
class catalogue_delegate : public QStyledItemDelegate {
 public:
  // code_width already includes the gap after the widest code; it is the explanation_column of the
  // dialog.
  catalogue_delegate(int code_width, QObject* parent) : QStyledItemDelegate(parent), code_width_(code_width) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const std::string text = index.data().toString().toStdString();
    const QString code = QString::fromStdString(fzsr_item_code(text));
    const QString explanation = QString::fromStdString(fzsr_item_explanation(text));
    // With the text removed, the style draws just the item's background and selection. Otherwise
    // it would write the raw text under the two columns painted below.
    o.text.clear();
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    p->save();
    p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect r = o.rect.adjusted(catalogue_text_margin, 0, 0, 0);
    // An item without a code has nothing for the first column, so its whole text runs across both
    // and is shortened with dots at the right edge.
    if (code.isEmpty()) {
      p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, o.fontMetrics.elidedText(QString::fromStdString(text), Qt::ElideRight, r.width()));
    } else {
      p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, code);
      // A code wider than the column (a long saved formula) pushes its own
      // explanation along rather than writing over it.
      const int x = std::max(code_width_, o.fontMetrics.horizontalAdvance(code) + catalogue_column_gap);
      // With a column of 100 and a gap of 16, a code 60 wide gives max(100, 76) = 100 and stays
      // aligned, while one 90 wide gives 106 and moves its explanation by 6.
      p->drawText(r.adjusted(x, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, explanation);
    }
    p->restore();
  }

 private:
  int code_width_;
};

}  // namespace

Tf_fzsr::Tf_fzsr(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), ctx_(ctx) {
  setObjectName("f_fzsr");
  setWindowTitle("辅助输入");
  resize(720, 520);
  auto* layout = new QGridLayout(this);
  Label1 = new QLabel("公式输入：", this);
  Label1->setObjectName("Label1");
  e_fzsr = new edit(this);
  e_fzsr->setObjectName("e_fzsr");
  Label2 = new QLabel("辅助列表（双击可自动将指标代码填入上面的文本框）：", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("运算符及指标名", this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel("中文解释", this);
  Label4->setObjectName("Label4");
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  const std::vector<fzsr_tab> tabs = fzsr_tabs();
  // One column for every catalogue's codes, so the explanations stand in a
  // straight column under 中文解释 on every tab.
  {
    const QFontMetrics fm(font());
    int widest = 0;
    for (const fzsr_tab& tab : tabs)
      for (const std::string& item : tab.items)
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(fzsr_item_code(item))));
    // Fixed before any list is built, because each delegate copies the width when it is made. A
    // widest code of 80 gives 80 + 16 = 96.
    explanation_column = widest + catalogue_column_gap;
  }
  for (const fzsr_tab& tab : tabs) {
    auto* sheet = new QWidget;
    auto* sl = new QVBoxLayout(sheet);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(sheet);
    list->setObjectName(QString::fromStdString(tab.list_name));
    for (const std::string& item : tab.items) list->addItem(QString::fromStdString(item));
    // A view does not take ownership of its delegate, so the list is passed as parent and deletes
    // it.
    list->setItemDelegate(new catalogue_delegate(explanation_column, list));
    sl->addWidget(list);
    PageControl1->addTab(sheet, QString::fromStdString(tab.caption));
    connect(list, &QListWidget::itemDoubleClicked, this, guard([this, list](QListWidgetItem*) { list_dblclick(list); }));
    lists.push_back(list);
    // Both are picked out by list name, so the order of the tabs may change. FormShow needs the
    // list to refill the saved indicators and the sheet, not its list, to select the opening page.
    if (tab.list_name == "lb_save") lb_save = list;
    if (tab.list_name == "ListBox7") ts_operators = sheet;
  }
  // The eleven tabs in rows, all of them in sight: a single scrolled row of
  // the tab bar would hide some of them.
  PageControl1->tabBar()->hide();
  tab_rows = new QWidget(this);
  tab_rows->setObjectName("PageControl1_rows");
  auto* rows = new QGridLayout(tab_rows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* group = new QButtonGroup(tab_rows);
  group->setExclusive(true);
  for (int i = 0; i < PageControl1->count(); ++i) {
    auto* b = new QToolButton(tab_rows);
    b->setObjectName(QString("PageControl1_tab%1").arg(i));
    b->setText(PageControl1->tabText(i));
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With six to a row, tab 7 stands in row 1, column 1.
    rows->addWidget(b, i / tabs_per_row, i % tabs_per_row);
    // The button's id is its tab index, which lets idClicked be connected straight to
    // setCurrentIndex below.
    group->addButton(b, i);
    tab_buttons.push_back(b);
  }
  // The first page became current while the tabs were added, before the connections below existed,
  // so its button is checked by hand.
  tab_buttons[static_cast<std::size_t>(PageControl1->currentIndex())]->setChecked(true);
  connect(group, &QButtonGroup::idClicked, PageControl1, &QTabWidget::setCurrentIndex);
  // The way back from page to button, needed when FormShow changes the page without a click.
  // setChecked does not emit idClicked, so the two connections cannot chase each other. The range
  // test covers the -1 sent when no page is current.
  connect(PageControl1, &QTabWidget::currentChanged, tab_rows, [this](int i) {
    if (i >= 0 && i < static_cast<int>(tab_buttons.size())) tab_buttons[static_cast<std::size_t>(i)]->setChecked(true);
  });

  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(e_fzsr, 0, 1);
  layout->addWidget(Label2, 1, 0, 1, 2);
  layout->addWidget(tab_rows, 2, 0, 1, 2);
  // The headings stand over the two columns of the lists.
  auto* headings = new QHBoxLayout;
  headings->setSpacing(0);
  headings->setContentsMargins(list_text_left(), 0, 0, 0);
  // As wide as the code column, so that Label4 begins exactly where the explanations do.
  Label3->setFixedWidth(explanation_column);
  headings->addWidget(Label3);
  headings->addWidget(Label4, 1);
  layout->addLayout(headings, 3, 0, 1, 2);
  layout->addWidget(PageControl1, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_cancel.add_to(buttons);
  layout->addLayout(buttons, 5, 0, 1, 2);

  b_ok->on_click = [this] { b_okClick(); };
  b_cancel->set_modal_result(modal_result::cancel);
  on_show = [this] { FormShow(); };
}

// A frame width of 1 gives 2 * 1 + 4 = 6 pixels.
int Tf_fzsr::list_text_left() const {
  // The page control's frame and the list's frame lie before the item's text.
  return 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + catalogue_text_margin;
}

void Tf_fzsr::FormShow() {
  std::optional<std::vector<std::string>> saved;
  try {
    saved = read_custom_indicators(ctx_.app_dir);
  } catch (const io_error& e) {
    // An unreadable file keeps the former list; the dialog is still usable.
    get_dialogs().error(e.what());
    return;
  }
  // No value means there is nothing to load: the list, the page and the focus stay as they are. An
  // empty vector is different and empties the list.
  if (!saved) return;
  lb_save->clear();
  for (const std::string& line : *saved) lb_save->addItem(QString::fromStdString(line));
  PageControl1->setCurrentWidget(ts_operators);
  e_fzsr->setFocus();
}

void Tf_fzsr::list_dblclick(QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  if (!item || list->currentRow() < 0) {
    get_dialogs().message("请在列表框中双击你要输入的内容");
    return;
  }
  // The code goes to the end of the text, wherever the cursor stood.
  e_fzsr->set_text_u8(e_fzsr->text_u8() + fzsr_item_code(item->text().toStdString()));
  e_fzsr->setFocus();
  // A selection left in the edit would be replaced by the next key typed. It is dropped and the
  // cursor put at the end, so typing continues the formula.
  e_fzsr->deselect();
  e_fzsr->end(false);
}

// Trimmed in the same way as in input_formula, so the text checked is the text returned. A refused
// formula sets no result and the dialog stays open with it.
void Tf_fzsr::b_okClick() {
  if (gs_check(ctx_, trim_blanks(e_fzsr->text_u8()))) set_modal_result(modal_result::ok);
}

// The edit is emptied first because the dialog object keeps its text from one use to the next. No
// value means the user did not confirm.
std::optional<std::string> Tf_fzsr::input_formula() {
  e_fzsr->set_text_u8(std::string());
  if (show_modal() != modal_result::ok) return std::nullopt;
  return trim_blanks(e_fzsr->text_u8());
}

}  // namespace tesmira
