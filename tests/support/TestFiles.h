// Files of the tests: the checked-in data files, a private temporary
// folder that is gone again when its owner ends, and reading and writing a
// file's bytes and a folder's names.
#pragma once

#include "KorveldSourceDir.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace testfiles {

// The path of NAME in the tests' data folder (tests/data).
inline std::string dataFile(const std::string& name) {
  return std::string(KORVELD_SOURCE_DIR) + "/tests/data/" + name;
}

// A fresh, empty folder under the system's temporary folder, named after
// TAG, the process and a counter (so parallel and repeated tests never
// share one); removed with everything in it on destruction.
class TempFolder {
public:
  explicit TempFolder(const std::string& tag = "test") {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("korveld-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// The bytes of the file at P, as they stand (empty when it cannot be read).
inline std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes BYTES as the whole file at P.
inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The lines of TEXT, split at each newline (a carriage return before it
// stays on its line); a last line without a newline counts too.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The names of the entries in the folder DIR, in order.
inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

}  // namespace testfiles
