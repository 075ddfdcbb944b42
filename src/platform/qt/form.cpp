#include "platform/qt/form.h"

#include "platform/qt/controls.h"
#include "platform/qt/desktop.h"
#include "platform/qt/wait_gate.h"

#include <optional>
#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariant>
#include <QWheelEvent>
#include <QWindow>

namespace tesmira {

namespace {
void keep_typing_rules();
}  // namespace

form::form(dialogs& d, QWidget* parent, Qt::WindowFlags top_level_flags)
    : QWidget(parent, parent ? Qt::Widget : top_level_flags), dialogs_(d), top_level_flags_(top_level_flags) {
  keep_typing_rules();
  setAttribute(Qt::WA_DeleteOnClose, false);
  watch_user_input();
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
  return_to_last_place();
  setVisible(true);
  shown_before_ = true;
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

namespace {

// Whether a box of text (a line, an editable combo box's line, a spin box,
// a memo) is read-only; nothing for any other control.
std::optional<bool> text_box_read_only(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    if (!c->lineEdit()) return std::nullopt;
    return c->lineEdit()->isReadOnly();
  }
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->isReadOnly();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
  return std::nullopt;
}

bool takes_typing(const QWidget* w) {
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
  const std::optional<bool> read_only = text_box_read_only(w);
  return read_only && !*read_only;
}

// A line's text is selected whole, so that typing replaces it. A memo's is
// not: one key would replace every line of a list the user keeps there.
void select_text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
}

// The program's rules for typing, kept for the whole application, since a
// page's inputs lie in the main window.
// - The desktop's rule for an input the keyboard brings the focus to (Tab,
//   Shift+Tab, a mnemonic): its text is selected as a dialog's first
//   input's is, so that what is typed replaces it. A click keeps the caret
//   where it falls, and a window coming back to the front what the input
//   had. The text is selected once the input has taken the focus its own
//   way (a masked edit puts the caret at its first free place, after a full
//   one's last, where the digits typed fell off).
// - Text an input method composes or commits is typing: a box that takes no
//   typed text takes none of it either. The toolkit hands it to a read-only
//   or disabled box all the same, which shows it and keeps it. (An editable
//   combo box, which has the focus for its line, passes it on to the line
//   directly; a list-only one takes it as a search of its items, as it
//   takes typed letters.)
class typing_rules : public QObject {
 public:
  static constexpr const char* name = "tesmira_typing_rules";
  explicit typing_rules(QApplication* app) : QObject(app) {
    setObjectName(QString::fromLatin1(name));
    app->installEventFilter(this);
    // After the focus event has been handled, the control's own handler first.
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      const bool by_keyboard = now && now == reached_;
      reached_ = nullptr;
      if (by_keyboard) select_text(now);
    });
  }

 private:
  bool eventFilter(QObject* o, QEvent* e) override {
    // The window's own focus event, which follows, is not the control's.
    if (e->type() == QEvent::FocusIn && o == QApplication::focusWidget()) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      const bool keyboard = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
      reached_ = keyboard ? static_cast<QWidget*>(o) : nullptr;
    }
    if (e->type() == QEvent::InputMethod && o->isWidgetType()) {
      const auto* w = static_cast<const QWidget*>(o);
      const std::optional<bool> read_only = text_box_read_only(w);
      if (read_only && (*read_only || !w->isEnabled())) {
        e->ignore();
        return true;
      }
    }
    return false;
  }
  QPointer<QWidget> reached_;
};

void keep_typing_rules() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app && !app->findChild<QObject*>(QString::fromLatin1(typing_rules::name), Qt::FindDirectChildrenOnly))
    new typing_rules(app);
}

