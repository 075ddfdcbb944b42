#include "charts/qt/chart_view.h"

#include <algorithm>

#include <QEvent>
#include <QVBoxLayout>

#include "charts/chart_render.h"
#include "core/draw_store.h"
#include "core/test_stats.h"
#include "platform/qt/guarded.h"

namespace tesmira {

chart_view::chart_view(t_s_dm& store, QWidget* parent, const QString& image_name, const QString& scroll_name,
                       window over)
    : QWidget(parent), store_(store), over_(over) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  image_ = new image_control(this);
  image_->setObjectName(image_name);
  // Each image keeps its own crosshair, so moving from one chart to another
  // leaves no line behind.
  image_->on_mouse_move = [this](int x, int y) {
    if (crosshair_) image_->set_crosshair(x, y);
  };
  layout->addWidget(image_, 1);
  image_->installEventFilter(this);
  if (!scroll_name.isEmpty()) {
    scroll_ = new scroll_bar(Qt::Horizontal, this);
    scroll_->setObjectName(scroll_name);
    scroll_->setPageStep(10);
    if (over_ == window::entries) scroll_->set_range(1, 1);
    scroll_->on_change = [this] { scrolled(); };
    layout->addWidget(scroll_);
  }
}

void chart_view::track_crosshair(bool on) {
  crosshair_ = on;
  if (!on) image_->clear_crosshair();
}

combo_box* chart_view::add_shown_choice(const QString& object_name, QWidget* parent) {
  shown_ = new combo_box(parent, false);
  shown_->setObjectName(object_name);
  for (const char* t : {"显示36期", "显示45期", "显示54期", "显示60期", "显示66期"}) shown_->add_item_u8(t);
  shown_->set_item_index(0);
  shown_->on_change = [this] { redraw(); };
  return shown_;
}

std::int32_t chart_view::shown() const {
  if (!shown_) return 36;
  const std::int32_t n = shown_issue_count(shown_->text_u8());
  return n > 0 ? n : 36;
}

void chart_view::redraw() {
  if (!scene_for) return;
  // The bitmap follows the control; before the first layout it has none yet.
  if (image_->bitmap_width() < image_->width() || image_->bitmap_height() < image_->height())
    image_->set_bitmap_size(std::max(image_->bitmap_width(), image_->width()),
                            std::max(image_->bitmap_height(), image_->height()));
  // The chart fills the control; the bitmap may be larger from a bigger
  // window before, and never shrinks.
  const size s{image_->width() > 0 ? image_->width() : image_->bitmap_width(),
               image_->height() > 0 ? image_->height() : image_->bitmap_height()};
  drawn_from_ = store_.recno();
  tesmira::render(image_->get_canvas(), scene_for(s, shown()));
  drawn_ = true;
  size_changed_ = false;
  image_->update();
  image_->clear_crosshair();
  if (on_redrawn) on_redrawn();
}

bool chart_view::eventFilter(QObject* watched, QEvent* e) {
  if (watched == image_ && follow_size_ && drawn_) {
    if (e->type() == QEvent::Resize) {
      // A picture drawn for the larger image would be cut at the smaller
      // one's edges, one drawn for the smaller would leave white.
      if (image_->isVisible())
        redraw_at_new_size();
      else
        size_changed_ = true;
    } else if (e->type() == QEvent::Show && size_changed_) {
      redraw_at_new_size();
    }
  }
  return QWidget::eventFilter(watched, e);
}

void chart_view::redraw_at_new_size() {
  size_changed_ = false;
  if (over_ == window::entries) {
    run_guarded(image_, [this] { redraw(); });
    return;
  }
  // The same picture: from the record it was drawn from, whichever record
  // another chart has moved the shared cursor to since. A record the history
  // no longer has waits for the page's own drawing; an empty history has
  // none to go to.
  if (drawn_from_ >= 1 && drawn_from_ <= store_.count()) {
    cursor_guard keep(store_);
    store_.go_to(drawn_from_);
    run_guarded(image_, [this] { redraw(); });
  } else if (drawn_from_ == store_.recno()) {
    run_guarded(image_, [this] { redraw(); });
  }
}

void chart_view::set_entries(std::int32_t count, std::int32_t position) {
  if (!scroll_) return;
  syncing_ = true;
  scroll_->setPageStep(10);
  scroll_->set_range(1, std::max(count, 1));
  scroll_->set_position(position);
  syncing_ = false;
}

void chart_view::move_entries_to(std::int32_t position) {
  if (scroll_) set_entries(scroll_->maximum(), position);
}

void chart_view::focus_window() {
  if (scroll_) scroll_->setFocus();
}

void chart_view::show_chart() {
  redraw();
  if (!scroll_ || over_ == window::entries) return;
  scroll_->setPageStep(10);
  // The bar takes the cursor's place; a range that moves it on the way must
  // not move the cursor.
  syncing_ = true;
  scroll_->set_range(1, std::max(store_.count(), 1));
  scroll_->set_position(std::clamp(store_.recno(), 1, std::max(store_.count(), 1)));
  syncing_ = false;
}

bool chart_view::step(int direction) {
  if (!scroll_) return false;
  const int to = std::clamp(scroll_->position() + (direction >= 0 ? 1 : -1), scroll_->minimum(), scroll_->maximum());
  if (to == scroll_->position()) return false;
  scroll_->set_position(to);
  return true;
}

void chart_view::scrolled() {
  if (syncing_) return;
  const int p = scroll_->position();
  if (over_ == window::entries) {
    if (on_entry) on_entry(p);
    redraw();
    return;
  }
  if (p < 1 || p > store_.count()) return;
  // Another chart may have moved the shared cursor since this one was drawn.
  if (p == store_.recno() && p == drawn_from_) return;
  store_.go_to(p);
  redraw();
}

}  // namespace tesmira
