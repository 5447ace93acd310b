// Files of the tests: the checked-in data files and a private temporary
// folder that is gone again when its owner ends.
#pragma once

#include "KorveldSourceDir.h"
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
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

}  // namespace testfiles
