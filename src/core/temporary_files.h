#pragma once
// Files a run makes for another program to read (the printable lists the
// desktop's text viewer opens). The viewer may still be reading one while
// the run goes on, so each stays until the run ends; then every one is
// removed, so prints no longer pile up in the temporary folder.

#include <string>
#include <vector>

namespace tesmira {

class temporary_files {
 public:
  temporary_files() = default;
  temporary_files(const temporary_files&) = delete;
  temporary_files& operator=(const temporary_files&) = delete;
  // The run's end: every file listed is removed.
  ~temporary_files();

  void add(std::string path);
  const std::vector<std::string>& paths() const { return paths_; }
  // Removes every file listed (one already gone is no error) and empties the list.
  void remove_all();

 private:
  std::vector<std::string> paths_;
};

}  // namespace tesmira
