#include "input_oracle.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "platform/qt/form.h"
#include "platform/qt/painted_window.h"
#include "platform/qt/wait_gate.h"
#include "platform/qt/string_grid.h"
#include "platform_qt/qt_test_app.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira::testing {

namespace {

// A chain the program has not carried out and stood idle after this long
// (once it has read the input) is stuck: a dialog left without the focus,
// a step that never ends. Far above what any step of these chains takes
// on a loaded machine.
constexpr int stuck_bound_ms = 60000;

bool traced_once = false;

// Under TESMIRA_ORACLE_STEPS_TOLD each look at the program and each click's
// place go to the standard error: what to read when a way never stands idle.
bool telling_steps() {
  static const bool told = std::getenv("TESMIRA_ORACLE_STEPS_TOLD") != nullptr;
  return told;
}

std::string name_of(const QObject* o) {
  const QString n = o->objectName();
  return n.isEmpty() ? std::string(o->metaObject()->className()) : n.toStdString();
}

// A control's path from its window: the object names, an unnamed one by
// its class and its place among its siblings of that class.
std::string path_of(const QWidget* w) {
  std::vector<std::string> parts;
  for (const QObject* o = w; o; o = o->parent()) {
    std::string part = name_of(o);
    if (o->objectName().isEmpty() && o->parent()) {
      int index = 0;
      for (const QObject* sibling : o->parent()->children()) {
        if (sibling == o) break;
        if (sibling->metaObject() == o->metaObject() && sibling->objectName().isEmpty()) ++index;
      }
      part += "[" + std::to_string(index) + "]";
    }
    parts.push_back(part);
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
  }
  std::string out;
  for (auto i = parts.rbegin(); i != parts.rend(); ++i) out += (out.empty() ? "" : "/") + *i;
  return out;
}

bool shown_window(const QWidget* w) {
  return w->isWindow() && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop;
}

QWidget* in_front() {
  if (QWidget* p = QApplication::activePopupWidget()) return p;
  QWidget* m = QApplication::activeModalWidget();
  return m && m->isVisible() ? m : nullptr;
}

std::string window_text(const QWidget* w) {
  std::string s = name_of(w);
  if (const auto* box = qobject_cast<const QMessageBox*>(w)) s += " \"" + box->text().toStdString() + "\"";
  else if (!w->windowTitle().isEmpty()) s += " \"" + w->windowTitle().toStdString() + "\"";
  return s;
}

// The keys of a chord ("alt+F4": two), each pressed and released.
int keys_in(const std::string& chord) {
  return 1 + static_cast<int>(std::count(chord.begin(), chord.end(), '+'));
}

// Of the key events an input makes, those the program is sent: a window
// manager keeps the keys it binds (Alt+F4's F4) for itself.
long key_events_for_program(const user_input& in) {
  if (in.what != user_input::kind::key) return 0;
  long events = 2L * keys_in(in.key);
  // Openbox takes F4 and, holding the keyboard until the chord is up, Alt's release.
  if (session->has_window_manager() && in.key == "alt+F4") events = 1;
  return events;
}

// A character as xdotool's key name.
std::string key_name_of(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return std::string(1, static_cast<char>(c));
  switch (c) {
    case '/': return "slash";
    case '.': return "period";
    case '-': return "minus";
    case ' ': return "space";
    case '_': return "shift+minus";
    default: break;
  }
  // With the shift key, pressed and released as one of the chord.
  if (c >= 'A' && c <= 'Z') return "shift+" + std::string(1, static_cast<char>(c - 'A' + 'a'));
  return QStringLiteral("U%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

QWidget* shown_top_level(const std::string& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (shown_window(w) && name_of(w) == name) return w;
  return nullptr;
}

// Where the input goes now: its control's place as the server has its
// window (the toolkit may not yet have heard where the window manager put
// a window just shown), else its point.
std::optional<QPoint> place_now(const user_input& in, screen_reader& server) {
  if (in.window.empty()) return std::nullopt;
  QWidget* top = shown_top_level(in.window);
  if (!top) return std::nullopt;
  // The control by its path of names, each found within the one before.
  QWidget* target = top;
  for (const QString& name : QString::fromStdString(in.control).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    QWidget* found = nullptr;
    for (QWidget* w : target->findChildren<QWidget*>(name))
      if (w->isVisible() && !found) found = w;
    if (!found) return std::nullopt;
    target = found;
  }
  QRect r = target->rect();
  // A check box or radio button takes a click on its box or its text, not
  // on the room beside them.
  if (qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target))
    r = QRect(0, 0, std::min(target->width(), target->height()), target->height());
  if (!in.item.empty()) {
    const QString item = QString::fromStdString(in.item);
    bool found = false;
    const auto by_text = [&](const QList<QAction*>& actions, const std::function<QRect(QAction*)>& geometry) {
      for (QAction* a : actions)
        if (a->isVisible() && a->text().remove(QLatin1Char('&')) == item) {
          r = geometry(a);
          found = true;
          return;
        }
    };
    if (auto* menu = qobject_cast<QMenu*>(target)) by_text(menu->actions(), [menu](QAction* a) { return menu->actionGeometry(a); });
    else if (auto* bar = qobject_cast<QMenuBar*>(target)) by_text(bar->actions(), [bar](QAction* a) { return bar->actionGeometry(a); });
    else if (auto* tabs = qobject_cast<QTabBar*>(target)) {
      for (int i = 0; i < tabs->count() && !found; ++i)
        if (tabs->isTabVisible(i) && tabs->tabText(i).trimmed() == item.trimmed()) {
          r = tabs->tabRect(i);
          found = true;
        }
    } else if (auto* grid = qobject_cast<string_grid*>(target)) {
      int c = 0, row = 0;
      if (std::sscanf(in.item.c_str(), "%d,%d", &c, &row) == 2) {
        const tesmira::rect cell = grid->cell_rect(c, row);
        const QPoint at = grid->viewport()->mapTo(target, QPoint(cell.left, cell.top));
        r = QRect(at, QSize(cell.right - cell.left, cell.bottom - cell.top));
        found = r.width() > 0 && r.height() > 0;
      }
    }
    if (!found) return std::nullopt;
  }
  const QPoint in_window = target->mapTo(top, r.center());
  const box inside = server.inside_of(static_cast<std::uint32_t>(top->winId()));
  if (inside.width <= 0) return std::nullopt;
  return QPoint(inside.x + in_window.x(), inside.y + in_window.y());
}

std::string command_for(const user_input& in, QPoint at) {
  const std::string point = std::to_string(at.x()) + " " + std::to_string(at.y());
  switch (in.what) {
    case user_input::kind::key: return "key --delay 0 " + in.key + " ";
    case user_input::kind::click: return "mousemove " + point + " click " + std::to_string(in.button) + " ";
    case user_input::kind::move: return "mousemove " + point + " ";
    case user_input::kind::pause: return {};
    case user_input::kind::wheel: return "mousemove " + point + " click " + std::to_string(in.button) + " ";
  }
  return {};
}

// The two inputs the program may leave without carrying them out.
bool allowed_to_be_left(const input_fate& f) {
  const bool release_of_another = f.input.rfind("key release", 0) == 0 && f.why.find("press") != std::string::npos;
  return release_of_another || f.why.find("banner") != std::string::npos;
}

// What the program's controls hold: what the user typed, chose and
// checked. Labels and the status bar tell of the work, not of the input.
void values_of(QWidget* top, std::vector<std::string>& out) {
  if (auto* files = qobject_cast<QFileDialog*>(top)) {
    // Its lists and history follow the file system, not the input.
    out.push_back(path_of(top) + " folder=" + files->directory().absolutePath().toStdString());
    for (QLineEdit* e : files->findChildren<QLineEdit*>())
      if (e->isVisible()) out.push_back(path_of(e) + " text=" + e->text().toStdString());
    return;
  }
  std::vector<QWidget*> controls{top};
  for (QWidget* w : top->findChildren<QWidget*>()) controls.push_back(w);
  for (QWidget* w : controls) {
    if (w->window() != top) continue;  // a window of its own is looked at as one
    const std::string at = path_of(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
      out.push_back(at + " text=" + e->text().toStdString());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      out.push_back(at + " index=" + std::to_string(c->currentIndex()) + " text=" + c->currentText().toStdString());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
      out.push_back(at + (b->isChecked() ? " checked" : " unchecked"));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      out.push_back(at + " text=" + p->toPlainText().toStdString());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      out.push_back(at + " text=" + t->toPlainText().toStdString());
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      out.push_back(at + " tab=" + std::to_string(tabs->currentIndex()));
    } else if (auto* bar = qobject_cast<QTabBar*>(w); bar && !qobject_cast<QTabWidget*>(w->parentWidget())) {
      out.push_back(at + " tab=" + std::to_string(bar->currentIndex()));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      std::string s = at + " row=" + std::to_string(list->currentRow()) + " items=" + std::to_string(list->count());
      for (const QListWidgetItem* i : list->selectedItems()) s += " selected=" + std::to_string(list->row(i));
      out.push_back(s);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      out.push_back(at + " current=" + std::to_string(view->currentIndex().row()));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      out.push_back(at + " text=" + spin->text().toStdString());
    } else if (auto* grid = qobject_cast<string_grid*>(w)) {
      out.push_back(at + " cell=" + std::to_string(grid->col()) + "," + std::to_string(grid->row()) +
                    " top=" + std::to_string(grid->top_row()) + " left=" + std::to_string(grid->left_col()));
      for (int r = 0; r < grid->row_count(); ++r) {
        std::string row = at + " row " + std::to_string(r) + ":";
        for (int c = 0; c < grid->col_count(); ++c) row += " " + grid->cell(c, r);
        out.push_back(row);
      }
    } else if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) {
      out.push_back(at + " active=" + (menu->activeAction() ? menu->activeAction()->text().toStdString() : "none"));
    } else if (auto* menubar = qobject_cast<QMenuBar*>(w)) {
      out.push_back(at + " active=" +
                    (menubar->activeAction() ? menubar->activeAction()->text().toStdString() : "none"));
    }
  }
}

end_state capture(const oracle_world& world, const std::string& folder) {
  end_state s;
  std::error_code ec;
  std::vector<std::filesystem::path> paths;
  for (auto i = std::filesystem::recursive_directory_iterator(folder, ec); !ec && i != std::filesystem::end(i);
       i.increment(ec))
    paths.push_back(i->path());
  std::sort(paths.begin(), paths.end());
  for (const std::filesystem::path& p : paths) {
    const std::string name = std::filesystem::relative(p, folder).string();
    if (std::filesystem::is_directory(std::filesystem::symlink_status(p))) {
      s.files.push_back(name + "/");
      continue;
    }
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    s.files.push_back(name + ": " + bytes.str());
  }
  if (const app_context* ctx = world.context()) {
    s.data.push_back("kind " + std::to_string(ctx->kind.index));
    const t_s_dm& draws = ctx->draw_store;
    s.data.push_back("draws " + std::to_string(draws.count()));
    for (int r = 1; r <= draws.count(); ++r) {
      std::string line;
      for (int f = 0; f <= draws.number_fields(); ++f) line += std::to_string(draws.record(r)[f]) + " ";
      s.data.push_back(line);
    }
  }
  for (const std::string& a : world.answers()) s.data.push_back("answered " + a);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (shown_window(w)) s.windows.push_back(window_text(w));
  std::sort(s.windows.begin(), s.windows.end());
  s.windows.push_back("in front: " + (in_front() ? window_text(in_front()) : std::string("none")));
  s.windows.push_back("focus: " + (QApplication::focusWidget() ? path_of(QApplication::focusWidget()) : std::string("none")));
  std::vector<std::pair<std::string, QWidget*>> named;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop) named.emplace_back(path_of(w), w);
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [name, w] : named) values_of(w, s.values);
  return s;
}

