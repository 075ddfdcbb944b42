#include "platform/qt/tab_pages.h"

#include <QInputDevice>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QWheelEvent>

namespace tesmira {

namespace {

class tab_row : public QTabBar {
 public:
  explicit tab_row(tab_pages& owner) : QTabBar(&owner), owner_(owner) {}

  // The tab in front came there from the bar itself (a key or the wheel):
  // the focus stays where the user keeps it.
  bool browsing() const { return browsing_; }
  bool clicked() const { return clicked_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    int to = -1;
    const bool rtl = isRightToLeft();
    switch (e->key()) {
      case Qt::Key_Left:
        to = owner_.selectable_from(currentIndex() + (rtl ? 1 : -1), rtl ? 1 : -1, false);
        break;
      case Qt::Key_Right:
        to = owner_.selectable_from(currentIndex() + (rtl ? -1 : 1), rtl ? -1 : 1, false);
        break;
      case Qt::Key_Home:
        to = owner_.selectable_from(0, 1, false);
        break;
      case Qt::Key_End:
        to = owner_.selectable_from(count() - 1, -1, false);
        break;
      default:
        QTabBar::keyPressEvent(e);
        return;
    }
    browse_to(to);
    e->accept();
  }

  void wheelEvent(QWheelEvent* e) override {
    if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)) {
      e->ignore();
      return;
    }
    // A touch pad's pixel steps scroll a row too long for the bar, as the
    // toolkit does; they select nothing.
    const QInputDevice* device = e->device();
    if (device && device->capabilities().testFlag(QInputDevice::Capability::PixelScroll) && !e->pixelDelta().isNull()) {
      QTabBar::wheelEvent(e);
      return;
    }
    turned_ += e->angleDelta();
    const int x = turned_.x() / QWheelEvent::DefaultDeltasPerStep;
    const int y = turned_.y() / QWheelEvent::DefaultDeltasPerStep;
    int step = 0;
    if (x > 0 || y > 0) step = -1;
    else if (x < 0 || y < 0) step = 1;
    if (step != 0) {
      turned_ = QPoint();
      browse_to(owner_.selectable_from(currentIndex() + step, step, false));
    }
    e->accept();
  }

  void mousePressEvent(QMouseEvent* e) override {
    clicked_ = true;
    QTabBar::mousePressEvent(e);
    clicked_ = false;
  }

 private:
  void browse_to(int index) {
    if (index < 0 || index == currentIndex()) return;
    browsing_ = true;
    setCurrentIndex(index);
    browsing_ = false;
  }

  tab_pages& owner_;
  QPoint turned_;
  bool browsing_ = false;
  bool clicked_ = false;
};

// The first control of the page that Tab would reach.
QWidget* first_control(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page) && !w->focusProxy()) return w;
  }
  return nullptr;
}

}  // namespace

tab_pages::tab_pages(QWidget* parent) : QTabWidget(parent) {
  auto* row = new tab_row(*this);
  setTabBar(row);
  // After the tab widget's own handler, and so after every handler of the
  // page that hears currentChanged: a show step may place the focus itself.
  connect(row, &QTabBar::currentChanged, this, [this] { brought_to_front(); });
}

int tab_pages::selectable_from(int from, int step, bool wrap) const {
  const int n = count();
  int i = from;
  for (int k = 0; k < n; ++k, i += step) {
    if (i < 0 || i >= n) {
      if (!wrap) return -1;
      i = (i % n + n) % n;
    }
    if (selectable(i)) return i;
  }
  return -1;
}

void tab_pages::focus_current_page() {
  QWidget* page = currentWidget();
  if (!page) return;
  QWidget* focus = window()->focusWidget();
  if (focus && page->isAncestorOf(focus)) return;
  if (QWidget* w = first_control(page)) w->setFocus(Qt::OtherFocusReason);
}

void tab_pages::brought_to_front() {
  const auto* row = static_cast<const tab_row*>(tabBar());
  if (row->browsing() || !isVisible()) return;
  QWidget* focus = window()->focusWidget();
  // Code that turns the sheets of a window while the user works elsewhere
  // in it leaves the focus there.
  if (!row->clicked() && focus && focus->isVisible() && !isAncestorOf(focus)) return;
  focus_current_page();
}

void tab_pages::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (ctrl && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && count() > 1) {
    const int step = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    const int to = selectable_from(currentIndex() + step, step, true);
    if (to >= 0) setCurrentIndex(to);
    e->accept();
    return;
  }
  QTabWidget::keyPressEvent(e);
}

}  // namespace tesmira
