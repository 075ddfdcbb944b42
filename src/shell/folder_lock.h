#pragma once
// One running copy of the program per folder. Each copy holds every draw of
// its history in memory and saves it whole, so a second copy on the same
// folder would save over what the first one saved (a draw added there is
// lost without a word). The start therefore takes a lock beside the data
// before it reads or writes anything of the folder, and a copy that finds it
// held by a running copy says so and ends there, writing nothing. A copy
// that crashed holds nothing: the lock names its process, and a lock whose
// process is gone is taken over.

#include <cstdint>
#include <string>

namespace tesmira {

// app_dir + "tesmira.lock": in the folder itself, which always exists, so
// that taking it creates nothing else.
std::string folder_lock_path(const std::string& app_dir);

// What the attempt to take the lock met.
struct folder_lock_attempt {
  enum class result {
    taken,      // this copy holds it until it ends
    held,       // a running copy holds it
    not_made,   // the lock file cannot be made (a read-only folder)
  };
  result outcome = result::taken;
  std::int64_t holder_pid = 0;  // of `held`, 0 when the lock does not say
  std::string holder_host;      // of `held`, "" when the lock does not say
};

// The box of a start that must end: the folder named, the copy that uses
// it, and what to do. "" when the start goes on: the lock is taken, or it
// cannot be made at all, where nothing of this copy could be saved over
// another's either (the start's own box says the folder cannot be written).
std::string folder_in_use_message(const std::string& app_dir, const folder_lock_attempt& attempt);

}  // namespace tesmira
