/*
 * Builds the display-mode and scrolling popup menus, and puts state onto their marks and onto
 * timers. The builders return the actions, which the caller keeps and hands back to the show
 * functions after a state change. Setting a mark from code does not emit triggered, so showing a
 * state never runs the choice behind it.
 */
#include "charts/qt/scroll_controls.h"

#include <QActionGroup>

#include "platform/qt/guarded.h"

namespace tesmira {

QAction* add_menu_item(QMenu* menu, dialogs& d, const menu_item& item, QActionGroup* group) {
  QAction* a = menu->addAction(QString::fromUtf8(item.caption));
  a->setObjectName(item.name);
  a->setCheckable(group != nullptr);
  if (group) group->addAction(a);
  // The callback is copied out of the item, which may be a temporary that is gone when the user
  // clicks. With the action as context object, the connection ends when the action is destroyed.
  QObject::connect(a, &QAction::triggered, a, guarded(d, [choose = item.choose](auto&&...) {
                     if (choose) choose();
                   }));
  return a;
}

std::array<QAction*, 4> add_display_mode_menu(QMenu* menu, dialogs& d, const std::array<std::function<void()>, 4>& choose) {
  QMenu* modes = menu->addMenu(QString::fromUtf8("显示模式"));
  modes->setObjectName("N1");
  auto* group = new QActionGroup(modes);
  // Braced initialisers run left to right, so the items enter the menu in mode order, 0 to 3.
  return {add_menu_item(modes, d, {"pm_item_ballnum", "球+数字", choose[0]}, group),
          add_menu_item(modes, d, {"pm_item_ball", "球", choose[1]}, group),
          add_menu_item(modes, d, {"pm_item_squarenum", "方块+数字", choose[2]}, group),
          add_menu_item(modes, d, {"pm_item_square", "方块", choose[3]}, group)};
}

scroll_menu_actions add_scroll_menu(QMenu* menu, dialogs& d, const scroll_menu_items& items) {
  scroll_menu_actions a{};
  auto* run = items.run_exclusive ? new QActionGroup(menu) : nullptr;
  a.start = add_menu_item(menu, d, items.start, run);
  a.stop = add_menu_item(menu, d, items.stop, run);
  // Without a run group add_menu_item leaves both items uncheckable, and setChecked would then
  // show no mark.
  a.start->setCheckable(true);
  a.stop->setCheckable(true);
  QMenu* direction = menu->addMenu(QString::fromUtf8("滚动方向"));
  direction->setObjectName(items.direction_menu);
  auto* directions = new QActionGroup(direction);
  a.forward = add_menu_item(direction, d, items.forward, directions);
  a.back = add_menu_item(direction, d, items.back, directions);
  QMenu* speed = menu->addMenu(QString::fromUtf8("滚动速度"));
  speed->setObjectName(items.speed_menu);
  auto* speeds = new QActionGroup(speed);
  for (std::size_t i = 0; i < a.speeds.size(); ++i) a.speeds[i] = add_menu_item(speed, d, items.speeds[i], speeds);
  return a;
}

void show_display_mode(const std::array<QAction*, 4>& modes, std::uint8_t mode) {
  modes[mode < 4 ? mode : 0]->setChecked(true);
}

void show_scroll_menu(const scroll_menu_actions& a, const scroll_menu_state& s) {
  (s.started ? a.start : a.stop)->setChecked(true);
  // Marks outside a group do not clear each other.
  (s.started ? a.stop : a.start)->setChecked(false);
  (s.forward ? a.forward : a.back)->setChecked(true);
  // The speed is used directly as an index, so it must be 0 to 3.
  a.speeds[static_cast<std::size_t>(s.speed)]->setChecked(true);
}

void apply_scroll_timers(const auto_scroller& scroller, std::span<timer* const> timers) {
  for (std::size_t t = 0; t < timers.size(); ++t) {
    // The span's length drives the loop, so it must not hold more timers than the scroller has.
    const scroll_timer_state& s = scroller.timer(static_cast<int>(t));
    timer* tm = timers[t];
    if (tm->interval() != s.interval_ms) tm->set_interval(s.interval_ms);
    if (tm->enabled() != s.enabled) tm->set_enabled(s.enabled);
  }
}

}  // namespace tesmira