// How the program stands now, and whether that is idle: every window it
// shows on screen and drawn; the dialog or menu in front with the
// keyboard's focus, the server's and the toolkit's alike (the window
// manager has done with what opened and closed), else the window the
// toolkit has the focus on the one the server has it on; no wait
// standing; no input queued or being carried out, but the input that
// opened the dialog in front.
struct look {
  std::string signature;
  std::string unsettled;  // empty: idle
};

look look_now(screen_reader& server) {
  look l;
  const auto not_yet = [&l](const std::string& why) {
    if (l.unsettled.empty()) l.unsettled = why;
  };
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!shown_window(w)) continue;
    const bool exposed = w->windowHandle() && w->windowHandle()->isExposed();
    const bool viewable = server.viewable(static_cast<std::uint32_t>(w->winId()));
    const box inside = server.inside_of(static_cast<std::uint32_t>(w->winId()));
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    l.signature += window_text(w) + (exposed ? "+" : "-") + (viewable ? "+" : "-") + " " + std::to_string(at.x()) +
                   "," + std::to_string(at.y()) + " " + std::to_string(w->width()) + "x" +
                   std::to_string(w->height()) + ";";
    if (!exposed || !viewable) not_yet(window_text(w) + " is not on screen");
    // The window manager places and sizes a window in its own time.
    if (inside.x != at.x() || inside.y != at.y() || inside.width != w->width() || inside.height != w->height())
      not_yet(window_text(w) + " does not stand where the toolkit has it");
  }
  QWidget* front = in_front();
  QWindow* focus = QGuiApplication::focusWindow();
  const std::uint32_t server_focus = server.focused();
  l.signature += " front " + (front ? window_text(front) : std::string("none")) + " focus " +
                 (focus ? focus->objectName().toStdString() : std::string("none")) + " server " +
                 std::to_string(server_focus);
  if (QApplication::focusWidget()) l.signature += " widget " + path_of(QApplication::focusWidget());
  // A window manager gives the focus in its own time, to the dialog in
  // front or else to a window of ours once one stands. Without one, what
  // has the focus is the program's doing: it is idle once the looks agree.
  const bool manager = session->has_window_manager();
  if (manager && front && front->windowType() != Qt::Popup) {
    if (focus != front->windowHandle()) not_yet(window_text(front) + " has not the toolkit's focus");
    if (server_focus != static_cast<std::uint32_t>(front->winId())) not_yet(window_text(front) + " has not the server's focus");
  } else if (manager && !front) {
    bool any_shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (shown_window(w) && w->windowType() != Qt::Popup) any_shown = true;
    const bool focus_shown = focus && focus->isVisible();
    if (focus_shown && server_focus != static_cast<std::uint32_t>(focus->winId()))
      not_yet("the toolkit's focus is not where the server has it");
    if (!focus_shown && any_shown) not_yet("no window has the focus");
  }
  if (input_block::active()) not_yet("a wait stands");
  const bool idle = input_stands_idle();
  l.signature += idle ? " idle" : " busy";
  // Behind a dialog in front, the input that opened it is still being
  // carried out; what waits for its turn is not done with.
  if (input_waits()) not_yet("input waits");
  if (!idle && !front) not_yet("input is being carried out");
  return l;
}

