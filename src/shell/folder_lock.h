#pragma once
// One running copy of the program per folder. Each copy holds every draw of
// its history in memory and saves it whole, so a second copy on the same
// folder would save over what the first one saved (a draw added there is
// lost without a word). The start therefore takes a lock beside the data
// before it reads or writes anything of the folder, and a copy that finds it
// held by a running copy says so and ends there, writing nothing.
//
// The lock is one the system keeps for the running copy (flock), never a
// guess from what a file says: a crash, a kill or a power cut frees it, and
// a copy of the folder (a backup, a USB stick) carries none. What the file
// holds (the process and the computer) only lets the refusal name the
// holder; it is neither needed nor synced, and a file that is empty, of
// garbage, of another user, a folder or a link blocks nothing by itself.

#include <cstdint>
#include <string>

namespace tesmira {

inline constexpr const char* folder_lock_name = "tesmira.lock";

// app_dir + "tesmira.lock": in the folder itself, which always exists, so
// that taking it creates nothing else.
std::string folder_lock_path(const std::string& app_dir);

// What the attempt to take the lock met.
struct folder_lock_attempt {
  enum class result {
    taken,      // this copy holds it until it ends
    held,       // a running copy holds it
    unguarded,  // the file system keeps no locks here (an NFS mount without its lock service)
  };
  result outcome = result::taken;
  std::int64_t holder_pid = 0;  // of `held`, 0 when not known
  std::string holder_host;      // of `held`, "" when not known or this computer
  std::string why;              // of `unguarded`: the system's word
};

// The lock of one folder, held from take() until the object goes (then the
// file is removed where it can be, when it is the plain file that was locked:
// a pipe or a device of that name is the user's; a copy that is killed leaves
// it behind, and it blocks nothing). A start refused removes the file it made.
class folder_lock {
 public:
  explicit folder_lock(std::string app_dir);
  ~folder_lock();
  folder_lock(const folder_lock&) = delete;
  folder_lock& operator=(const folder_lock&) = delete;

  // Takes the lock at once, without waiting for a holder.
  folder_lock_attempt take();

  // The folder as it was opened to be locked (-1 where it could not be):
  // the one this copy writes into, whatever its name leads to later.
  int folder_fd() const { return dir_fd_; }

 private:
  int lock_dir() const;
  std::string lock_name() const;
  bool names_locked_file() const;
  void remove_locked_file() const;

  std::string app_dir_;
  std::string path_;
  int file_fd_ = -1;
  int dir_fd_ = -1;
  bool writable_ = false;
  bool file_locked_ = false;
  bool created_ = false;  // the file was made by this take()
};

// The process and computer a lock file names: the first and third lines, as
// this program and its earlier builds write them (pid, program, host). 0 and
// "" where it says nothing readable.
struct folder_lock_hint {
  std::int64_t pid = 0;
  std::string host;
};
folder_lock_hint read_folder_lock_hint(const std::string& content);
std::string folder_lock_hint_text(std::int64_t pid, const std::string& host);

// The process holding the flock of a file (device, inode) among the lines of
// /proc/locks; 0 when none is listed.
std::int64_t flock_holder_in(const std::string& proc_locks, unsigned long long dev_major, unsigned long long dev_minor,
                             unsigned long long inode);

// The box of a start that must end (`held`): the folder, the copy that uses
// it where known, the file and what to do. "" otherwise.
std::string folder_in_use_message(const std::string& app_dir, const folder_lock_attempt& attempt);

// The box of a start that goes on without a lock (`unguarded`): what cannot
// be guaranteed and why. "" otherwise.
std::string folder_unguarded_message(const std::string& app_dir, const folder_lock_attempt& attempt);

}  // namespace tesmira
