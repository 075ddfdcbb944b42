#pragma once
// The QPainter back end of the core's canvas (platform/canvas.h): it paints
// on an image it owns a painter for (an image control's bitmap, an
// off-screen surface) or through a painter someone else holds (a grid's paint
// event). Drawing is aliased, so lines, frames and fills land on the pixels
// the canvas rules name; text is drawn in the font's pixel size at 96 dpi,
// so the charts' fixed layouts fit their texts on every screen.

#include <functional>
#include <memory>

#include <QFont>
#include <QImage>

#include "platform/canvas.h"

class QPainter;

namespace tesmira {

inline constexpr std::string_view qt_backend_name = "qt";

QColor to_qcolor(color c);
// Point size to pixels at 96 dpi (8 pt -> 11 px), so text metrics do not
// depend on the screen the program runs on.
QFont to_qfont(const font& f);
QImage to_qimage(const bitmap& b);  // a copy
bitmap to_bitmap(const QImage& image);
// The picture of the file `path` in any format Qt reads (.bmp, .jpg, .png),
// made from the bytes read_picture_file gives: a null image where those
// cannot be read or make no picture.
QImage read_picture_image(const std::string& path);
// The same as a bitmap; false when unreadable.
bool load_picture(const std::string& path, bitmap& out);

class qt_canvas : public canvas {
 public:
  // Paints on `target`, opening a painter on the first call.
  explicit qt_canvas(QImage* target);
  // Paints through `painter`, which the caller keeps open.
  explicit qt_canvas(QPainter* painter);
  ~qt_canvas() override;
  qt_canvas(const qt_canvas&) = delete;
  qt_canvas& operator=(const qt_canvas&) = delete;

  // Ends the canvas's own painter, so that the image can be shown, read or
  // resized; the next drawing call opens it again.
  void end();
  QImage* image() const { return image_; }
  // Points the canvas at another image (ending the painter on the old one).
  void set_target(QImage* target);

  // Called after every drawing call (an image control schedules a repaint).
  std::function<void()> changed;

  void rectangle(const rect& r) override;
  void ellipse(const rect& r) override;
  void fill_rect(const rect& r) override;
  using canvas::ellipse;
  using canvas::fill_rect;
  using canvas::rectangle;
  void text_out(std::int32_t x, std::int32_t y, std::string_view text) override;
  std::int32_t text_width(std::string_view text) override;
  std::int32_t text_height(std::string_view text) override;
  void draw_bitmap(const rect& dest, const bitmap& src, const rect& src_rect) override;
  std::unique_ptr<surface> create_surface(int width, int height) override;
  void copy_surface(const rect& dest, surface& src, const rect& src_rect) override;
  std::string_view backend() const override { return qt_backend_name; }

 protected:
  void draw_line(point a, point b) override;

 private:
  QPainter& painter();
  void apply_pen();
  void apply_brush();
  void draw_image(const rect& dest, const QImage& src, const rect& src_rect);
  void done();

  QImage* image_ = nullptr;
  QPainter* external_ = nullptr;
  std::unique_ptr<QPainter> own_;
};

// An off-screen surface of the Qt back end: a white RGB32 image.
class qt_surface : public surface {
 public:
  qt_surface(int width, int height);
  canvas& get_canvas() override { return canvas_; }
  qt_canvas& qt() { return canvas_; }
  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  void clear_white() override;
  std::string_view backend() const override { return qt_backend_name; }
  // The image, with the surface's painter ended.
  const QImage& image();

 private:
  QImage image_;
  qt_canvas canvas_;
};

}  // namespace tesmira