// Closes what a chain left standing, the menu or dialog in front first, one
// a turn: each close returns to the loop of the one beneath.
class closer : public QObject {
 public:
  closer() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { step(); });
  }
  void start() { timer_.start(); }
  void stop() { timer_.stop(); }

 private:
  void step() {
    if (QWidget* p = QApplication::activePopupWidget()) {
      p->close();
      return;
    }
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(m)) {
      d->reject();
    } else if (auto* f = qobject_cast<form*>(m)) {
      // A close step that keeps its window (a page that asks first, its
      // question answered no) is skipped the third time.
      if (!f->close_window() && ++refused_[f] >= 3) {
        f->on_close = nullptr;
        f->close_window();
      }
    } else {
      m->close();
    }
  }
  QTimer timer_;
  std::map<QWidget*, int> refused_;
};

// The user's input the toolkit hands to the program's windows, counted:
// a look that finds the same count as the one before saw none carried out
// between them.
class input_handed_on : public QObject {
 public:
  input_handed_on() { qApp->installEventFilter(this); }
  ~input_handed_on() override { qApp->removeEventFilter(this); }
  long count = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!e->spontaneous() || !o->isWindowType()) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
      case QEvent::Close: ++count; break;
      default: break;
    }
    return false;
  }
};

// Asks again and again whether the program stands idle: a look once the
// program has heard of a mark sent after the look before, and once what
// that pass posted has run (two rounds of the lowest priority: what a
// change of the focus or an input carried out posts for later goes
// first); idle when two looks in a row find it so and alike, no input
// handed on between them.
class idle_probe : public QObject {
 public:
  idle_probe(screen_reader& server, std::uint32_t anchor)
      : server_(server), anchor_(anchor), hears_(anchor, server.mark_atom()) {}
  // From now on: what was seen before counts for nothing.
  void restart() {
    last_.clear();
    idle_ = false;
    mark();
  }
  // Whether every event the server sent before the last mark has been read.
  bool heard() const { return hears_.marks != heard_; }
  // Called again and again (from any loop); true once the program stands idle.
  bool idle() {
    if (!idle_ && !posted_ && heard()) post(1);
    return idle_;
  }
  const std::string& why_not() const { return why_; }
  long handed_on() const { return handed_.count; }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != round_type()) return QObject::event(e);
    if (static_cast<round*>(e)->n == 1) {
      post(2);
      return true;
    }
    posted_ = false;
    const look l = look_now(server_);
    const std::string signature = l.signature + " handed on " + std::to_string(handed_.count);
    why_ = l.unsettled;
    if (telling_steps()) std::fprintf(stderr, "look: %s | %s\n", signature.c_str(), why_.c_str());
    if (l.unsettled.empty() && signature == last_) {
      idle_ = true;
      return true;
    }
    last_ = signature;
    mark();
    return true;
  }

 private:
  struct round : QEvent {
    explicit round(int n) : QEvent(round_type()), n(n) {}
    int n;
  };
  static QEvent::Type round_type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  void post(int n) {
    posted_ = true;
    QCoreApplication::postEvent(this, new round(n), Qt::LowEventPriority);
  }
  void mark() {
    heard_ = hears_.marks;
    server_.mark(anchor_);
  }

  screen_reader& server_;
  const std::uint32_t anchor_;
  program_hears hears_;
  input_handed_on handed_;
  int heard_ = 0;
  bool posted_ = false, idle_ = false;
  std::string last_, why_;
};

