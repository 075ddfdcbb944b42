/*
 * Shows a red read-only text in a modal dialog. The constructor builds the memo and hooks FormShow
 * to on_show, so each showing starts again at the top of the text.
 */
#include "conditions/qt/tf_hint.h"

#include <QTextCursor>
#include <QVBoxLayout>

namespace tesmira {

Tf_hint::Tf_hint(dialogs& d) : form(d, nullptr, Qt::Dialog) {
  setObjectName("f_hint");
  setWindowTitle("提示");
  resize(460, 196);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_hint = new memo(this);
  m_hint->setObjectName("m_hint");
  m_hint->setReadOnly(true);
  m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette p = m_hint->palette();
  p.setColor(QPalette::Text, Qt::red);
  m_hint->setPalette(p);
  layout->addWidget(m_hint);
  on_show = [this] { FormShow(); };
}

void Tf_hint::FormShow() {
  // A long text would otherwise keep the cursor and scroll position of the last showing.
  m_hint->setFocus();
  m_hint->moveCursor(QTextCursor::Start);
}

}  // namespace tesmira
