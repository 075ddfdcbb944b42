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

namespace {

// Whether `earlier` is a copy of the original `path` already kept, holding
// `bytes`. A link to the original, or a second name of its file, is the
// original itself, not a copy: whatever changes the one (the save, which
// goes through the link, or an editor writing in place) changes the other,
// and the damaged bytes are gone from both. A link to some other file is
// not the program's to keep either: it may be pointed anywhere. An earlier
// copy that cannot be read is no proof the bytes are kept.
bool kept_in(const std::string& earlier, const std::string& path, const std::string& bytes) {
  if (!file_exists(earlier, false) || same_file(earlier, path)) return false;
  try {
    return read_whole_file(earlier) == bytes;
  } catch (const io_error&) {
    return false;
  }
}

}  // namespace

void keep_damaged_copy(const std::string& path, const std::string& what) {
  if (!file_exists(path)) return;
  const std::string kept = damaged_copy_name(path);
  try {
    const std::string bytes = read_whole_file(path);
    // A damage the program leaves in the file (a kind nobody edits) is met
    // again at every start: one copy of those bytes is enough, a new one
    // each session would only pile up.
    for (int n = 0;; ++n) {
      const std::string earlier = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
      if (earlier == kept) break;
      if (kept_in(earlier, path, bytes)) return;
    }
    // On the disk before the call returns, even as a fresh file of a start:
    // the original is replaced next, and a power cut between must not leave
    // an empty copy where the only bytes were. The copy holds what the
    // original held, so it is open to exactly whom the original was.
    write_copy_atomically(kept, bytes, path, disk_wait::before_return);
  } catch (const io_error& e) {
    throw io_error(what + " " + path + " 已损坏，保存前不能把原文件另存为 " + kept + "（" +
                       reason_without_path(e.what(), e.path()) + "），所以没有保存。",
                   path);
  }
}

}  // namespace tesmira
