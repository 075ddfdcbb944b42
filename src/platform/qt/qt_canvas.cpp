/*
 * Paints the canvas calls through a QPainter, opened lazily on an image or lent by someone else,
 * and converts pictures, fonts and colours between the core's types and Qt's. A drawing call first
 * drops empty input, then asks painter() for a painter, gives up if it is inactive, sets the state
 * it needs, draws and calls done(). The painter on an image stays open between calls, so end()
 * must run before that image is read, filled or exchanged. A surface owns an image with a canvas
 * on it and ends that painter itself before handing out or clearing its pixels.
 */
#include "platform/qt/qt_canvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace tesmira {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

Qt::PenStyle qt_pen_style(pen_style s) {
  switch (s) {
    case pen_style::solid: return Qt::SolidLine;
    case pen_style::dash: return Qt::DashLine;
    case pen_style::dot: return Qt::DotLine;
    case pen_style::dash_dot: return Qt::DashDotLine;
    case pen_style::dash_dot_dot: return Qt::DashDotDotLine;
    case pen_style::clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// The raster operations combine colour bits: with paint, black source pixels leave the target as
// it is; with and_, white ones do. copy takes the return below the switch and replaces the target.
QPainter::CompositionMode qt_mode(copy_mode m) {
  switch (m) {
    case copy_mode::paint: return QPainter::RasterOp_SourceOrDestination;
    case copy_mode::and_: return QPainter::RasterOp_SourceAndDestination;
    case copy_mode::copy: break;
  }
  return QPainter::CompositionMode_Source;
}

QRect qt_rect(const rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

QColor to_qcolor(color c) { return QColor(color_red(c), color_green(c), color_blue(c)); }

QFont to_qfont(const font& f) {
  QFont qf;
  // The named font first; the CJK font after it gives the Chinese texts
  // their glyphs whatever the named font holds (or when it is missing).
  QStringList families;
  if (!f.name.empty()) families << QString::fromStdString(f.name);
  families << QString::fromLatin1(default_font_name);
  qf.setFamilies(families);
  // Rounded to the nearest pixel: 10 pt gives 13.33, so 13. At least 1, because Qt refuses a pixel
  // size of zero or less.
  qf.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
  qf.setBold(f.bold);
  return qf;
}

QImage to_qimage(const bitmap& b) {
  if (b.is_empty()) return QImage();
  // The view only borrows the bitmap's memory, so the deep copy is what lets the result outlive
  // `b`.
  const QImage view(reinterpret_cast<const uchar*>(b.data()), b.width(), b.height(), b.width() * 4,
                    QImage::Format_RGB32);
  return view.copy();
}

bitmap to_bitmap(const QImage& image) {
  if (image.isNull()) return bitmap();
  // After the conversion each pixel is one 32-bit value, whatever the format was, so the lines can
  // be copied as they are. Going by scan line keeps this independent of the image's line stride.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  bitmap b(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::copy(line, line + rgb.width(), b.data() + static_cast<std::size_t>(y) * rgb.width());
  }
  return b;
}

QImage read_picture_image(const std::string& path) {
  const std::optional<std::string> bytes = read_picture_file(path);
  if (!bytes) return QImage();
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()));
}

// On failure `out` keeps its former picture.
bool load_picture(const std::string& path, bitmap& out) {
  const QImage image = read_picture_image(path);
  if (image.isNull()) return false;
  out = to_bitmap(image);
  return true;
}

qt_canvas::qt_canvas(QImage* target) : image_(target) {}

qt_canvas::qt_canvas(QPainter* painter) : external_(painter) {}

qt_canvas::~qt_canvas() { end(); }

// Leaves an external painter alone, since its holder ends it. The own QPainter object is kept and
// only closed, so painter() can begin it again.
void qt_canvas::end() {
  if (own_ && own_->isActive()) own_->end();
}

void qt_canvas::set_target(QImage* target) {
  // Must come before the exchange: painter() begins only an inactive painter, so an open one would
  // go on drawing on the old image.
  end();
  image_ = target;
}

