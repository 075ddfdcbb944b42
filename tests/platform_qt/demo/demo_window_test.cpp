// A window built from the window layer and the core's drawing classes, on
// the real draw history: balls of the latest draw, the list of draws in an
// owner-drawn string grid, a trend grid with merged headers and links, and a
// line chart. It checks that the pieces paint where they should; with
// TESMIRA_DEMO_PNG set it saves a picture of the window there.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "charts/chart_render.h"
#include "core/balls.h"
#include "charts/trend_grid.h"
#include "platform/qt/form.h"
#include "platform/qt/image_control.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/qt/string_grid.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

// Reads the draws from a text file, paints four controls from them and then checks the resulting
// pictures by counting pixels. All the work happens in the window's constructor: it makes the ball
// pictures, loads the history, lays out and shows the controls, and then runs the four paint and
// fill methods. These share the history and, for the balls and the trend grid, the ball pictures.
// The test body only inspects the finished window.
struct draw {
  int issue = 0;
  std::vector<int> numbers;  // 6 red, 1 blue
};

// Keeps a line only if an issue and exactly seven integers can be read from it. Reading stops at
// the first token that is no integer, so text after the seventh number does no harm, while a line
// with six or eight numbers is dropped. A file that can't be opened gives an empty list.
std::vector<draw> read_history(const std::string& path) {
  std::vector<draw> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    draw d;
    if (!(s >> d.issue)) continue;
    int n;
    while (s >> n) d.numbers.push_back(n);
    if (d.numbers.size() == 7) out.push_back(d);
  }
  return out;
}

