#pragma once
// STUB: replaced by the zone tables and the cold/warm/hot classes.
namespace tesmira {
struct zone_tables {};
struct coldhot_state {};
}  // namespace tesmira