// The external painter takes precedence. Without a usable image the own painter comes back
// inactive, which is why the callers test isActive() before drawing.
QPainter& qt_canvas::painter() {
  if (external_) return *external_;
  if (!own_) own_ = std::make_unique<QPainter>();
  if (!own_->isActive() && image_ && !image_->isNull()) own_->begin(image_);
  return *own_;
}

// Reached only when a call got as far as drawing; calls that return early do not notify.
void qt_canvas::done() {
  if (changed) changed();
}

void qt_canvas::apply_pen() {
  const pen& p = get_pen();
  if (p.style == pen_style::clear) {
    painter().setPen(Qt::NoPen);
    return;
  }
  QPen qp(to_qcolor(p.colour));
  qp.setStyle(qt_pen_style(p.style));
  // A width of 0 or less is drawn as one pixel.
  qp.setWidth(std::max(1, p.width));
  // A one-pixel line ends before its end point with a flat cap.
  qp.setCapStyle(p.width > 1 ? Qt::RoundCap : Qt::FlatCap);
  qp.setJoinStyle(Qt::MiterJoin);
  painter().setPen(qp);
}

void qt_canvas::apply_brush() {
  const brush& b = get_brush();
  if (b.style == brush_style::clear) {
    painter().setBrush(Qt::NoBrush);
  } else {
    painter().setBrush(to_qcolor(b.colour));
  }
}

void qt_canvas::draw_line(point a, point b) {
  if (a == b || get_pen().style == pen_style::clear) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  apply_pen();
  if (get_pen().width <= 1) {
    // The canvas rule: a one-pixel line covers a up to, not including, b, so
    // that segments joined end to end draw each corner once. Qt leaves out
    // the end further along the line's major axis, which is b only when the
    // line runs towards larger coordinates; otherwise the line is drawn to
    // the point before b and a is added.
    const int dx = b.x - a.x, dy = b.y - a.y;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const bool forward = x_major ? dx > 0 : dy > 0;
    if (forward) {
      p.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
    } else {
      // At least 1, as a == b has returned above, so the division below is sound.
      const int steps = std::max(std::abs(dx), std::abs(dy));
      const double k = static_cast<double>(steps - 1) / steps;
      const QPoint before(static_cast<int>(std::lround(a.x + dx * k)), static_cast<int>(std::lround(a.y + dy * k)));
      // From (5,0) to (2,0): steps is 3, k is 2/3 and `before` is (3,0). The line and the two
      // points cover x = 5, 4 and 3, leaving out 2. With a single step `before` equals a, and only
      // the points are drawn.
      if (before != QPoint(a.x, a.y)) p.drawLine(QPoint(a.x, a.y), before);
      p.drawPoint(before);
      p.drawPoint(QPoint(a.x, a.y));
    }
  } else {
    p.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
  }
  done();
}

void qt_canvas::rectangle(const rect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (get_pen().style == pen_style::clear) {
    if (get_brush().style == brush_style::solid) p.fillRect(qt_rect(r), to_qcolor(get_brush().colour));
  } else {
    apply_pen();
    apply_brush();
    // A one-pixel outline in Qt covers one pixel more than the given width and height. For a rect
    // from 0 with width 10, passing 9 puts the frame on columns 0 to 9; the fill without a pen
    // above needs no such correction.
    p.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
  }
  done();
}

void qt_canvas::ellipse(const rect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  apply_pen();
  apply_brush();
  if (get_pen().style == pen_style::clear) {
    p.drawEllipse(qt_rect(r));
  } else {
    p.drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
  }
  done();
}

void qt_canvas::fill_rect(const rect& r) {
  if (r.width() <= 0 || r.height() <= 0 || get_brush().style == brush_style::clear) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.fillRect(qt_rect(r), to_qcolor(get_brush().colour));
  done();
}

