/*
 * Builds the shared program state and answers whether a path lies in a folder already reported at
 * start.
 */
#include "core/app_context.h"

#include "core/catalogue.h"
#include "core/formula.h"

namespace tesmira {

app_context::app_context()
    : messages(&default_message_sink()),
      formula_evaluator(std::make_unique<tgs>(*this)),
      indicator_info(std::make_unique<tsetaccostr>()) {
  for (std::size_t i = 0; i < layout_order.size(); ++i) layout_order[i] = static_cast<std::uint8_t>(i + 1);
  // The stores get the address of the messages member, not the sink it holds now, so a sink
  // assigned to it later can reach them too.
  draw_store.set_messages(&messages);
  held_draw_store.set_messages(&messages);
  transform_map_store.set_messages(&messages);
  transform_work_store.set_messages(&messages);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
app_context::~app_context() = default;

bool app_context::told_at_start(const std::string& path) const {
  for (const std::string& folder : unenterable_folders)
    if (path.starts_with(folder)) return true;
  return false;
}

}  // namespace tesmira
