#include "platform/qt/form.h"

#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace tesmira {

form::form(dialogs& d, QWidget* parent, Qt::WindowFlags top_level_flags)
    : QWidget(parent, parent ? Qt::Widget : top_level_flags), dialogs_(d), top_level_flags_(top_level_flags) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Created once at start and hidden until shown.
  hide();
}

namespace {
// On the widget itself, since the toolkit's own tear-down that follows sees
// a plain widget where the form was.
constexpr const char* going_property = "tesmira_form_going";
}  // namespace

form::~form() {
  // The toolkit moves the focus out of the form's controls only after this,
  // and a box left with typed text would commit it then.
  setProperty(going_property, true);
  if (loop_) loop_->exit(0);
}

bool form::in_going_form(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w->property(going_property).toBool()) return true;
  return false;
}

void form::show_window() {
  if (is_shown()) {
    if (isWindow()) raise();
    return;
  }
  setVisible(true);
  // After the window is visible, so a show step may measure and place it.
  run_guarded(dialogs_, on_show);
}

void form::hide_window() { setVisible(false); }

bool form::close_window() {
  if (closing_) return false;
  closing_ = true;
  bool ok = true;
  try {
    if (on_close) on_close();
  } catch (const close_refused&) {
    ok = false;
  } catch (const std::exception& e) {
    dialogs_.error(error_box_text(e));
    ok = false;
  } catch (...) {
    dialogs_.error("发生未知错误");
    ok = false;
  }
  closing_ = false;
  if (!ok) {
    if (loop_) modal_result_ = modal_result::none;
    return false;
  }
  if (loop_ && modal_result_ == modal_result::none) modal_result_ = modal_result::cancel;
  setVisible(false);
  if (loop_) loop_->exit(0);
  return true;
}

modal_result form::show_modal() {
  if (is_shown() || is_embedded()) throw std::logic_error("不能将可见的窗口设为模式窗口");
  if (loop_) throw std::logic_error("窗口已在模式显示中");
  modal_result_ = modal_result::none;
  // Over the window that opened it: the window manager keeps a modal window
  // in front of its opener, not somewhere behind the main window.
  QWidget* opener = QApplication::activeModalWidget();
  if (!opener) opener = QApplication::activeWindow();
  if (opener && opener != this && isWindow()) {
    winId();
    if (QWindow* w = windowHandle(); w && opener->windowHandle()) w->setTransientParent(opener->windowHandle());
  }
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  loop_ = &loop;
  show_window();
  // The show step may already have ended the showing (set a result or closed).
  if (modal_result_ != modal_result::none && is_shown()) end_modal_if_set();
  if (is_shown()) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
  if (is_shown()) setVisible(false);
  setWindowModality(Qt::NonModal);
  return modal_result_;
}

void form::set_modal_result(modal_result r) {
  modal_result_ = r;
  if (loop_ && r != modal_result::none)
    QMetaObject::invokeMethod(this, &form::end_modal_if_set, Qt::QueuedConnection);
}

void form::end_modal_if_set() {
  if (!loop_ || modal_result_ == modal_result::none) return;
  const modal_result r = modal_result_;
  if (close_window()) modal_result_ = r;
}

void form::bind_modal_button(QAbstractButton* b, modal_result r) {
  if (r == modal_result::ok && !default_button_) default_button_ = b;
  if (r == modal_result::cancel && !cancel_button_) cancel_button_ = b;
  // Queued behind the button's own click handlers, which run first.
  connect(b, &QAbstractButton::clicked, this, [this, r] { set_modal_result(r); });
}

void form::embed_into(QWidget* sheet) {
  const bool shown = is_shown();
  setParent(sheet, Qt::Widget);
  QLayout* layout = sheet->layout();
  if (!layout) {
    layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  layout->addWidget(this);
  setVisible(shown);
}

void form::un_embed() {
  if (!is_embedded()) return;
  const bool shown = is_shown();
  if (QLayout* layout = parentWidget()->layout()) layout->removeWidget(this);
  setParent(nullptr, top_level_flags_);
  setVisible(shown);
}

namespace {

QAbstractButton* usable(QAbstractButton* b) { return b && b->isVisible() && b->isEnabled() ? b : nullptr; }

// The first button of the form that ends a modal showing with `r`.
button* button_with_result(const form& f, modal_result r) {
  for (button* b : f.findChildren<button*>())
    if (b->get_modal_result() == r) return b;
  return nullptr;
}

}  // namespace

QAbstractButton* form::default_button() const {
  if (default_button_) return default_button_;
  if (button* b = button_with_result(*this, modal_result::ok)) return b;
  return findChild<QAbstractButton*>(QStringLiteral("b_ok"));
}

QAbstractButton* form::cancel_button() const {
  if (cancel_button_) return cancel_button_;
  if (button* b = button_with_result(*this, modal_result::cancel)) return b;
  if (auto* b = findChild<QAbstractButton*>(QStringLiteral("b_cancel"))) return b;
  return findChild<QAbstractButton*>(QStringLiteral("b_close"));
}

void form::keyPressEvent(QKeyEvent* e) {
  // Only a dialog shown modally answers Return and Escape: the main window
  // and the pages must not close on a stray key.
  if (loop_ && e->modifiers() == Qt::NoModifier) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (QAbstractButton* b = usable(default_button())) {
        b->click();
        return;
      }
    } else if (e->key() == Qt::Key_Escape) {
      if (QAbstractButton* b = usable(cancel_button())) b->click();
      else set_modal_result(modal_result::cancel);
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void form::place_by_frame(QPoint frame_at, QSize inside) {
  place_window(*this, frame_at, inside);
  if (frame_known()) frame_place_.reset();
  else frame_place_ = QRect(frame_at, inside);
}

void form::place_again_when_framed() {
  // A maximised window keeps the place it had.
  if (frame_place_ && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) frame_place_.reset();
  if (!frame_place_ || !frame_known()) return;
  const QRect place = *frame_place_;
  frame_place_.reset();
  place_window(*this, place.topLeft(), place.size());
  framed();
}

bool form::event(QEvent* e) {
  // The frame may become known with any event.
  if (e->type() == QEvent::Hide) frame_place_.reset();
  else place_again_when_framed();
  return QWidget::event(e);
}

void form::closeEvent(QCloseEvent* e) {
  // The close box runs the same close step as close_window; the hiding is
  // done there (or not, when the step failed).
  e->ignore();
  close_window();
}

void form::wheelEvent(QWheelEvent* e) {
  if (!on_mouse_wheel) {
    QWidget::wheelEvent(e);
    return;
  }
  const QPoint p = e->position().toPoint();
  const int delta = e->angleDelta().y();
  run_guarded(dialogs_, [&] { on_mouse_wheel(delta, p.x(), p.y()); });
  e->accept();
}

}  // namespace tesmira
