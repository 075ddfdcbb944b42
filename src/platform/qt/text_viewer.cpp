#include "platform/qt/text_viewer.h"
#include "platform/qt/wait_gate.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tesmira {

text_viewer::text_viewer(dialogs& d) : form(d, nullptr, Qt::Window) {
  setObjectName("f_textviewer");
  m_text = new memo(this);
  m_text->setObjectName("m_text");
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  b_close = new button("关闭", this);
  b_close->setObjectName("b_close");
  b_close->on_click = [this] { close_window(); };

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(b_close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text, 1);
  layout->addLayout(buttons);
  resize(760, 560);
}

void text_viewer::show_lines(const std::string& caption, const std::vector<std::string>& lines) {
  setWindowTitle(QString::fromStdString(caption));
  std::string all;
  for (const std::string& line : lines) {
    all += line;
    all += '\n';
  }
  m_text->set_text_u8(all);
  m_text->moveCursor(QTextCursor::Start);
  if (!is_shown()) {
    // Over the window the user asked from, not in the screen's corner, at
    // its first showing; shown again, it stands where the user left it.
    if (const QWidget* over = QApplication::activeWindow()) place_first_over(*over);
    show_window();
  }
  give_the_keys_to(*this);
}

}  // namespace tesmira
