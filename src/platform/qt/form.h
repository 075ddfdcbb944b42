#pragma once
// A window of the program. Every window is created once and then shown,
// hidden, shown modally or embedded into a tab sheet of the main window. The
// pages rebuild from the current data when shown and may refuse to close,
// so a form keeps these rules whatever Qt does underneath:
// - show_window() on a hidden window runs on_show (once per showing: the
//   step that rebuilds a page from the current data);
// - close_window() runs on_close and then hides; an exception from on_close
//   is shown and the window stays (a failed close step keeps it open), and
//   close_refused keeps it without a box;
// - hide_window() runs nothing;
// - show_modal() returns the modal result a button or the code set; the
//   close box counts as cancel.

#include <functional>
#include <optional>

#include <QRect>
#include <QWidget>

#include "platform/qt/dialogs.h"
#include "platform/qt/guarded.h"

class QEventLoop;
class QAbstractButton;

namespace tesmira {

// Thrown by a close step that has already put its reason to the user (or
// asked, and the user chose to stay): the window stays, and no error box
// follows.
struct close_refused {};

class form : public QWidget {
  Q_OBJECT

 public:
  // `top_level_flags` are the window flags the form has when it is not
  // embedded (Qt::Window, or Qt::Dialog for dialog borders).
  explicit form(dialogs& d, QWidget* parent = nullptr, Qt::WindowFlags top_level_flags = Qt::Window);
  ~form() override;

  dialogs& get_dialogs() const { return dialogs_; }

  std::function<void()> on_show;
  std::function<void()> on_close;
  // delta > 0 when the wheel turns away from the user; x, y in the form.
  std::function<void(int delta, int x, int y)> on_mouse_wheel;

  // Whether the window counts as open: set by show and cleared by hide and
  // close, whether or not the sheet the form is embedded in is on screen.
  bool is_shown() const { return !isHidden(); }
  void show_window();
  void hide_window();
  // False when the close step failed and the window stays.
  bool close_window();

  // Throws std::logic_error when the window is visible or embedded: a window
  // on screen cannot become modal (callers hide it first).
  modal_result show_modal();
  bool is_modal_running() const { return loop_ != nullptr; }
  // During a modal showing a result other than none ends it once the current
  // event is handled, so a handler may still set it back to none.
  void set_modal_result(modal_result r);
  modal_result get_modal_result() const { return modal_result_; }
  // Clicking the button sets the form's modal result to r (after its own
  // click handler, which may reset it).
  void bind_modal_button(QAbstractButton* b, modal_result r);
  // The buttons Return and Escape press while the form is shown modally.
  // Unset, they are the first buttons bound to OK and to cancel, else the
  // children named b_ok and b_cancel (or b_close); Escape with no cancel
  // button ends the showing as cancel, as the close box does.
  void set_default_button(QAbstractButton* b) { default_button_ = b; }
  void set_cancel_button(QAbstractButton* b) { cancel_button_ = b; }
  QAbstractButton* default_button() const;
  QAbstractButton* cancel_button() const;

  // Takes the form into a sheet borderless, filling it; un_embed makes it a
  // window of its own again. Both keep the form's shown state and run nothing.
  void embed_into(QWidget* sheet);
  void un_embed();
  bool is_embedded() const { return parentWidget() != nullptr && !isWindow(); }
  // Whether w lies in a form whose tear-down has begun (its class's members
  // are gone by then): its controls run no handler of the page any more.
  // Asked while the toolkit tears the form down, when it is no form any more.
  static bool in_going_form(const QWidget* w);

  // The history under the program changed as a whole (another kind, the
  // draw-data window, a data transform): a window that keeps positions in
  // the history, picks or results computed on it drops them here, so its
  // next show starts from the new history. Most windows keep nothing.
  virtual void history_changed() {}

  // Places the window by its frame (place_window in desktop.h), and once
  // more when the window manager first reports the frame: until then the
  // frame is a guess, and the window's inside may have been put where its
  // frame should be.
  void place_by_frame(QPoint frame_at, QSize inside);
  // Centred on `area` by its frame, as place_by_frame places (the centre is
  // taken again with the frame's true size).
  void place_centred(const QRect& area);
  // Over `over` (place_window_over in desktop.h) when the window has never
  // been shown; a window shown before comes back where it was.
  void place_first_over(const QWidget& over);
  bool frame_known() const;
  // The second placement once the frame is known (on any event of the
  // window; callers with a reason to look sooner call it themselves).
  void place_again_when_framed();
  // Whether a placement of the program's is still on its way to the window
  // (the second, by the frame, included): until it is in, the window does
  // not stand where the user will see it, and a click given for a place in
  // it is not yet for this place.
  bool placement_on_its_way();

  // The wrapper for the form's own handler connections.
  template <class F>
  auto guard(F fn) {
    return guarded(dialogs_, std::move(fn));
  }

 protected:
  bool event(QEvent* e) override;
  // The window manager reported the frame of a window placed by place_by_frame.
  virtual void framed() {}
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void end_modal_if_set();

  dialogs& dialogs_;
  Qt::WindowFlags top_level_flags_;
  modal_result modal_result_ = modal_result::none;
  QEventLoop* loop_ = nullptr;
  QAbstractButton* default_button_ = nullptr;
  QAbstractButton* cancel_button_ = nullptr;
  bool closing_ = false;
  // A placement waiting for the frame: the frame's top left and the inside's
  // size, or the area to centre on, or only the frame's top left to return to
  // (or, with `over`, the frame of a window to centre over).
  struct frame_place {
    QPoint at;
    QSize inside;
    std::optional<QRect> centred_on;
    bool size_kept = false;
    std::optional<QRect> over;
  };
  void place_later(const frame_place& p);
  // The window shown again stands where its frame was last seen, unless the
  // program placed it while it was hidden.
  void return_to_last_place();
  // A size the program decided (its least size) keeps the frame on the
  // screen; a user's own move is left alone.
  void keep_frame_on_screen(QEvent* e);
  // Un-maximised (by the program or the user), the window stands again
  // where it stood before, whole on the screen: the window manager puts it
  // back in steps the toolkit hears of in any order, and a placement made
  // from what the toolkit knew by then asked for the maximised size again.
  void return_from_maximise();
  // Whether the window is still on its way back there; the steps it takes
  // are not where it stands.
  bool returning_from_maximise();
  std::optional<frame_place> frame_place_;
  // Where the frame and the inside last stood un-maximised.
  std::optional<QPoint> last_frame_at_;
  std::optional<QSize> last_inside_;
  std::optional<QRect> return_asked_;
  qint64 return_given_up_at_ = 0;
  bool placed_while_hidden_ = false;
  bool shown_before_ = false;
};

}  // namespace tesmira
