// A folder of its own as the current one, for the hosts' files named in the current folder, and
// a disk that is full: no file may grow past a size (SIGXFSZ ignored, so that a write past it
// fails with EFBIG) while the object lives.
#ifndef TESTS_NEW_FILES_H
#define TESTS_NEW_FILES_H

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

namespace new_files {

class InNewFolder {
 public:
  InNewFolder() : saved_(std::filesystem::current_path()) {
    std::string t = (std::filesystem::temp_directory_path() / "vgakit-new-XXXXXX").string();
    path_ = mkdtemp(t.data());
    std::filesystem::current_path(path_);
  }
  ~InNewFolder() {
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(path_);
  }
  // The names of the folder's entries.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(path_))
      names.insert(e.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path saved_, path_;
};

class FullDisk {
 public:
  explicit FullDisk(rlim_t largest) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = saved_;
    r.rlim_cur = largest;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_;
  void (*old_)(int);
};

}  // namespace new_files

#endif
