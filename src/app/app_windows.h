#pragma once
// Every window of the program, created once at start in a fixed order: the
// main window first (its creation step sets up the shared state every later
// window's creation relies on), then the pages and dialogs.

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/form.h"

namespace tesmira {

struct app_context;
class settings_store;
class Tf_main;
class Tf_set;
class Tf_showpic;
class Tf_informdownload;
class Tf_zh;

class app_windows {
 public:
  app_windows(app_context& ctx, dialogs& d, settings_store& settings, const std::string& app_dir);
  ~app_windows();
  app_windows(const app_windows&) = delete;
  app_windows& operator=(const app_windows&) = delete;

  Tf_main* f_main = nullptr;
  Tf_set* f_set = nullptr;
  Tf_showpic* f_showpic = nullptr;
  Tf_informdownload* f_informdownload = nullptr;
  Tf_zh* f_zh = nullptr;

  // By instance name ("f_tjq"); nullptr when there is none.
  form* find(const std::string& instance_name) const;
  // Instance names in the order the windows were created.
  std::vector<std::string> creation_order() const;

 private:
  std::vector<std::unique_ptr<form>> windows_;
};

}  // namespace tesmira
