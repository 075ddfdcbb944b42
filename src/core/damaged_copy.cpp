#include "core/damaged_copy.h"

#include "platform/record_file.h"

namespace tesmira {

std::string damaged_copy_name(const std::string& path) {
  // Each kept copy may hold what no other has: a later damage is kept
  // beside the earlier copies, never over one of them.
  std::string name = path + ".damaged";
  for (int n = 1; path_exists(name); ++n) name = path + ".damaged." + std::to_string(n);
  return name;
}

void keep_damaged_copy(const std::string& path, const std::string& what) {
  if (!file_exists(path)) return;
  const std::string kept = damaged_copy_name(path);
  try {
    write_file_atomically(kept, read_whole_file(path));
  } catch (const io_error& e) {
    throw io_error(what + " " + path + " 已损坏，保存前不能把原文件另存为 " + kept + "（" +
                       reason_without_path(e.what(), e.path()) + "），所以没有保存。",
                   path);
  }
}

}  // namespace tesmira