// One way of a chain on a world made for it.
class way {
 public:
  // `so`: how the chain is given at full speed; none: one input at a time.
  way(const world_maker& make, const input_chain& chain, const std::string& folder,
      const std::optional<full_speed>& so, std::vector<std::optional<QPoint>>& places)
      : chain_(chain), folder_(folder), full_speed_(so.has_value()), so_(so.value_or(full_speed{})), places_(places),
        server_(session->display()) {
    // Counting the keys read from the program's first window on.
    watch_user_input();
    // Without a window manager the keys go to the window under the pointer:
    // over the world's first window as it comes, over its corner after.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    xdotool("mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()));
    world_ = make(folder);
    probe_ = std::make_unique<idle_probe>(server_, static_cast<std::uint32_t>(world_->anchor().winId()));
    if (places_.size() < chain_.size()) places_.resize(chain_.size());
  }
  ~way() {
    if (typist_.joinable()) typist_.join();
    set_input_trace({});
    probe_.reset();
    world_.reset();
  }
  way(const way&) = delete;
  way& operator=(const way&) = delete;

  way_outcome run() {
    way_outcome out;
    // From the same place of the pointer both ways (a corner of the world's
    // window once it stands), the program idle.
    for (const bool at_rest : {false, true}) {
      if (at_rest) {
        QWidget& anchor = world_->anchor();
        rest_ = anchor.mapToGlobal(anchor.rect().bottomRight()) - QPoint(10, 10);
        xdotool("mousemove " + std::to_string(rest_.x()) + " " + std::to_string(rest_.y()));
      }
      probe_->restart();
      if (!run_events_until([&] { return probe_->idle(); }, stuck_bound_ms)) {
        out.faults.push_back("the program never stood idle before the chain: " + probe_->why_not());
        out.state = capture(*world_, folder_);
        return out;
      }
    }
    keys_base_ = keys_read();
    set_input_trace([this](const input_fate& f) {
      fates_.push_back(f);
      traced_once = true;
    });
    // The first input (or burst) goes at the first tick: the program stands idle.
    read_ = true;
    waited_.start();
    QTimer ticks;
    ticks.setInterval(2);
    QObject::connect(&ticks, &QTimer::timeout, [&] { tick(out); });
    ticks.start();
    // The chain's dialogs run their loops beneath this one; once its end is
    // taken, what it left is closed, each loop returns, and so does this.
    run_events_until([&] { return done_ && !in_front(); }, hang_bound_ms);
    ticks.stop();
    closer_.stop();
    set_input_trace({});
    out.fates = fates_;
    out.key_events_sent = key_events_sent_;
    out.key_events_read = keys_read() - keys_base_;
    // Every key read from the server comes to a fate: one the toolkit lost
    // on the way (its window gone when it came) is neither carried out nor
    // refused.
    if (fates_are_traced()) {
      const auto keys_with_a_fate =
          std::count_if(out.fates.begin(), out.fates.end(), [](const input_fate& f) { return f.input.rfind("key ", 0) == 0; });
      if (keys_with_a_fate < out.key_events_read)
        out.faults.push_back(std::to_string(out.key_events_read - keys_with_a_fate) +
                             " key events read from the server were neither carried out nor refused (lost, or waiting still)");
    }
    for (const input_fate& f : out.fates) {
      if (f.carried_out) continue;
      if (f.why.find("banner") != std::string::npos) ++out.left_for_a_banner;
      if (!allowed_to_be_left(f)) out.faults.push_back("not carried out: " + f.input + " (" + f.why + ")");
    }
    return out;
  }