// Ball strips as the picture files would hold them: style 3 (25 px) a red,
// a blue and a grey ball on white; style 2 (46 px) figures with the mask in
// cell 9.
ball_pictures make_pictures() {
  ball_pictures pics;
  // Paints square cells side by side, cell i starting at x = i * size, so cell 2 of the 25 px
  // strip covers x 50 to 74.
  const auto strip = [](int size, int cells, auto paint_cell) {
    QImage img(size * cells, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < cells; ++i) paint_cell(p, QRect(i * size, 0, size, size), i);
    // The painter must let go of the image before it is converted.
    p.end();
    return to_bitmap(img);
  };
  const QColor ball_colours[] = {QColor(220, 30, 40), QColor(30, 80, 220), QColor(150, 150, 150)};
  // Strips are indexed by style less one, so style 3 goes in strips[2] and style 2 in strips[1].
  // The gradient starts 4 px up and left of the centre, which puts the highlight there.
  pics.strips[2] = strip(25, 3, [&](QPainter& p, QRect r, int i) {
    QRadialGradient g(r.center() - QPoint(4, 4), 14);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, ball_colours[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
  });
  pics.strips[1] = strip(46, 10, [&](QPainter& p, QRect r, int i) {
    if (i == 9) {
      // The mask: black around, white where the figures are.
      p.fillRect(r, Qt::black);
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawEllipse(r.adjusted(3, 3, -3, -3));
    } else {
      p.setBrush(QColor::fromHsv(i * 36, 200, 230));
      p.setPen(Qt::NoPen);
      p.drawEllipse(r.adjusted(3, 3, -3, -3));
    }
  });
  return pics;
}

struct demo_window : testing::with_qt_app {
  demo_window() : pics(make_pictures()), history(read_history(TESMIRA_DATA_DIR "/ssq-6of33-1of16.txt")) {
    w.setObjectName("f_demo");
    w.setWindowTitle("Tesmira 窗口层演示");
    w.resize(1000, 760);
    auto* caption = new QLabel("最新一期开奖号", &w);
    caption->setGeometry(10, 6, 200, 20);
    balls = new image_control(&w);
    balls->setObjectName("i_balls");
    balls->setGeometry(10, 28, 420, 100);
    draws = new string_grid(&w);
    draws->setObjectName("sg_sjk");
    draws->setGeometry(440, 6, 550, 122);
    trend = new image_control(&w);
    trend->setObjectName("i_zst");
    trend->setGeometry(10, 136, 980, 340);
    chart = new image_control(&w);
    chart->setObjectName("i_zsd");
    chart->setGeometry(10, 484, 980, 266);
    w.show_window();
    testing::process_events();
    paint_balls();
    fill_draw_list();
    paint_trend();
    paint_chart();
  }

  void paint_balls() {
    canvas& cv = balls->get_canvas();
    cv.set_brush_color(rgb(236, 244, 255));
    cv.fill_rect(0, 0, 420, 100);
    // The latest draw is the last one in file order; nothing sorts the history.
    const draw& d = history.back();
    cv.set_font_size(10);
    cv.set_font_color(colors::black);
    // With a clear brush the text leaves the ground just filled showing behind it.
    cv.set_brush_style(brush_style::clear);
    cv.text_out(8, 6, "第" + std::to_string(d.issue) + "期");
    for (int i = 0; i < 7; ++i)
      draw_ball(cv, pics, false, false, d.numbers[static_cast<std::size_t>(i)], i < 6 ? 0 : 1, colors::white,
                8 + i * 40, 30, 36);
    // Masked sprites: figures laid over the ground through the mask.
    for (int i = 0; i < 4; ++i) draw_sprite(cv, pics, {300 + (i % 2) * 50, 4 + (i / 2) * 48, 346 + (i % 2) * 50, 50 + (i / 2) * 48}, 2, static_cast<std::uint8_t>(i * 2));
    cv.set_copy_mode(copy_mode::copy);
  }

  // Row 0 holds the headings, so draw r goes in row r + 1: 2054 draws take 2055 rows, the last
  // being row 2054. Numbers below 10 get a leading zero, 7 becoming "07".
  void fill_draw_list() {
    draws->set_col_count(8);
    draws->set_row_count(static_cast<int>(history.size()) + 1);
    draws->set_default_row_height(18);
    draws->set_default_col_width(52);
    draws->set_col_width(0, 64);
    const char* heads[] = {"期数", "红号1", "红号2", "红号3", "红号4", "红号5", "红号6", "蓝号"};
    for (int c = 0; c < 8; ++c) draws->set_cell(c, 0, heads[c]);
    for (std::size_t r = 0; r < history.size(); ++r) {
      draws->set_cell(0, static_cast<int>(r) + 1, std::to_string(history[r].issue));
      for (int c = 0; c < 7; ++c) {
        const int n = history[r].numbers[static_cast<std::size_t>(c)];
        draws->set_cell(c + 1, static_cast<int>(r) + 1, (n < 10 ? "0" : "") + std::to_string(n));
      }
    }
    // The handler captures this and reads the cell text when the grid paints, so the window object
    // must stay in place as long as the grid can draw. The selected colour is set after the row
    // and column colours and so wins over them.
    draws->on_draw_cell = [this](int c, int r, const tesmira::rect& cr, const grid_draw_state& st, canvas& cv) {
      cv.set_brush_color(r == 0 ? rgb(255, 203, 179) : c == 0 ? rgb(251, 232, 210) : rgb(206, 255, 255));
      if (st.selected) cv.set_brush_color(rgb(0, 255, 128));
      cv.fill_rect(cr);
      cv.set_font_color(r > 0 && c == 0 ? colors::blue : colors::black);
      const std::string& t = draws->cell(c, r);
      cv.set_brush_style(brush_style::clear);
      cv.text_out(cr.left + (cr.width() - cv.text_width(t)) / 2, cr.top + 2, t);
    };
    draws->select_cell(1, draws->row_count() - 1);
  }

  // Column 0 holds the issue and column n the number n, hence 34 columns for 33 numbers. Needs at
  // least 12 draws in the history.
  void paint_trend() {
    const int shown = 12, header_rows = 2, cols = 34;
    grid = std::make_unique<t_s_grid>(cols, shown + header_rows, &pics);
    grid->fixed_rows = header_rows;
    grid->fixed_columns = 1;
    grid->columns_used = cols;
    grid->set_col_width(0, 70);
    for (int c = 1; c < cols; ++c) grid->set_col_width(c, 26);
    // Eleven columns to a zone: columns 1 to 11 give index 1, 12 to 22 index 2 and 23 to 33 index
    // 3.
    for (int c = 1; c < cols; ++c) grid->set_col_color(c, grid->group_colours[static_cast<std::size_t>((c - 1) / 11 + 1)]);
    grid->set_col_color(0, rgb(251, 232, 210));
    // Row 0: one merged header over each zone.
    grid->set_text(0, 0, "期数");
    const char* zones[] = {"一区", "二区", "三区"};
    for (int z = 0; z < 3; ++z) {
      // For z = 1 the header spans columns 12 to 22. merge_cells takes the row first, whereas
      // set_text and cell take the column first.
      const int first = 1 + z * 11, last = first + 10;
      grid->set_text(first, 0, zones[z]);
      grid->merge_cells(0, first, last, &grid->cell(last, 0));
    }
    for (int c = 1; c < cols; ++c) grid->set_text(c, 1, std::to_string(c));
    const std::size_t from = history.size() - shown;
    t_s_cell* previous = nullptr;
    for (int i = 0; i < shown; ++i) {
      const draw& d = history[from + static_cast<std::size_t>(i)];
      const int row = header_rows + i;
      grid->set_text(0, row, std::to_string(d.issue));
      for (int k = 0; k < 6; ++k) {
        t_s_cell& cell = grid->cell(d.numbers[static_cast<std::size_t>(k)], row);
        cell.text = std::to_string(d.numbers[static_cast<std::size_t>(k)]);
        cell.font.colour = colors::white;
        cell.mark.kind = 2;
        cell.mark.width = 20;
        cell.mark.height = 20;
        cell.mark.fill_colour = rgb(220, 30, 40);
        cell.mark.pen_colour = rgb(220, 30, 40);
      }
      // The line that joins the smallest number of each draw.
      t_s_cell& lowest = grid->cell(d.numbers[0], row);
      // Each link is stored on the earlier draw's cell and points to the later one, so 12 draws
      // make 11 links and the last cell has none. numbers[0] is taken as the smallest without a
      // search, which relies on the file listing the reds in ascending order.
      if (previous) {
        previous->linked = 1;
        previous->link_target = &lowest;
        previous->link_colour = colors::blue;
        previous->link_width = 2;
      }
      previous = &lowest;
    }
    grid->selected_record = 9;
    grid->first_record = 0;
    grid->set_rect({0, 0, 980, 340});
    grid->paint(trend->get_canvas());
  }

  // Plots the sum of the six reds, leaving out the blue, for the last 61 draws. With 2054 draws
  // these are indexes 1993 to 2053. A shorter history would make the unsigned start index wrap.
  void paint_chart() {
    chart_frame f;
    f.shown = 61;
    // Starting values outside the possible sums, 21 to 183, so the first draw replaces both.
    std::int32_t lo = 9999, hi = 0;
    for (std::size_t i = history.size() - 61; i < history.size(); ++i) {
      int sum = 0;
      for (int k = 0; k < 6; ++k) sum += history[i].numbers[static_cast<std::size_t>(k)];
      f.points.push_back({sum, std::to_string(history[i].issue), std::to_string(sum)});
      lo = std::min(lo, sum);
      hi = std::max(hi, sum);
    }
    // Five units of room on both sides: sums from 70 to 130 would give an axis from 65 to 135.
    f.ymin = lo - 5;
    f.ymax = hi + 5;
    f.y_label_step = 10;
    f.y_tick_step = 2;
    f.x_label_step = 3;
    f.title = "红号和值走势";
    f.place = {0, 0, 980, 266};
    chart_scene s;
    s.width = 980;
    s.height = 266;
    s.frames.push_back(std::move(f));
    render(chart->get_canvas(), s);
  }

  // Declared before the window, which is constructed with it, and therefore destroyed after it.
  scripted_dialogs boxes;
  form w{boxes};
  ball_pictures pics;
  std::vector<draw> history;
  // The controls are children of w, which deletes them; these pointers don't own them.
  image_control* balls;
  string_grid* draws;
  image_control* trend;
  image_control* chart;
  // Built with a pointer to pics, so it stands after pics and is destroyed first.
  std::unique_ptr<t_s_grid> grid;
};

// Counts exact matches only, so pixels blended at smoothed edges are left out. The limits in the
// test are therefore well below the full painted areas.
int count_colour(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
  return n;
}

TEST(demo_window, balls_trend_grid_and_line_chart_paint_on_the_real_history) {
  demo_window d;
  ASSERT_EQ(d.history.size(), 2054u);
  EXPECT_EQ(d.w.findChild<string_grid*>("sg_sjk"), d.draws);
  EXPECT_EQ(d.w.findChild<image_control*>("i_zst"), d.trend);

  // The draw list ends on the latest draw, scrolled there.
  EXPECT_EQ(d.draws->row(), 2054);
  // The last visible row must be the last draw: with 5 rows visible, the top row would be 2050.
  EXPECT_EQ(d.draws->top_row() + d.draws->visible_row_count() - 1, 2054);

  // Balls: the red strip's colour shows where the first ball lies.
  const QImage balls = d.balls->picture();
  // Scans the 36 px square at (8, 30) where the first ball was drawn. The pale ground and the
  // white highlight have too much green to count.
  int reddish = 0;
  for (int y = 30; y < 66; ++y)
    for (int x = 8; x < 44; ++x) reddish += qRed(balls.pixel(x, y)) > 180 && qGreen(balls.pixel(x, y)) < 120;
  EXPECT_GT(reddish, 200);

  // Trend grid: the highlighted draw row and the zone colours are there.
  const QImage trend = d.trend->picture();
  EXPECT_GT(count_colour(trend, qRgb(0, 255, 128)), 1000);
  // 72 marks, six for each of 12 draws, averaging more than 100 plain red pixels of their 20 x 20
  // box, since white figures cover part of each.
  EXPECT_GT(count_colour(trend, qRgb(220, 30, 40)), 12 * 6 * 100);

  // Line chart: markers in blue, the grid lines in light grey.
  const QImage chart = d.chart->picture();
  EXPECT_GT(count_colour(chart, qRgb(0, 0, 255)), 61 * 10);
  EXPECT_GT(count_colour(chart, qRgb(230, 230, 230)), 1000);

  if (const char* png = std::getenv("TESMIRA_DEMO_PNG")) {
    testing::process_events();
    EXPECT_TRUE(d.w.grab().save(QString::fromLocal8Bit(png)));
  }
  // Painting should ask nothing: an unexpected box would make this false.
  EXPECT_TRUE(d.boxes.all_answered());
}

}  // namespace
}  // namespace tesmira
