#pragma once
// The one complete trend chart of the chart column, as the shared services
// offer it to every page: a scene made from the store at the cursor, drawn by
// the renderer.

#include <cstdint>
#include <string>

#include "charts/chart_scene.h"
#include "core/draw_store.h"
#include "platform/canvas.h"

namespace tesmira {

// The scene of the trend of the chart column from the cursor over `points`
// draws, in one region of a W x H canvas (0 whole, 1/2 top/bottom half,
// 3/4/5 top/middle/bottom third); only regions 0, 1 and 3 clear the image.
// Values are plotted ten times enlarged. The cursor is where it was.
chart_scene trend_chart_scene(const t_s_dm& store, std::int32_t points, std::uint8_t region,
                            const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                            std::int32_t height, std::int32_t radius);

// Draws it; leaves the store on the draw it started on, in the key state.
void coord_trend_chart(t_s_dm& store, canvas& cv, std::int32_t points, std::uint8_t region,
                       const std::string& title, std::int32_t ymin, std::int32_t ymax, std::int32_t width,
                       std::int32_t height, std::int32_t radius);

}  // namespace tesmira
