#pragma once
// The desktop services the windows use: timers, a popup menu at the mouse,
// the screen size and cursor position, opening a file or folder with the
// desktop's default program, and the program's default font.

#include <functional>
#include <string>

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>

#include "platform/canvas.h"

class QApplication;
class QMenu;
class QWidget;

namespace tesmira {

// A timer as the windows use it: an interval, enabled or not, and a handler
// that runs (guarded) on every tick while enabled. A tick that fails turns
// the timer off before its error box: the handler decides again whether it
// should run on.
class timer : public QObject {
  Q_OBJECT
 public:
  explicit timer(QObject* parent = nullptr, int interval_ms = 1000);
  std::function<void()> on_timer;
  int interval() const { return interval_; }
  void set_interval(int ms);
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);

 private:
  QTimer qt_;
  int interval_;
  bool enabled_ = false;
};

// Pops the menu up at the mouse cursor, offset by (dx, dy) pixels.
void popup_at_cursor(QMenu* menu, int dx = 0, int dy = 0);
point cursor_position();
// The size of the primary screen in pixels.
int screen_width();
int screen_height();
// Windows are placed by their frames, as the user sees them. The free area
// of the window's screen (less panels of the desktop), and the room a window's
// inside has there once its frame (known after the window manager framed it,
// else none) is taken off.
QRect free_screen_area(const QWidget& window);
QSize room_for_inside(const QWidget& window);
// Whether the window manager's frame round the window is known, and what it
// adds to the inside (none while it is not). Until the window is on screen
// the toolkit may report as its frame what the window manager has not made
// yet: the window's own old size, or a frame just made and not sized (a
// frame smaller than the inside); a window placed by that stood wider than
// the screen for good.
bool frame_known(const QWidget& window);
QSize frame_extent(const QWidget& window);
// The frame's margins round the inside as the window stands un-maximised.
// A maximised frame has no borders at its sides, and the toolkit reports the
// frame of a window just un-maximised from its parts as they come (the
// maximised size in the frame's new margins, or the new size in the old
// ones): a window on screen takes the margins last kept for it standing
// un-maximised (keep_frame_margins), else those it has now once its frame
// is known; a window not on screen has none.
QMargins frame_margins(const QWidget& window);
// Keeps the window's margins of now as its margins un-maximised; called
// while it stands so, its frame known.
void keep_frame_margins(QWidget& window);
// The frame's top left at `frame_at` and the inside `inside` large, both
// brought onto the free area so the title bar can be grabbed. The move comes
// last: a resize places a window by its inside, at the place the program
// last heard of, and one the window manager had not reported yet put the
// title bar above the screen. Returns the frame's top left and the inside's
// size asked for.
QRect place_window(QWidget& window, QPoint frame_at, QSize inside);
// Centred over `over` (the window of the page the user works in), whole on
// the free area.
void place_window_over(QWidget& window, const QWidget& over);
// Where a frame stands once brought whole onto the area: moved no more than
// it takes; a frame wider or higher than the area keeps its left or top
// edge (the title bar and the menu) on it.
QPoint frame_onto_area(const QRect& frame, const QRect& area);
// The top left of a frame of that size centred over `over` and whole on `area`.
QPoint frame_over(QSize frame, const QRect& over, const QRect& area);
// The top left of a frame of that size centred on `area` and whole on it.
QPoint frame_centred_on(QSize frame, const QRect& area);

// Opens a file, folder or web address with the desktop's default program;
// false when nothing could be opened (callers report nothing).
bool open_with_default_program(const std::string& path_or_url);
// The CJK-capable default font for every control of the program.
void apply_default_font(QApplication& app, int point_size = 9);
// Installs Qt's own Chinese translation (file dialogs, standard buttons) from
// Qt's translations folder; false when it is not installed (Qt's texts stay
// English, nothing else changes).
bool load_chinese_translation(QApplication& app);
// Before the application object exists: dates in Qt's own windows (the file
// dialog's 修改日期) in the Chinese form, whatever the desktop's language;
// an explicit LC_ALL of the user is left alone.
void prefer_chinese_dates();

}  // namespace tesmira
