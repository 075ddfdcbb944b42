// A page with a timer of its own; a single shot is no kept timer.
QTimer::singleShot(0, grid, [] {});
auto* t = new QTimer(this);