 private:
  QPoint point_for(std::size_t i) const {
    const user_input& in = chain_[i];
    if (in.what == user_input::kind::key) return {};
    if (places_[i]) return *places_[i];
    return in.at.x() >= 0 ? in.at : rest_;
  }

  // Input given: the program has read it once it has heard of the mark
  // sent behind it, and every key that reached it is counted then.
  void given(way_outcome&) {
    probe_->restart();
    read_ = false;
    waited_.start();
  }

  // Each tick, from whatever loop runs: once the input given is read and
  // the program stands idle, the next input is given (one at a time) or
  // what the chain left is taken.
  void tick(way_outcome& out) {
    if (done_) return;
    if (typist_.joinable()) {
      if (!typed_) return;
      typist_.join();
      if (!typist_ok_) out.faults.push_back("xdotool failed: " + burst_);
      given(out);
      return;
    }
    if (!read_) {
      if (!probe_->heard()) return;
      read_ = true;
      // Judged once both ways are given: keys typed where no window of the
      // program stood reach none of it one at a time either.
      if (const long missing = key_events_sent_ - (keys_read() - keys_base_); missing > missing_reported_) {
        out.unread.push_back(std::to_string(missing - missing_reported_) + " key events of " + last_given());
        missing_reported_ = missing;
      }
    }
    if (!probe_->idle()) {
      if (waited_.elapsed() < stuck_bound_ms) return;
      out.faults.push_back("the program never stood idle after " + last_given() + ": " + probe_->why_not());
      take(out);
      return;
    }
    // What was given is carried out: the next input, or at full speed the
    // inputs up to the next pause, in one burst.
    while (next_ < chain_.size() && chain_[next_].what == user_input::kind::pause) ++next_;
    if (next_ == chain_.size()) {
      take(out);
      return;
    }
    std::string burst;
    given_from_ = next_;
    for (; next_ < chain_.size() && chain_[next_].what != user_input::kind::pause; ++next_) {
      const user_input& in = chain_[next_];
      if (!full_speed_ && in.what != user_input::kind::key && !in.window.empty()) {
        places_[next_] = place_now(in, server_);
        if (!places_[next_])
          out.strays.push_back("[" + in.describe() + "] (input " + std::to_string(next_ + 1) +
                               "): its control did not stand when its turn came");
        if (telling_steps() && places_[next_])
          std::fprintf(stderr, "place: %s at %d,%d\n", in.describe().c_str(), places_[next_]->x(), places_[next_]->y());
      }
      if (full_speed_ && so_.between_ms > 0 && next_ > given_from_)
        burst += "sleep " + std::to_string(so_.between_ms / 1000.0) + " ";
      burst += command_for(in, point_for(next_));
      key_events_sent_ += key_events_for_program(in);
      if (!full_speed_) {
        ++next_;
        break;
      }
    }
    if (full_speed_ && !so_.program_busy) {
      // Given by a typing tool of its own while the program reads what comes.
      burst_ = burst;
      typed_ = false;
      typist_ = std::thread([this] {
        typist_ok_ = xdotool(burst_);
        typed_ = true;
      });
      return;
    }
    if (!xdotool(burst)) out.faults.push_back("xdotool failed: " + burst);
    given(out);
  }