// A dialog shown modally opens, at every showing, with the focus in the
// control its show step chose, else in its first one (in tab order), and
// when that is an input its text selected, so that what the user types
// replaces it: the desktop's rule for a dialog. A first control that takes
// no typing (a radio button of a group) is left to the toolkit, which picks
// the checked one of its group.
void focus_first_input(QWidget& dialog) {
  QWidget* f = dialog.focusWidget();
  if (f && (!f->isVisible() || !dialog.isAncestorOf(f))) f = nullptr;
  for (QWidget* w = dialog.nextInFocusChain(); !f && w && w != &dialog; w = w->nextInFocusChain()) {
    if (w->window() != &dialog || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
        w->focusProxy())
      continue;
    if (!takes_typing(w)) return;
    f = w;
  }
  if (!f) return;
  f->setFocus(Qt::OtherFocusReason);
  select_text(f);
}

}  // namespace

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
  // The focus a former showing left (on the button clicked then, say) is no
  // choice of this showing's: what the user types next would go there.
  if (QWidget* former = focusWidget()) former->clearFocus();
  show_window();
  // The show step may already have ended the showing (set a result or closed).
  if (modal_result_ != modal_result::none && is_shown()) end_modal_if_set();
  if (is_shown()) {
    focus_first_input(*this);
    loop.exec(QEventLoop::DialogExec);
  }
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

