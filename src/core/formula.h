#pragma once
// STUB: replaced by the formula evaluator tgs.
namespace tesmira {
struct app_context;
class tgs {
 public:
  explicit tgs(app_context& ctx) : ctx_(ctx) {}
 private:
  app_context& ctx_;
};
}  // namespace tesmira
