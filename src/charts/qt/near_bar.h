#pragma once
// The bar of a 近 N 期统计 choice: N runs from 1 to the number of draws (a
// draw a step, large step 10). The page says how many draws there are and
// which N it wants, and hears of every N the bar moves to; the bar itself,
// its range and its clamping are this view's.

#include <cstdint>
#include <functional>

#include <QObject>
#include <QString>
#include <QWidget>

namespace tesmira {

class scroll_bar;

class near_bar : public QObject {
 public:
  // A horizontal bar named `object_name`, its range left as a new bar has
  // it until set_draws. Owned by the bar it makes.
  static near_bar* make(QWidget* parent, const QString& object_name);

  // For the page to place.
  QWidget* widget() const;
  void set_enabled(bool on) const;
  std::int32_t position() const;
  // The end of the range: the number of draws (1 with none).
  std::int32_t most() const;

  // The range 1 .. max(draws, 1); a position the new range moves runs
  // on_move unless `quiet`.
  void set_draws(std::int32_t draws, bool quiet = false);
  // Moves to n, kept within the range; on_move runs when the position moved
  // unless `quiet`. True when it moved.
  bool move_to(std::int32_t n, bool quiet = false);

  // Every move, by the user or by code; a move the user makes has its
  // errors shown in the error box.
  std::function<void(std::int32_t n)> on_move;

 private:
  explicit near_bar(scroll_bar* bar);
  scroll_bar* bar_;
  bool quiet_ = false;
};

}  // namespace tesmira