namespace {
bool normal_state(const QWidget& w) {
  return !(w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}
// The frame's top left as asked of the window system: a window on screen is
// moved by its frame outright, as place_window moves it.
void put_frame_at(QWidget& w, QPoint at) {
  QWindow* handle = w.windowHandle();
  if (handle && w.testAttribute(Qt::WA_WState_Created)) handle->setFramePosition(at);
  else w.move(at);
}
// A placement of the program on its way through the window manager: the
// window's resize and move come back one by one, and a resize reported
// before its move shows the old place. The placement keeps the frame on
// the screen itself. On the widget, as the going mark.
constexpr const char* placing_property = "tesmira_form_placing";
constexpr qint64 placing_wait_ms = 3000;
QRect place(QWidget& w, QPoint frame_at, QSize inside) {
  const QRect asked = place_window(w, frame_at, inside);
  w.setProperty(placing_property, QVariantList{asked, QDateTime::currentMSecsSinceEpoch() + placing_wait_ms});
  return asked;
}
// Whether that placement is still on its way; once it is in, or given up
// on, it is forgotten.
bool placing(QWidget& w) {
  const QVariantList p = w.property(placing_property).toList();
  if (p.size() != 2) return false;
  const QRect asked = p[0].toRect();
  const bool in = w.frameGeometry().topLeft() == asked.topLeft() && w.size() == asked.size();
  if (!in && QDateTime::currentMSecsSinceEpoch() < p[1].toLongLong()) return true;
  w.setProperty(placing_property, QVariant());
  return false;
}
}  // namespace

bool form::frame_known() const { return tesmira::frame_known(*this); }

void form::place_later(const frame_place& p) {
  placed_while_hidden_ = isHidden();
  if (p.size_kept) put_frame_at(*this, p.at);
  else place(*this, p.at, p.inside);
  if (frame_known()) frame_place_.reset();
  else frame_place_ = p;
}

void form::place_by_frame(QPoint frame_at, QSize inside) { place_later({frame_at, inside, std::nullopt, false}); }

void form::place_centred(const QRect& area) {
  const QSize inside = size().boundedTo(room_for_inside(*this));
  const QSize frame = inside + frame_extent(*this);
  place_later({frame_centred_on(frame, area), inside, area, false});
}

void form::place_first_over(const QWidget& over) {
  if (shown_before_) return;
  place_window_over(*this, over);
  // Centred again once the frame is known: until then its height is a guess.
  place_later({pos(), size(), std::nullopt, true, over.window()->frameGeometry()});
}

void form::return_to_last_place() {
  if (!isWindow() || !last_frame_at_ || placed_while_hidden_) {
    placed_while_hidden_ = false;
    return;
  }
  // Hidden, the window lost its frame: its inside would be put where the
  // frame was (the title bar's height higher) and its frame where the
  // inside was (as much lower).
  frame_place_ = frame_place{*last_frame_at_, size(), std::nullopt, true};
  put_frame_at(*this, *last_frame_at_);
}

void form::place_again_when_framed() {
  // A maximised window keeps the place it had.
  if (frame_place_ && !normal_state(*this)) frame_place_.reset();
  if (!frame_place_ || !frame_known()) return;
  frame_place p = *frame_place_;
  frame_place_.reset();
  keep_frame_margins(*this);
  if (p.size_kept) {
    if (p.over) p.at = frame_over(frameGeometry().size(), *p.over, free_screen_area(*this));
    if (frameGeometry().topLeft() != p.at) put_frame_at(*this, p.at);
    p.inside = size();
  } else {
    if (p.centred_on) p.at = frame_centred_on(p.inside + frame_extent(*this), *p.centred_on);
    const QRect asked = place(*this, p.at, p.inside);
    p.at = asked.topLeft();
    p.inside = asked.size();
  }
  // The place asked for is the one to come back to: the window manager may
  // move the frame there without Qt hearing of it, so the frame Qt reports
  // now (and perhaps for good) is the one before the move.
  last_frame_at_ = p.at;
  last_inside_ = p.inside;
  framed();
}

void form::keep_frame_on_screen(QEvent* e) {
  if (e->type() != QEvent::Resize) return;
  if (isHidden() || !normal_state(*this) || !frame_known() || frame_place_ || returning_from_maximise()) return;
  // A size the least size made is the program's, however it was asked for
  // (a user asking for less, the least size raised, an un-maximise to a
  // size the least size has outgrown).
  const auto* r = static_cast<QResizeEvent*>(e);
  const bool across = r->size().width() != r->oldSize().width() && r->size().width() == minimumWidth();
  const bool down = r->size().height() != r->oldSize().height() && r->size().height() == minimumHeight();
  if (!across && !down) return;
  if (placing(*this)) return;
  const QRect frame = frameGeometry();
  const QPoint onto = frame_onto_area(frame, free_screen_area(*this));
  const QPoint at(across ? onto.x() : frame.x(), down ? onto.y() : frame.y());
  if (at != frame.topLeft()) put_frame_at(*this, at);
}

void form::return_from_maximise() {
  QWindow* handle = windowHandle();
  if (!handle || !last_frame_at_ || !last_inside_) return;
  // Placed by the inside, in the margins the frame had un-maximised: the
  // toolkit's own placement by the frame would take the margins it knows
  // now, perhaps still the maximised frame's, and the size it knows now,
  // perhaps still the maximised one.
  const QMargins m = frame_margins(*this);
  const QSize extent(m.left() + m.right(), m.top() + m.bottom());
  const QRect area = free_screen_area(*this);
  const QSize inside =
      last_inside_->boundedTo((area.size() - extent).expandedTo(QSize(1, 1))).expandedTo(minimumSize());
  const QPoint at = frame_onto_area(QRect(*last_frame_at_, inside + extent), area);
  return_asked_ = QRect(at + QPoint(m.left(), m.top()), inside);
  return_given_up_at_ = QDateTime::currentMSecsSinceEpoch() + placing_wait_ms;
  handle->setGeometry(*return_asked_);
}

bool form::returning_from_maximise() {
  if (!return_asked_) return false;
  if (geometry() != *return_asked_ && QDateTime::currentMSecsSinceEpoch() < return_given_up_at_) return true;
  return_asked_.reset();
  return false;
}

bool form::placement_on_its_way() {
  if (isHidden()) return false;
  place_again_when_framed();
  return placing(*this) || returning_from_maximise();
}

bool form::event(QEvent* e) {
  // The frame may become known with any event.
  if (e->type() == QEvent::Hide) frame_place_.reset();
  else place_again_when_framed();
  const bool handled = QWidget::event(e);
  if (isWindow()) {
    if (e->type() == QEvent::WindowStateChange && normal_state(*this) &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      return_from_maximise();
    keep_frame_on_screen(e);
    // Where the frame stands, for the next showing and the return from a
    // maximise, as a move or resize reported it (any other event may still
    // carry the frame from before the program's last placement). A frame
    // larger than the screen is a maximised size heard before the state.
    const bool moved = e->type() == QEvent::Move || e->type() == QEvent::Resize;
    const auto fits = [this] {
      const QSize frame = frameGeometry().size(), area = free_screen_area(*this).size();
      return frame.width() <= area.width() && frame.height() <= area.height();
    };
    if (moved && !isHidden() && !frame_place_ && frame_known() && normal_state(*this) && !returning_from_maximise() &&
        fits()) {
      last_frame_at_ = frameGeometry().topLeft();
      last_inside_ = size();
      keep_frame_margins(*this);
    }
  }
  return handled;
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
