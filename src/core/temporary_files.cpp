#include "core/temporary_files.h"

#include <filesystem>
#include <system_error>

namespace tesmira {

temporary_files::~temporary_files() { remove_all(); }

void temporary_files::add(std::string path) { paths_.push_back(std::move(path)); }

void temporary_files::remove_all() {
  for (const std::string& path : paths_) {
    // A viewer that still has the file open keeps reading what it holds.
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  paths_.clear();
}

}  // namespace tesmira
