#include "charts/qt/scroll_controls.h"

namespace tesmira {

void show_display_mode(const std::array<QAction*, 4>& modes, std::uint8_t mode) {
  modes[mode < 4 ? mode : 0]->setChecked(true);
}

void show_scroll_menu(const scroll_menu_actions& a, const scroll_menu_state& s) {
  (s.started ? a.start : a.stop)->setChecked(true);
  (s.forward ? a.forward : a.back)->setChecked(true);
  a.speeds[static_cast<std::size_t>(s.speed)]->setChecked(true);
}

void apply_scroll_timers(const auto_scroller& scroller, std::span<timer* const> timers) {
  for (std::size_t t = 0; t < timers.size(); ++t) {
    const scroll_timer_state& s = scroller.timer(static_cast<int>(t));
    timer* tm = timers[t];
    if (tm->interval() != s.interval_ms) tm->set_interval(s.interval_ms);
    if (tm->enabled() != s.enabled) tm->set_enabled(s.enabled);
  }
}

}  // namespace tesmira
