#pragma once
// Controls added to a widget that is already on screen show one by one, at
// the next turn of the event loop, and each one shown lays the widget out
// again: a step that draws into them at once would meet them unplaced, and
// whatever draws on a resize would draw at every size in between. Adds
// them with the widget out of sight and shows it once, all its controls
// placed, as if they had been there all along.

#include <functional>

class QWidget;

namespace tesmira {

void add_controls_out_of_sight(QWidget& parent, const std::function<void()>& add);

}  // namespace tesmira
