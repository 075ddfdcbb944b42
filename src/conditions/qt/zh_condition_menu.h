#pragma once
// The condition menu of the combination page: the button b_gl "过滤操作"
// and its popup pm_gl (重置, 保存条件, 载入条件, 显示条件, the 恢复操作
// submenu, 条件对错, 批量过滤).
// Files are written from the page's condition model and read into it through
// the condition-file codec; a loaded model is then shown on the panel.

#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/controls.h"

class QAction;

namespace tesmira {

struct app_context;
class dialogs;
class Tf_zh;
class Tf_condchoice;
class Tf_groupfilter;
class text_viewer;

inline constexpr std::string_view regular_set_missing_message =
    "常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件";
inline constexpr std::string_view exit_set_missing_message = "你是第一次使用，上次退出前的过滤条件的文件并不存在";

class zh_condition_menu : public QObject {
  Q_OBJECT
 public:
  zh_condition_menu(Tf_zh& page, app_context& ctx, dialogs& d);
  ~zh_condition_menu() override;

  button* b_gl = nullptr;
  QMenu* pm_gl = nullptr;
  QAction *N4 = nullptr, *N8 = nullptr, *N10 = nullptr, *N11 = nullptr, *N12 = nullptr, *N13 = nullptr, *N3 = nullptr;
  QMenu* n_restore = nullptr;  // the 恢复操作 submenu
  QAction *N14 = nullptr, *N15 = nullptr, *N16 = nullptr, *N17 = nullptr, *N18 = nullptr;

  // --- what the program plugs in
  // ------------------------------------------------- The issue picker f_qh:
  // the issue text chosen, or nothing when cancelled.
  std::function<std::optional<std::string>()> pick_issue;
  Tf_condchoice* f_condchoice = nullptr;
  Tf_groupfilter* f_groupfilter = nullptr;
  // Opens a text file in the desktop's text editor (the default program of
  // the desktop when none is set); false when none opened it, and the
  // listing is then shown in our own window.
  std::function<bool(const std::string& path)> open_text_file;
  // That window, once a listing needed it.
  text_viewer* listing_viewer() const { return viewer_.get(); }

  void b_glMouseDown();
  void N4Click();
  void N8Click();
  void N10Click();
  void N11Click();
  void N13Click();
  void N14Click();
  void N15Click();
  void N17Click();
  void N18Click();
  void N3Click();

  // Loads a *.zh file into the model and shows it; false (with the error
  // box) when it cannot be read, the conditions then as they were.
  bool load_main(const std::string& path);
  bool save_main(const std::string& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string save_folder() const;
  void open_listing(const std::string& path, const std::string& caption);

  Tf_zh& page_;
  app_context& ctx_;
  dialogs& dialogs_;
  std::unique_ptr<text_viewer> viewer_;
};

}  // namespace tesmira
