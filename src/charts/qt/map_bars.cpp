/*
 * Carries moves of the two scroll bars to the controller and then runs the redraw callback, while
 * sync carries the controller's state back to the bars. syncing_ separates the two directions:
 * while it is set, a value change is taken as made by code and goes no further.
 */
#include "charts/qt/map_bars.h"

#include <QScrollBar>

#include "platform/qt/guarded.h"
#include "platform/qt/image_control.h"

namespace tesmira {

map_controller::button map_button_of(mouse_button b) {
  switch (b) {
    case mouse_button::right: return map_controller::button::right;
    case mouse_button::middle: return map_controller::button::middle;
    default: return map_controller::button::left;
  }
}

namespace {

void apply(QScrollBar& bar, const map_bar& b) {
  // The range goes first because the bar clamps its value to the range it has: growing from 1..10
  // to 1..50, a value of 50 set first would stop at 10.
  bar.setRange(b.min, b.max);
  bar.setSingleStep(b.small_step);
  bar.setPageStep(b.large_step);
  bar.setValue(b.position);
}

}  // namespace

map_bars::map_bars(map_controller& map, QScrollBar& vertical, QScrollBar& horizontal, std::function<void()> redraw)
    : map_(map), vertical_(vertical), horizontal_(horizontal), redraw_(std::move(redraw)) {
  QObject::connect(&vertical_, &QScrollBar::valueChanged, &vertical_, [this](int p) { vertical_changed(p); });
  QObject::connect(&horizontal_, &QScrollBar::valueChanged, &horizontal_, [this](int p) { horizontal_changed(p); });
}

void map_bars::sync() {
  syncing_ = true;
  apply(vertical_, map_.vertical_bar());
  apply(horizontal_, map_.horizontal_bar());
  syncing_ = false;
}

void map_bars::vertical_changed(int position) {
  if (syncing_) return;
  run_guarded(&vertical_, [&] { move_vertical(position); });
}

void map_bars::move_vertical(int position) {
  map_.vertical_moved(position);
  if (redraw_) redraw_();
}

void map_bars::horizontal_changed(int position) {
  if (syncing_) return;
  map_.horizontal_moved(position);
  if (redraw_) run_guarded(&horizontal_, redraw_);
}

bool map_bars::step(int direction) {
  if (direction == 0) return false;
  const int before = vertical_.value();
  // The bar moves quietly and the move is run here, outside the bar's own
  // guard: a failed redraw reaches the handler that stepped (a timer's tick
  // stops its timer), and the user sees its one box.
  syncing_ = true;
  vertical_.setValue(before + (direction > 0 ? 1 : -1));
  syncing_ = false;
  // The bar clamps the value, so an unchanged one means the end was reached: at 7 in 1..7 a step
  // of +1 stays at 7 and nothing is redrawn.
  if (vertical_.value() == before) return false;
  move_vertical(vertical_.value());
  return true;
}

// The size of the turn does not count: a delta of -240 moves one draw, just as -120 does.
bool map_bars::wheel(int delta) { return delta == 0 ? false : step(delta < 0 ? 1 : -1); }

}  // namespace tesmira
