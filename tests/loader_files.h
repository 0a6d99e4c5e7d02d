// Files for the loader tests: a private directory, file writing, and the count of open file
// descriptors that tells whether a loader closed its file.
#ifndef TESTS_LOADER_FILES_H
#define TESTS_LOADER_FILES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace loader_files {

using Bytes = std::vector<unsigned char>;

// A directory of its own, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "vgakit-XXXXXX").string();
    path_ = mkdtemp(t.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string &name) const { return (path_ / name).string(); }
  // Writes the bytes to a file of the directory and gives its path.
  std::string write(const std::string &name, const Bytes &bytes) const {
    const std::string p = file(name);
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  const std::filesystem::path &path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline Bytes read_file(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline size_t open_fds() {
  size_t n = 0;
  for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Runs the load and checks that it left no file open; gives its result.
template <class Load>
int16_t closes(Load load) {
  const size_t before = open_fds();
  const int16_t result = load();
  EXPECT_EQ(open_fds(), before) << "a file was left open (result " << result << ")";
  return result;
}

inline Bytes pattern(size_t n, unsigned seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 31 + seed + i / 251);
  return b;
}

inline Bytes cat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes first(const Bytes &b, size_t n) {
  return Bytes(b.begin(), b.begin() + n);
}

inline void put16(Bytes &b, size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// The real pictures that other programs wrote, kept beside the tests.
inline std::filesystem::path real_fixture(const std::string &name) {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "real" / name;
}

}  // namespace loader_files

#endif
