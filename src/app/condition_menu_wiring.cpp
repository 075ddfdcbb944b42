/*
 * Looks up the combination page's condition menu by object name and stores in it links to windows
 * that must outlive their use there; a page without that menu is left as it is.
 */
#include "app/condition_menu_wiring.h"

#include <QByteArray>

#include "conditions/qt/tf_condchoice.h"
#include "conditions/qt/tf_groupfilter.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zh_condition_menu.h"
#include "shell/qt/desktop_tools.h"
#include "shell/qt/tf_qh.h"
#include "app/window_links.h"

namespace tesmira {

void wire_condition_menu(Tf_zh& page, Tf_qh& qh, Tf_condchoice& choice, Tf_groupfilter& group) {
  auto* menu = page.findChild<zh_condition_menu*>("zh_condition_menu");
  if (!menu) return;
  menu->pick_issue = issue_pick_of(qh);
  menu->f_condchoice = &choice;
  menu->f_groupfilter = &group;
  menu->open_text_file = [](const std::string& path) {
    // PATH is read at each call, not once at the wiring.
    return open_in_text_editor(path, qgetenv("PATH").toStdString());
  };
}

}  // namespace tesmira
