/*
 * Wraps a scroll bar and passes its changes on to on_move. set_draws and move_to hold quiet_ at
 * the caller's choice while they touch the bar, then clear it, so later moves are heard again.
 */
#include "charts/qt/near_bar.h"

#include <algorithm>

#include "platform/qt/controls.h"

namespace tesmira {

// The bar is the Qt parent, so deleting it frees this object too.
near_bar::near_bar(scroll_bar* bar) : QObject(bar), bar_(bar) {
  bar_->on_change = [this] {
    if (!quiet_ && on_move) on_move(bar_->position());
  };
}

near_bar* near_bar::make(QWidget* parent, const QString& object_name) {
  auto* bar = new scroll_bar(Qt::Horizontal, parent);
  bar->setObjectName(object_name);
  bar->setPageStep(10);
  return new near_bar(bar);
}

QWidget* near_bar::widget() const { return bar_; }

void near_bar::set_enabled(bool on) const { bar_->setEnabled(on); }

std::int32_t near_bar::position() const { return bar_->position(); }

std::int32_t near_bar::most() const { return bar_->maximum(); }

void near_bar::set_draws(std::int32_t draws, bool quiet) {
  quiet_ = quiet;
  bar_->set_range(1, std::max(draws, 1));
  quiet_ = false;
}

bool near_bar::move_to(std::int32_t n, bool quiet) {
  const int before = bar_->position();
  quiet_ = quiet;
  bar_->set_position(n);
  quiet_ = false;
  return bar_->position() != before;
}

}  // namespace tesmira