// (x, y) is the top left corner of the text. A solid brush first fills the box behind it, as wide
// as the text's advance and as high as the font.
void qt_canvas::text_out(std::int32_t x, std::int32_t y, std::string_view text) {
  if (text.empty()) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  const QString s = q(text);
  const QFont f = to_qfont(get_font());
  const QFontMetrics fm(f);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (get_brush().style == brush_style::solid)
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), to_qcolor(get_brush().colour));
  p.setFont(f);
  p.setPen(to_qcolor(get_font().colour));
  // drawText places the baseline, so the ascent moves it down from the top.
  p.drawText(QPoint(x, y + fm.ascent()), s);
  done();
}

// Measures with the same font conversion as text_out, so widths agree with what is drawn; no open
// painter is needed.
std::int32_t qt_canvas::text_width(std::string_view text) {
  return QFontMetrics(to_qfont(get_font())).horizontalAdvance(q(text));
}

std::int32_t qt_canvas::text_height(std::string_view) { return QFontMetrics(to_qfont(get_font())).height(); }

void qt_canvas::draw_image(const rect& dest, const QImage& src, const rect& src_rect) {
  if (src.isNull() || dest.width() == 0 || dest.height() == 0 || src_rect.width() <= 0 || src_rect.height() <= 0)
    return;
  // Clip the source to the picture and shrink the destination in proportion.
  const QRect whole(0, 0, src.width(), src.height());
  const QRect s = qt_rect(src_rect).intersected(whole);
  if (s.isEmpty()) return;
  const double kx = static_cast<double>(dest.width()) / src_rect.width();
  const double ky = static_cast<double>(dest.height()) / src_rect.height();
  // A source rect from -5 with width 10, drawn to left 100 with width 20, has kx 2. Clipping
  // leaves source columns 0 to 4, so the target starts at 110 and is 10 wide.
  const QRect d(static_cast<int>(std::lround(dest.left + (s.left() - src_rect.left) * kx)),
                static_cast<int>(std::lround(dest.top + (s.top() - src_rect.top) * ky)),
                static_cast<int>(std::lround(s.width() * kx)), static_cast<int>(std::lround(s.height() * ky)));
  // A thin clipped strip can round to nothing, such as one pixel at scale 0.4. A negative target
  // size also ends here.
  if (d.isEmpty()) return;
  QPainter& p = painter();
  if (!p.isActive()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setCompositionMode(qt_mode(get_copy_mode()));
  p.drawImage(d, src, s);
  // An external painter is used by others too, so it must not keep the raster operation.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  done();
}

void qt_canvas::draw_bitmap(const rect& dest, const bitmap& src, const rect& src_rect) {
  if (src.is_empty()) return;
  // A view without a copy; `src` has to stay alive only during this call.
  const QImage view(reinterpret_cast<const uchar*>(src.data()), src.width(), src.height(), src.width() * 4,
                    QImage::Format_RGB32);
  draw_image(dest, view, src_rect);
}

std::unique_ptr<surface> qt_canvas::create_surface(int width, int height) {
  return std::make_unique<qt_surface>(width, height);
}

void qt_canvas::copy_surface(const rect& dest, surface& src, const rect& src_rect) {
  // The cast below relies on this check: a surface of another back end is ignored, and nothing is
  // drawn.
  if (src.backend() != qt_backend_name) return;
  auto& s = static_cast<qt_surface&>(src);
  if (image_ && &s.qt() == this) {
    // Copying a surface onto itself: take the pixels first.
    end();
    const QImage copy = *image_;
    draw_image(dest, copy, src_rect);
    return;
  }
  // image() ends the source's painter before its pixels are read; the next drawing on the source
  // opens it again.
  draw_image(dest, s.image(), src_rect);
}

qt_surface::qt_surface(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), canvas_(&image_) {
  image_.fill(Qt::white);
}

void qt_surface::clear_white() {
  canvas_.end();
  image_.fill(Qt::white);
}

// The reference is to the live image: later drawing on the surface changes what it shows.
const QImage& qt_surface::image() {
  canvas_.end();
  return image_;
}

}  // namespace tesmira