  std::string last_given() const {
    if (next_ == 0) return "nothing";
    if (full_speed_) return "the burst of inputs " + std::to_string(given_from_ + 1) + " to " + std::to_string(next_);
    return "[" + chain_[next_ - 1].describe() + "] (input " + std::to_string(next_) + ")";
  }

  void take(way_outcome& out) {
    out.state = capture(*world_, folder_);
    done_ = true;
    closer_.start();
  }

  const input_chain& chain_;
  const std::string folder_;
  const bool full_speed_;
  const full_speed so_;
  std::vector<std::optional<QPoint>>& places_;
  screen_reader server_;
  std::unique_ptr<oracle_world> world_;
  std::unique_ptr<idle_probe> probe_;
  QPoint rest_;
  std::vector<input_fate> fates_;
  long keys_base_ = 0, key_events_sent_ = 0, missing_reported_ = 0;
  std::size_t next_ = 0, given_from_ = 0;
  std::thread typist_;
  std::string burst_;
  std::atomic<bool> typed_{false}, typist_ok_{false};
  bool read_ = false, done_ = false;
  QElapsedTimer waited_;
  closer closer_;
};

void empty_folder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
}

// Lines of a that b lacks (in a's order), at most `bound` of them.
std::vector<std::string> only_in(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                 std::size_t bound = 40) {
  std::multiset<std::string> rest(b.begin(), b.end());
  std::vector<std::string> out;
  for (const std::string& line : a) {
    const auto i = rest.find(line);
    if (i != rest.end()) rest.erase(i);
    else if (out.size() < bound) out.push_back(line);
  }
  return out;
}

