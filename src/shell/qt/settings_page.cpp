/*
 * Shows two tabs of read-only explanation text and rebuilds a tab's text whenever that tab comes
 * to the front. Showing the window, changing tabs and pressing the refresh button all end in one
 * of the two fill methods, which fetch their lines and pass them to fill_memo. The zone text is
 * made from the zones in the shared context at that moment, so it follows changes there at the
 * next fill.
 */
#include "shell/qt/settings_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "shell/settings_texts.h"

namespace tesmira {

namespace {

// Puts newlines only between lines, so "a" and "b" become "a\nb" with no blank line at the end,
// and an empty list gives an empty text. The cursor goes to the start so that reading begins at
// the top.
void fill_memo(memo* m, const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  m->set_text_u8(text);
  m->setFocus();
  m->moveCursor(QTextCursor::Start);
}

}  // namespace

Tf_set::Tf_set(app_context& ctx, dialogs& d) : form(d), ctx_(ctx) {
  setObjectName("f_set");
  setWindowTitle("设置");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pc_set = new QTabWidget(this);
  pc_set->setObjectName("pc_set");
  layout->addWidget(pc_set);

  ts_fqsm = new QWidget;
  ts_fqsm->setObjectName("ts_fqsm");
  auto* zl = new QVBoxLayout(ts_fqsm);
  Memo1 = new memo(ts_fqsm);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  zl->addWidget(Memo1, 1);
  auto* box = new QGroupBox(ts_fqsm);
  auto* bl = new QHBoxLayout(box);
  Button1 = new button("刷新", box);
  Button1->setObjectName("Button1");
  Button1->on_click = [this] { fill_zone_text(); };
  bl->addWidget(Button1);
  bl->addStretch(1);
  zl->addWidget(box);
  pc_set->addTab(ts_fqsm, "分区说明");

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  auto* sl = new QVBoxLayout(TabSheet1);
  m_xtsm = new memo(TabSheet1);
  m_xtsm->setObjectName("m_xtsm");
  m_xtsm->setReadOnly(true);
  m_xtsm->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_xtsm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sl->addWidget(m_xtsm);
  pc_set->addTab(TabSheet1, "形态取值说明");

  // Connected after both tabs are added, because adding the first tab to an empty QTabWidget
  // already emits currentChanged and would start a fill during construction.
  connect(pc_set, &QTabWidget::currentChanged, this, guard([this](int i) { sheet_changed(i); }));
  on_show = [this] { FormShow(); };
}

void Tf_set::FormShow() {
  // Already on the first sheet no change signal comes, so build it here.
  if (pc_set->currentWidget() == ts_fqsm)
    fill_zone_text();
  else
    pc_set->setCurrentWidget(ts_fqsm);
}

// Compares page pointers, not positions, so reordering the tabs needs no change here. An index of
// -1 gives a null widget and fills nothing.
void Tf_set::sheet_changed(int index) {
  if (pc_set->widget(index) == ts_fqsm) fill_zone_text();
  if (pc_set->widget(index) == TabSheet1) fill_shape_text();
}

void Tf_set::fill_zone_text() { fill_memo(Memo1, zone_explanation_lines(ctx_.zones)); }

void Tf_set::fill_shape_text() { fill_memo(m_xtsm, shape_explanation_lines()); }

}  // namespace tesmira
