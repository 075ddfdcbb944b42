#pragma once
// STUB: replaced by tseqlist, tsortseqlist, thash.
namespace tesmira {
class tseqlist {};
}  // namespace tesmira
