#include "shell/qt/banner_windows.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/qt/painted_window.h"
#include "platform/ticks.h"
#include "shell/qt/jpeg_image.h"
#include "shell/web_update.h"

namespace tesmira {

namespace {

void centre_on_screen(QWidget* w) {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
  w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

Tf_runpic::Tf_runpic(const std::string& picture_path)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("f_runpic");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(400, 295);
  auto* picture = new QLabel(this);
  picture->setObjectName("Image1");
  picture->setGeometry(0, 0, 400, 295);
  const QImage image = load_jpeg_file(picture_path);
  has_picture_ = !image.isNull();
  if (has_picture_) {
    picture->setPixmap(QPixmap::fromImage(image));
  } else {
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet("background: #1d3f7a; color: white; font-size: 28pt;");
    picture->setText("Tesmira");
  }
  centre_on_screen(this);
}

void Tf_runpic::show_now() {
  // The main window would replace a splash that never appeared.
  show_painted(*this);
}

void Tf_runpic::paintEvent(QPaintEvent* e) {
  ++paints_;
  QWidget::paintEvent(e);
}

Tf_showpic::Tf_showpic(dialogs& d)
    : form(d, nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("f_showpic");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 255, 255));
  setPalette(p);
  resize(292, 43);
  l_showpic = new QLabel(this);
  l_showpic->setObjectName("l_showpic");
  l_showpic->setTextFormat(Qt::PlainText);
  l_showpic->move(11, 16);
}

void Tf_showpic::show_text(const std::string& text) {
  // The banner is the one owner of its visibility: every caller ends its
  // long work with an empty text, and a banner with nothing to say must not
  // stay on top of every window.
  if (text.empty()) {
    hide_window();
    return;
  }
  l_showpic->setText(QString::fromStdString(text));
  const int label_width = QFontMetrics(l_showpic->font()).horizontalAdvance(l_showpic->text()) + 30;
  l_showpic->resize(label_width, l_showpic->sizeHint().height());
  resize(label_width + 30, 43);
  centre_on_screen(this);
  show_window();
  show_painted(*this);
  // From now on the user can see the program is busy.
  input_block::banner_on_screen();
}

void Tf_showpic::showEvent(QShowEvent* e) {
  if (!input_block_) input_block_.emplace();
  form::showEvent(e);
}

void Tf_showpic::hideEvent(QHideEvent* e) {
  form::hideEvent(e);
  // The wait ends when the screen shows its end: the banner taken off and
  // what it covered drawn again. Until then the user still sees it stand.
  if (input_block_) wait_until_uncovered(*this);
  input_block_.reset();
}

Tf_informdownload::Tf_informdownload(dialogs& d, settings_store& settings, online_state& online,
                                     std::int32_t& screen_w, std::int32_t& screen_h)
    : form(d, nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      settings_(settings),
      online_(online),
      screen_w_(screen_w),
      screen_h_(screen_h) {
  setObjectName("f_informdownload");
  setWindowTitle("提示");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  setStyleSheet("Tf_informdownload { background: white; border: 2px solid #7f9db9; }");
  resize(201, 68);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  Button1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(Button1);
  auto* inner = new QVBoxLayout(Button1);
  inner->setContentsMargins(4, 4, 4, 4);
  // A click on the text is a click on the button (the scroll area passes
  // it on); the wheel and the scroll bar scroll a long notice.
  notice_scroll = new QScrollArea(Button1);
  notice_scroll->setObjectName("notice_scroll");
  notice_scroll->setFrameShape(QFrame::NoFrame);
  notice_scroll->setWidgetResizable(true);
  notice_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  notice_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  notice_scroll->setFocusPolicy(Qt::NoFocus);
  notice_label = new QLabel;
  notice_label->setObjectName("notice_label");
  // The notice comes from the web: never let it be read as markup.
  notice_label->setTextFormat(Qt::PlainText);
  notice_label->setWordWrap(true);
  notice_label->setAlignment(Qt::AlignCenter);
  notice_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  notice_scroll->setWidget(notice_label);
  // The button's face shows through, as under a plain caption.
  notice_scroll->viewport()->setAutoFillBackground(false);
  notice_label->setAutoFillBackground(false);
  inner->addWidget(notice_scroll);
  Timer1 = new timer(this, 1000);
  Timer1->setObjectName("Timer1");
  Timer1->on_timer = [this] { Timer1Timer(); };
  open_link = open_web_address;
  clock = [] { return tick_count_ms(); };
  connect(Button1, &QPushButton::clicked, this, guard([this](auto&&...) { Button1Click(); }));
  on_show = [this] { show_step(); };
  on_close = [this] { Timer1->set_enabled(false); };
}

void Tf_informdownload::show_step() {
  shown_at_ = clock();
  const std::string text = notice_popup_text(settings_, online_);
  const QString q = QString::fromStdString(text);
  const QFontMetrics fm(notice_label->font());
  const int button_width = std::max(1, width() - 4);
  const int lines = fm.horizontalAdvance(q) / button_width;
  const int client_height = (lines + 4) * fm.height();
  // Never beyond the free area of the screen: its start stays in view and
  // the rest scrolls.
  const QRect area = free_screen_area(*this);
  resize(std::min(201, area.width()), std::min(client_height + 4, area.height()));
  move(std::clamp(screen_w_ - width(), area.left(), area.right() + 1 - width()),
       std::clamp(screen_h_ - height() - 30, area.top(), area.bottom() + 1 - height()));
  notice_label->setText(q);
  notice_scroll->verticalScrollBar()->setValue(0);
  Timer1->set_enabled(true);
}

void Tf_informdownload::Timer1Timer() {
  if (clock() - shown_at_ > 8000) close_window();
}

void Tf_informdownload::Button1Click() {
  close_window();
  open_download_links(online_.download_links, open_link);
}

}  // namespace tesmira
