/*
 * Binds a page's display-mode menu, scrolling menus and timers to one scroller. Menu choices and
 * timer ticks change the scroller or the mode byte first, and sync then copies the resulting state
 * onto check marks and timers, so no handler sets a mark itself. The menus and timers can be added
 * in any order, because sync skips whatever has not been built.
 */
#include "charts/qt/page_host.h"

#include "platform/qt/desktop.h"
#include "platform/qt/dialogs.h"

namespace tesmira {

page_scroll_host::page_scroll_host(QObject* owner, dialogs& d, auto_scroller scroller, std::function<int()> active_tab,
                                   std::function<void(int tab, int step)> scroll)
    : owner_(owner),
      dialogs_(d),
      scroller_(std::move(scroller)),
      active_tab_(std::move(active_tab)),
      scroll_(std::move(scroll)) {}

std::array<QAction*, 4> page_scroll_host::add_display_modes(QMenu* menu, std::uint8_t& mode,
                                                            std::function<void()> changed) {
  // The host keeps the address of the page's mode byte, not a copy, so that byte must stay alive
  // as long as choices can arrive.
  mode_ = &mode;
  mode_changed_ = std::move(changed);
  std::array<std::function<void()>, 4> choose;
  // Capturing m by value gives each choice its own mode, 0 to 3.
  for (std::uint8_t m = 0; m < 4; ++m) choose[m] = [this, m] { set_display_mode(m); };
  modes_ = add_display_mode_menu(menu, dialogs_, choose);
  sync();
  return modes_;
}

scroll_menu_actions page_scroll_host::add_scroll_menu(QMenu* menu, int m, const scroll_menu_names& n) {
  auto speed = [this, m](int s) { return [this, m, s] { set_speed(m, s); }; };
  const scroll_menu_actions a = tesmira::add_scroll_menu(
      menu, dialogs_,
      {{n.start, "开始滚动", [this, m] { start(m); }},
       {n.stop, "停止滚动", [this, m] { stop(m); }},
       n.direction_menu,
       {n.forward, n.forward_caption, [this, m] { set_direction(m, true); }},
       {n.back, n.back_caption, [this, m] { set_direction(m, false); }},
       n.speed_menu,
       {{{n.speeds[0], "慢速", speed(speed_slow)},
         {n.speeds[1], "中速", speed(speed_mid)},
         {n.speeds[2], "快速", speed(speed_quick)},
         {n.speeds[3], "特快", speed(speed_very_quick)}}},
       n.run_exclusive});
  menus_.emplace_back(m, a);
  sync();
  return a;
}

void page_scroll_host::add_timers(std::span<const char* const> names) {
  for (int t = 0; t < scroller_.timer_count(); ++t) {
    auto* tm = new timer(owner_, 1000);
    if (static_cast<std::size_t>(t) < names.size()) tm->setObjectName(names[static_cast<std::size_t>(t)]);
    // A failed step ends the scrolling (its menu says so again); the timer's
    // own boundary shows the one box.
    tm->on_timer = [this, t] {
      try {
        tick(t);
      } catch (...) {
        stop_all();
        throw;
      }
    };
    timers_.push_back(tm);
  }
  // The timers take the scroller's state only here, once the list has its full length.
  sync();
}

void page_scroll_host::set_display_mode(std::uint8_t m) {
  if (mode_) *mode_ = m;
  sync();
  if (mode_changed_) mode_changed_();
}

void page_scroll_host::start(int m) {
  scroller_.start(m, active_tab_());
  sync();
}

void page_scroll_host::stop(int m) {
  scroller_.stop(m, active_tab_());
  sync();
}

void page_scroll_host::set_direction(int m, bool forward) {
  scroller_.set_direction(m, forward);
  sync();
}

void page_scroll_host::set_speed(int m, int speed) {
  scroller_.set_speed(m, speed, active_tab_());
  sync();
}

void page_scroll_host::tick(int t) {
  const int step = scroller_.tick(t, active_tab_());
  sync();
  // The new state is already shown when the page scrolls. The tab comes from the timer, not from
  // the tab in front, and step 0 scrolls nothing.
  if (step != 0 && scroll_) scroll_(scroller_.tab_of(t), step);
}

void page_scroll_host::stop_all() {
  scroller_.stop_all();
  sync();
}

void page_scroll_host::sync() {
  if (mode_ && modes_[0]) show_display_mode(modes_, *mode_);
  for (const auto& [m, a] : menus_) show_scroll_menu(a, scroller_.menu(m));
  // The timers are matched by index, so a partly filled list is left alone.
  if (static_cast<int>(timers_.size()) == scroller_.timer_count()) apply_scroll_timers(scroller_, timers_);
}

}  // namespace tesmira
