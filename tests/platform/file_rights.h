#pragma once
// Who may do what with a file, as the tests of saves and copies compare it:
// its mode, owner, group and access list.
#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace tesmira::testing {

struct file_rights {
  ::mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  std::string list;  // the access list as text, "none" where it cannot be read
  bool operator==(const file_rights&) const = default;
};

// As a failed check shows it: "0640 65534:65534 user::rw-,…".
inline void PrintTo(const file_rights& r, std::ostream* out) {
  *out << "0" << std::oct << r.mode << std::dec << " " << r.uid << ":" << r.gid << " " << r.list;
}

inline file_rights rights_of_fd(int fd) {
  file_rights r;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return r;
  r.mode = st.st_mode & 07777;
  r.uid = st.st_uid;
  r.gid = st.st_gid;
  acl_t acl = ::acl_get_fd(fd);
  char* text = acl ? ::acl_to_any_text(acl, nullptr, ',', 0) : nullptr;
  r.list = text ? text : "none";
  if (text) ::acl_free(text);
  if (acl) ::acl_free(acl);
  return r;
}

inline file_rights rights_of(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const file_rights r = rights_of_fd(fd);
  if (fd >= 0) ::close(fd);
  return r;
}

}  // namespace tesmira::testing
