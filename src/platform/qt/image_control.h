#pragma once
// An image whose canvas a page paints on: it keeps its bitmap off screen and
// repaints the control from it, so nothing drawn is lost when the window is
// covered. The crosshair that the chart pages once drew and erased with XOR
// lines is an overlay over the bitmap: moving or removing it restores the
// bitmap exactly, and redrawing the chart never leaves stray lines.

#include <functional>
#include <optional>

#include <QImage>
#include <QWidget>

#include "platform/qt/qt_canvas.h"

namespace tesmira {

enum class mouse_button { left, right, middle };

class image_control : public QWidget {
  Q_OBJECT
 public:
  explicit image_control(QWidget* parent = nullptr);

  // The canvas of the bitmap; drawing on it repaints the control.
  qt_canvas& get_canvas() { return canvas_; }
  // The bitmap (with the canvas's painter ended).
  const QImage& picture();
  int bitmap_width() const { return image_.width(); }
  int bitmap_height() const { return image_.height(); }
  // New size; the old picture is kept at the top left, the rest is white.
  void set_bitmap_size(int width, int height);
  // The bitmap follows the control's size when it grows (never shrinks, so a
  // chart wider than the control keeps its right part).
  void set_auto_grow(bool on) { auto_grow_ = on; }
  void clear_white();

  // The crosshair through (x, y), dotted and inverting what lies below.
  void set_crosshair(int x, int y);
  void clear_crosshair();
  std::optional<QPoint> crosshair() const { return crosshair_; }

  std::function<void(mouse_button, int x, int y)> on_mouse_down;
  std::function<void(int x, int y)> on_mouse_move;
  std::function<void(mouse_button, int x, int y)> on_mouse_up;
  // delta > 0 when the wheel turns away from the user; x, y in the control.
  std::function<void(int delta, int x, int y)> on_mouse_wheel;
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;

  QSize sizeHint() const override { return image_.size(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  QImage image_;
  qt_canvas canvas_;
  std::optional<QPoint> crosshair_;
  bool auto_grow_ = true;
  bool pressed_inside_ = false;
};

}  // namespace tesmira
