#include "app/window_links.h"

#include <QPoint>
#include <QTabWidget>

#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "shell/qt/tf_fzsr.h"
#include "shell/qt/tf_qh.h"

namespace tesmira {

formula_input_fn formula_input_of(Tf_fzsr* dialog) {
  return [dialog]() -> std::optional<std::string> {
    if (!dialog) return std::nullopt;
    return dialog->input_formula();
  };
}

std::function<void(const std::string&)> banner_show_of(Tf_showpic* banner) {
  return [banner](const std::string& text) {
    if (banner) banner->show_text(text);
  };
}

std::function<void()> banner_hide_of(Tf_showpic* banner) {
  return [banner] {
    if (banner) banner->hide_window();
  };
}

std::function<QRect()> modal_area_of(Tf_main& main) {
  return [m = &main] {
    // Where the comprehensive page's sheet stands: every sheet of the page
    // control takes that place, so the sheet in front gives it while the
    // comprehensive one is behind another page (超强组号's value dialogs).
    QWidget* s = m->ts_fxd;
    QWidget* front = m->pagecontrol1->currentWidget();
    QWidget* place = s->isVisible() ? s : front && front->isVisible() ? front : m->pagecontrol1;
    return QRect(place->mapToGlobal(QPoint(0, 0)), place->size());
  };
}

std::function<std::optional<std::string>()> issue_pick_of(Tf_qh& picker) {
  return [q = &picker] { return q->ask_issue(); };
}

}  // namespace tesmira
