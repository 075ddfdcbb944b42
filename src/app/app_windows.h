#pragma once
// Every window of the program, created once from one table (object name,
// caption, factory) in a fixed order: the main window first, because its
// creation step sets up the shared state every later window's creation
// relies on, then the pages and dialogs. The pages the first page does not
// need are made at their first use instead (opened from the menu, reached
// through the lookup), so the start pays only for what it shows. Windows
// find each other through the typed lookup window<T>(name), which fails
// loudly on a missing window or a window of another class, so a wrong
// wiring shows at the first start rather than as a stray cast.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/qt/form.h"

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;
class Tf_main;
class Tf_set;
class Tf_showpic;
class Tf_informdownload;
class Tf_zh;

// What a window's factory may use: the shared state and the windows created
// before it.
class app_windows;
struct window_sources {
  app_context& ctx;
  shell_state& shell;
  dialogs& boxes;
  settings_store& settings;
  const std::string& app_dir;
  app_windows& windows;
};

// One row of the window table.
struct window_design {
  const char* name;     // object and instance name, "f_zh"
  const char* caption;  // of the placeholder of a window not built yet
  bool page;            // a borderless page of a tab sheet, else a dialog
  // Builds the window; nullptr builds the placeholder.
  std::unique_ptr<form> (*make)(window_sources&);
  // Made when first reached rather than at start.
  bool at_first_use = false;
};

// The table in creation order.
const std::vector<window_design>& window_table();

class app_windows {
 public:
  app_windows(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings,
              const std::string& app_dir);
  ~app_windows();
  app_windows(const app_windows&) = delete;
  app_windows& operator=(const app_windows&) = delete;

  // The windows every start and most tests reach for.
  Tf_main* f_main = nullptr;
  Tf_set* f_set = nullptr;
  Tf_showpic* f_showpic = nullptr;
  Tf_informdownload* f_informdownload = nullptr;
  Tf_zh* f_zh = nullptr;

  // By instance name ("f_tjq"), a window made at its first use made now;
  // nullptr when there is none.
  form* find(const std::string& instance_name) const;
  // The window if it is made, else nullptr (nothing is made).
  form* made(const std::string& instance_name) const;

  // The window of that name as a T. Throws std::logic_error naming the window
  // when there is none or when it is of another class.
  template <class T>
  T& window(const std::string& instance_name) const {
    form* f = find(instance_name);
    if (!f) throw std::logic_error("no window named " + instance_name);
    T* t = dynamic_cast<T*>(f);
    if (!t)
      throw std::logic_error("window " + instance_name + " is a " + class_name_of(*f) + ", not a " +
                             typeid(T).name());
    return *t;
  }

  // Instance names in the order the windows were created.
  std::vector<std::string> creation_order() const;

  // Every made window's history_changed, in creation order (one made later
  // reads the history as it then stands).
  void history_changed();

 private:
  static std::string class_name_of(const form& f);
  void wire(app_context& ctx);
  // What the wiring does to a window made at its first use, run once it is.
  void when_made(const std::string& instance_name, std::function<void(form&)> step);
  form* make(std::size_t index) const;

  std::string app_dir_;
  window_sources sources_;
  // By the table's index; null until made. Made on a lookup, so mutable.
  mutable std::vector<std::unique_ptr<form>> windows_;
  mutable std::vector<form*> order_;
  bool tearing_down_ = false;
  std::vector<std::function<void(form&)>> on_made_;
};

}  // namespace tesmira
