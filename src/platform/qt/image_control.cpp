/*
 * Keeps a picture in an off-screen image that a canvas paints on, and shows it by copying it to
 * the widget with the crosshair on top. A change on the canvas asks for a repaint, and the
 * canvas's painter is ended before the image is read, refilled or replaced. Mouse and wheel input
 * goes to the callbacks that are set, through run_guarded.
 */
#include "platform/qt/image_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/qt/guarded.h"

namespace tesmira {
namespace {

mouse_button to_button(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mouse_button::right;
  if (b == Qt::MiddleButton) return mouse_button::middle;
  return mouse_button::left;
}

}  // namespace

// The canvas takes the address of image_, so image_ must stay declared before canvas_. The 1 by 1
// start gives it something valid to paint on before the first resize.
image_control::image_control(QWidget* parent)
    : QWidget(parent), image_(1, 1, QImage::Format_RGB32), canvas_(&image_) {
  image_.fill(Qt::white);
  canvas_.changed = [this] { update(); };
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& image_control::picture() {
  canvas_.end();
  return image_;
}

void image_control::set_bitmap_size(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == image_.width() && height == image_.height()) return;
  canvas_.end();
  QImage grown(width, height, QImage::Format_RGB32);
  grown.fill(Qt::white);
  {
    QPainter p(&grown);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(grown);
  // The address is unchanged, but the image behind it has been replaced, so the canvas is pointed
  // at it anew.
  canvas_.set_target(&image_);
  update();
}

void image_control::clear_white() {
  canvas_.end();
  image_.fill(Qt::white);
  update();
}

void image_control::set_crosshair(int x, int y) {
  crosshair_ = QPoint(x, y);
  update();
}

void image_control::clear_crosshair() {
  crosshair_.reset();
  update();
}

void image_control::paintEvent(QPaintEvent*) {
  canvas_.end();
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, image_);
  if (crosshair_) {
    // Difference with white inverts the pixels below, as the XOR pen did.
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // Each channel c becomes 255 - c under a dot: 200 turns into 55. Only the widget is painted,
    // so image_ stays untouched.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.drawLine(crosshair_->x(), 0, crosshair_->x(), height() - 1);
    p.drawLine(0, crosshair_->y(), width() - 1, crosshair_->y());
  }
}

void image_control::resizeEvent(QResizeEvent*) {
  // Each axis takes the larger value: an 800x300 bitmap in a 600x400 control becomes 800x400.
  if (auto_grow_ && (width() > image_.width() || height() > image_.height()))
    set_bitmap_size(std::max(width(), image_.width()), std::max(height(), image_.height()));
}

void image_control::mousePressEvent(QMouseEvent* e) {
  pressed_inside_ = true;
  const QPoint p = e->position().toPoint();
  if (on_mouse_down) run_guarded(this, [&] { on_mouse_down(to_button(e->button()), p.x(), p.y()); });
}

void image_control::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (on_mouse_move) run_guarded(this, [&] { on_mouse_move(p.x(), p.y()); });
}

void image_control::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const bool click = pressed_inside_ && rect().contains(p) && e->button() == Qt::LeftButton;
  pressed_inside_ = false;
  // Runs before on_mouse_up, each under its own guard, so an error in the click handler does not
  // stop the second call.
  if (click && on_click) run_guarded(this, on_click);
  if (on_mouse_up) run_guarded(this, [&] { on_mouse_up(to_button(e->button()), p.x(), p.y()); });
}

void image_control::mouseDoubleClickEvent(QMouseEvent* e) {
  // A handled double click leaves pressed_inside_ false, so its release brings no further
  // on_click; otherwise it counts as an ordinary press.
  if (on_dbl_click && e->button() == Qt::LeftButton) {
    run_guarded(this, on_dbl_click);
  } else {
    mousePressEvent(e);
  }
}

void image_control::wheelEvent(QWheelEvent* e) {
  if (!on_mouse_wheel) {
    // Left to the form (a page's wheel handler).
    e->ignore();
    return;
  }
  const QPoint p = e->position().toPoint();
  const int delta = e->angleDelta().y();
  run_guarded(this, [&] { on_mouse_wheel(delta, p.x(), p.y()); });
}

}  // namespace tesmira