// Bytes the terminal shows: the text as it is where it reads as UTF-8
// text, else escaped; long lines cut.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() > 300) return out + "...";
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20) out += "\\x" + QString::number(c, 16).rightJustified(2, '0').toStdString();
    else out += static_cast<char>(c);
  }
  return out;
}

std::string fate_line(const input_fate& f) {
  return std::to_string(f.server_time) + " " + f.input + (f.waited ? " waited," : " at once,") +
         (f.carried_out ? " carried out in " + f.window + "/" + f.control : " not carried out: " + f.why);
}

}  // namespace

std::string user_input::describe() const {
  std::string s;
  switch (what) {
    case kind::key: return key;
    case kind::click: s = button == 1 ? "click" : "click " + std::to_string(button); break;
    case kind::move: s = "move"; break;
    case kind::pause: return "pause";
    case kind::wheel: s = button == 4 ? "wheel up" : "wheel down"; break;
  }
  if (!window.empty()) s += " on " + window + (control.empty() ? "" : "/" + control) + (item.empty() ? "" : " \"" + item + "\"");
  if (at.x() >= 0) s += " at " + std::to_string(at.x()) + "," + std::to_string(at.y());
  return s;
}

input_chain operator+(input_chain a, const input_chain& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

input_chain press(std::initializer_list<const char*> names) {
  input_chain c;
  for (const char* n : names) c.push_back({user_input::kind::key, n});
  return c;
}

input_chain press(const std::vector<std::string>& names) {
  input_chain c;
  for (const std::string& n : names) c.push_back({user_input::kind::key, n});
  return c;
}

input_chain type_text(const std::string& text) {
  input_chain c;
  for (const char32_t ch : QString::fromStdString(text).toUcs4()) c.push_back({user_input::kind::key, key_name_of(ch)});
  return c;
}

input_chain click_on_control(const std::string& window, const std::string& control, const std::string& item) {
  user_input in;
  in.what = user_input::kind::click;
  in.window = window;
  in.control = control;
  in.item = item;
  return {in};
}

input_chain click_at_point(QPoint p) {
  user_input in;
  in.what = user_input::kind::click;
  in.at = p;
  return {in};
}

input_chain move_pointer(QPoint p) {
  user_input in;
  in.what = user_input::kind::move;
  in.at = p;
  return {in};
}

input_chain turn_wheel(const std::string& window, const std::string& control, bool up) {
  user_input in;
  in.what = user_input::kind::wheel;
  in.window = window;
  in.control = control;
  in.button = up ? 4 : 5;
  return {in};
}

input_chain close_in_front() { return press({"alt+F4"}); }

input_chain until_idle() {
  user_input in;
  in.what = user_input::kind::pause;
  return {in};
}

bool fates_are_traced() { return traced_once; }

std::string oracle_verdict::report(const input_chain& chain) const {
  std::ostringstream r;
  r << "chain (" << chain.size() << " inputs):";
  for (const user_input& in : chain) r << " [" << in.describe() << "]";
  r << "\n";
  const auto part = [&r](const char* what, const std::vector<std::string>& slow, const std::vector<std::string>& fast) {
    const std::vector<std::string> a = only_in(slow, fast), b = only_in(fast, slow);
    if (a.empty() && b.empty()) return;
    r << what << " one at a time, not at full speed:\n";
    for (const std::string& l : a) r << "  " << printable(l) << "\n";
    r << what << " at full speed, not one at a time:\n";
    for (const std::string& l : b) r << "  " << printable(l) << "\n";
  };
  r << "at full speed: given " << given_so.describe() << "\n";
  part("files", one_at_a_time.state.files, at_full_speed.state.files);
  part("kind, draws, answers", one_at_a_time.state.data, at_full_speed.state.data);
  part("windows", one_at_a_time.state.windows, at_full_speed.state.windows);
  part("values", one_at_a_time.state.values, at_full_speed.state.values);
  for (const auto* w : {&one_at_a_time, &at_full_speed}) {
    r << (w == &one_at_a_time ? "one at a time" : "at full speed, given " + given_so.describe()) << ": "
      << w->key_events_read << " of "
      << w->key_events_sent << " key events read";
    if (w->left_for_a_banner > 0) r << ", " << w->left_for_a_banner << " inputs left for a banner";
    r << "\n";
    for (const std::string& f : w->faults) r << "  fault: " << f << "\n";
    for (const std::string& f : w->strays) r << "  strayed: " << f << "\n";
    for (const input_fate& f : w->fates) r << "  " << printable(fate_line(f)) << "\n";
  }
  return r.str();
}

oracle_verdict run_both_ways(const world_maker& make, const input_chain& chain, const std::string& folder,
                             const std::function<void(const std::string&)>& prepare, full_speed so) {
  oracle_verdict v;
  v.given_so = so;
  std::vector<std::optional<QPoint>> places;
  for (const bool at_full_speed : {false, true}) {
    empty_folder(folder);
    if (prepare) prepare(folder);
    way w(make, chain, folder, at_full_speed ? std::optional(so) : std::nullopt, places);
    (at_full_speed ? v.at_full_speed : v.one_at_a_time) = w.run();
  }
  // A key the server sent the program that never reached it is lost; one
  // the server sent elsewhere (no window of the program stood to take it)
  // goes elsewhere one at a time too.
  way_outcome& slow = v.one_at_a_time;
  way_outcome& fast = v.at_full_speed;
  for (const std::string& u : slow.unread) slow.strays.push_back(u + " reached no window of the program");
  if (fast.key_events_read < slow.key_events_read)
    for (const std::string& u : fast.unread) fast.faults.push_back(u + " never reached the program");
  else
    for (const std::string& u : fast.unread) fast.strays.push_back(u + " reached no window of the program");
  empty_folder(folder);
  std::filesystem::remove(folder);
  return v;
}

std::string full_speed::describe() const {
  std::string s = program_busy ? "at once while the program was busy" : "while the program ran";
  if (between_ms > 0) s += ", " + std::to_string(between_ms) + " ms apart";
  return s;
}

}  // namespace tesmira::testing
