/*
 * Gives the page a callback that packs a column of values and its caption into a request for the
 * analysis window's port.
 */
#include "app/fxd_conversion_wiring.h"

#include "analysis/qt/tf_fxd.h"
#include "core/hand_over.h"
#include "indicators/qt/tf_zbpxz.h"

namespace tesmira {

void wire_fxd_conversion_tab(app_context& ctx, Tf_fxd& page, Tf_zbpxz& analysis) {
  // Holds the addresses of ctx and the window, so both must outlive its last call.
  page.analyse_values = [&ctx, a = &analysis](const std::vector<std::int32_t>& values, const std::string& caption) {
    handover_request request;
    request.caption = caption;
    request.show = analysis_show::embedded;
    request.series = values;
    hand_over(ctx, request, a->port());
  };
}

}  // namespace tesmira
