// Generates the program's own pictures, deterministically:
// - pic1.bmp .. pic4.bmp: picture strips of ten square cells (18, 46, 25
//   and 18 px). Cells 0 .. 8 hold figures of nine colours on white: the
//   squares of the 方块 display modes in strip 1, balls in the others; cell
//   9 holds the mask that the masked strips (2 and 4) are laid on with:
//   white over the ball, black around it. The masked strips' balls have hard
//   edges, so OR-ing the mask and AND-ing the ball leaves no fringe; the
//   copied strips (1 and 3) are smoothed into their white ground.
// - splash.jpg: the 400 x 294 start-up picture.
// - tab0.png .. tab8.png: the 16 x 16 icons of the main window's tabs.
// Usage: make_pictures <output folder>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/bitmap.h"

namespace {

struct rgb_f {
  double r, g, b;
};

// The nine ball colours, cells 0 .. 8.
const rgb_f ball_colours[9] = {
    {220, 30, 35},   // red
    {30, 90, 210},   // blue
    {30, 150, 60},   // green
    {240, 140, 20},  // orange
    {140, 50, 170},  // purple
    {20, 160, 180},  // cyan
    {215, 185, 20},  // gold
    {230, 90, 150},  // pink
    {120, 120, 120}, // grey
};

std::uint32_t pack(double r, double g, double b) {
  auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Colour of a shaded ball at (x, y) relative to its centre, radius r: lit
// from the upper left, with a soft highlight.
rgb_f shade(const rgb_f& base, double x, double y, double r) {
  const double d = std::sqrt(x * x + y * y) / r;
  const double lx = x + 0.35 * r, ly = y + 0.35 * r;
  const double hl = std::exp(-(lx * lx + ly * ly) / (0.12 * r * r));
  const double dark = 1.0 - 0.35 * d * d;
  return {base.r * dark + (255 - base.r * dark) * 0.8 * hl, base.g * dark + (255 - base.g * dark) * 0.8 * hl,
          base.b * dark + (255 - base.b * dark) * 0.8 * hl};
}

// Whether (x, y), relative to the centre, lies in the figure of half-width
// r: a disc, or a square with slightly rounded corners.
bool in_figure(double x, double y, double r, bool square) {
  if (!square) return x * x + y * y <= r * r;
  const double corner = r * 0.25;
  const double dx = std::fmax(std::fabs(x) - (r - corner), 0.0);
  const double dy = std::fmax(std::fabs(y) - (r - corner), 0.0);
  return std::fabs(x) <= r && std::fabs(y) <= r && dx * dx + dy * dy <= corner * corner;
}

// One cell of a strip; masked cells have hard edges, the others are
// supersampled into white.
void draw_cell(tesmira::bitmap& strip, int cell, int size, bool masked, bool square) {
  const double c = size / 2.0;
  const double r = size / 2.0 - (size >= 40 ? 2.0 : 1.0);
  const int ox = cell * size;
  const int samples = masked ? 1 : 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sr = 0, sg = 0, sb = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples - c;
          const double py = y + (sy + 0.5) / samples - c;
          const bool inside = in_figure(px, py, r, square);
          if (cell == 9) {
            const double v = inside ? 255 : 0;
            sr += v, sg += v, sb += v;
          } else if (inside) {
            // A square is lit like a ball seen from afar: only its corner
            // opposite the light darkens.
            const rgb_f s = square ? shade(ball_colours[cell], px * 0.6, py * 0.6, r) : shade(ball_colours[cell], px, py, r);
            sr += s.r, sg += s.g, sb += s.b;
          } else {
            sr += 255, sg += 255, sb += 255;
          }
        }
      const double n = samples * samples;
      strip.set_pixel(ox + x, y, pack(sr / n, sg / n, sb / n));
    }
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool make_strips(const std::string& dir) {
  const int sizes[4] = {18, 46, 25, 18};
  const bool masked[4] = {false, true, false, true};
  for (int i = 0; i < 4; ++i) {
    tesmira::bitmap strip(sizes[i] * 10, sizes[i]);
    for (int cell = 0; cell < 10; ++cell) draw_cell(strip, cell, sizes[i], masked[i], i == 0);
    if (!write_file(dir + "/pic" + std::to_string(i + 1) + ".bmp", strip.bmp_bytes())) return false;
  }
  return true;
}

void paint_ball(QPainter& p, QPointF centre, double r, QColor base) {
  QRadialGradient g(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
  g.setColorAt(0.0, QColor(255, 255, 255));
  g.setColorAt(0.25, base.lighter(120));
  g.setColorAt(1.0, base.darker(170));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, r, r);
}

bool make_splash(const std::string& dir) {
  QImage img(400, 294, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient bg(0, 0, 0, 294);
  bg.setColorAt(0.0, QColor(150, 10, 20));
  bg.setColorAt(1.0, QColor(70, 0, 10));
  p.fillRect(img.rect(), bg);
  // A gold frame and band, the festive look of the program's pages.
  p.setPen(QPen(QColor(230, 190, 90), 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6.5, 6.5, 387, 281));
  p.fillRect(QRectF(8, 196, 384, 2), QColor(230, 190, 90));

  // Six red balls and one blue, numbered.
  const int numbers[7] = {3, 8, 15, 21, 27, 32, 9};
  QFont nf(QStringLiteral("DejaVu Sans"));
  nf.setPixelSize(15);
  nf.setBold(true);
  p.setFont(nf);
  for (int i = 0; i < 7; ++i) {
    const QPointF c(62 + i * 46, 150);
    paint_ball(p, c, 19, i < 6 ? QColor(215, 30, 35) : QColor(30, 90, 210));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(c, 10.5, 10.5);
    p.setPen(i < 6 ? QColor(180, 20, 25) : QColor(20, 60, 170));
    p.drawText(QRectF(c.x() - 12, c.y() - 10, 24, 20), Qt::AlignCenter,
               QString::asprintf("%02d", numbers[i]));
    p.setPen(Qt::NoPen);
  }

  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(48);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(60, 0, 0));
  p.drawText(QRectF(2, 26, 400, 64), Qt::AlignCenter, QStringLiteral("Tesmira"));
  p.setPen(QColor(250, 215, 110));
  p.drawText(QRectF(0, 24, 400, 64), Qt::AlignCenter, QStringLiteral("Tesmira"));

  QFont cjk(QStringLiteral("WenQuanYi Micro Hei"));
  cjk.setPixelSize(18);
  p.setFont(cjk);
  p.setPen(QColor(255, 240, 220));
  p.drawText(QRectF(0, 88, 400, 28), Qt::AlignCenter, QString::fromUtf8("彩票号码分析 · 超强组号"));
  cjk.setPixelSize(13);
  p.setFont(cjk);
  p.setPen(QColor(240, 200, 170));
  p.drawText(QRectF(0, 206, 400, 22), Qt::AlignCenter, QString::fromUtf8("综合分析  ·  走势图表  ·  定胆杀号  ·  指标剖析"));
  p.setPen(QColor(250, 215, 110));
  p.drawText(QRectF(0, 250, 400, 22), Qt::AlignCenter, QString::fromUtf8("正在启动，请稍候……"));
  p.end();
  return img.save(QString::fromStdString(dir + "/splash.jpg"), "JPG", 90);
}

// The tab icons by the index the main window's image list gives them.
void paint_icon(QPainter& p, int index) {
  const QColor ink(40, 60, 120);
  const QColor red(210, 35, 40);
  const QColor blue(30, 90, 200);
  const QColor green(40, 150, 70);
  p.setBrush(Qt::NoBrush);
  switch (index) {
    case 0:  // statistics: bars
      p.fillRect(QRectF(2, 9, 3, 5), blue);
      p.fillRect(QRectF(6.5, 4, 3, 10), red);
      p.fillRect(QRectF(11, 7, 3, 7), green);
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
      break;
    case 1:  // combinations: two red balls and a blue one
      paint_ball(p, QPointF(5, 5.5), 3.6, red);
      paint_ball(p, QPointF(11, 5.5), 3.6, red);
      paint_ball(p, QPointF(8, 11.5), 3.6, blue);
      break;
    case 2:  // comprehensive analysis: a trend line over axes
      p.setPen(QPen(ink, 1));
      p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
      p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
      p.setPen(QPen(red, 1.6));
      p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(6, 6), QPointF(9, 9), QPointF(14, 3)}));
      break;
    case 3: {  // more charts: a small grid with marks
      p.setPen(QPen(ink, 1));
      for (int i = 0; i <= 3; ++i) {
        p.drawLine(QPointF(1.5 + i * 4.3, 1.5), QPointF(1.5 + i * 4.3, 14.5));
        p.drawLine(QPointF(1.5, 1.5 + i * 4.3), QPointF(14.5, 1.5 + i * 4.3));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawEllipse(QPointF(3.7, 3.7), 1.6, 1.6);
      p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
      p.setBrush(blue);
      p.drawEllipse(QPointF(12.3, 12.3), 1.6, 1.6);
      break;
    }
    case 4: {  // settings: a cog
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 100, 120));
      for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawRect(QRectF(-1.3, -7.5, 2.6, 3.5));
        p.restore();
      }
      p.drawEllipse(QPointF(8, 8), 5.2, 5.2);
      p.setBrush(QColor(255, 255, 255));
      p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
      break;
    }
    case 5:  // indicator analysis: a magnifier
      p.setPen(QPen(ink, 1.8));
      p.drawEllipse(QPointF(6.5, 6.5), 4.3, 4.3);
      p.setPen(QPen(QColor(150, 100, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
      break;
    case 6:  // bankers and kills: a target
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawEllipse(QPointF(8, 8), 7, 7);
      p.setBrush(QColor(255, 255, 255));
      p.drawEllipse(QPointF(8, 8), 4.7, 4.7);
      p.setBrush(red);
      p.drawEllipse(QPointF(8, 8), 2.4, 2.4);
      break;
    case 7: {  // spare: a star
      QPainterPath star;
      for (int i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 2.9 : 7;
        const QPointF q(8 + r * std::cos(a), 8.5 - r * std::sin(a));
        if (i == 0) star.moveTo(q); else star.lineTo(q);
      }
      star.closeSubpath();
      p.setPen(QPen(QColor(170, 120, 0), 0.8));
      p.setBrush(QColor(245, 195, 40));
      p.drawPath(star);
      break;
    }
    default:  // indicator management: a list
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(255, 255, 255));
      p.drawRect(QRectF(1.5, 1.5, 13, 13));
      for (int i = 0; i < 3; ++i) {
        p.fillRect(QRectF(3.5, 4 + i * 3.5, 2, 2), red);
        p.fillRect(QRectF(7, 4.5 + i * 3.5, 6, 1), ink);
      }
      break;
  }
}

bool make_icons(const std::string& dir) {
  for (int i = 0; i < 9; ++i) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint_icon(p, i);
    p.end();
    if (!img.save(QString::fromStdString(dir + "/tab" + std::to_string(i) + ".png"), "PNG")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <output folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const std::string dir = argv[1];
  if (!make_strips(dir) || !make_splash(dir) || !make_icons(dir)) {
    std::fprintf(stderr, "make_pictures: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
