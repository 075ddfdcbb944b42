/*
 * Runs a callback with its parent widget hidden.
 */
#include "platform/qt/late_controls.h"

#include <QWidget>

namespace tesmira {

void add_controls_out_of_sight(QWidget& parent, const std::function<void()>& add) {
  // False under a hidden ancestor too, skipping both steps.
  const bool on_screen = parent.isVisible();
  if (on_screen) parent.hide();
  add();
  if (on_screen) parent.show();
}

}  // namespace tesmira
