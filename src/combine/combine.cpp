// The combination engine library; its parts live in the files beside this one.
namespace tesmira {}
