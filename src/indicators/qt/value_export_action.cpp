// 导出指标值 of the tab 均值走势图: the series to a file the user names.

#include "core/app_context.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/value_export.h"
#include "platform/record_file.h"

namespace tesmira {

void b_dczbzClick(Tf_zbpxz& w) {
  app_context& ctx = w.context();
  dialogs& boxes = w.get_dialogs();
  file_dialog_options o;
  o.filter = "指标值(*.txt)|*.txt";
  o.title = "导出指标值";
  o.initial_dir = ctx.app_dir;
  o.extension = ".txt";
  const std::optional<std::string> chosen = boxes.save_file(o);
  if (!chosen) return;
  try {
    // Written whole beside the old file first: a failed export leaves that one as it was.
    save_indicator_values(ctx.draw_store, *chosen);
  } catch (const io_error& e) {
    boxes.error(e.what());
  }
}

}  // namespace tesmira
