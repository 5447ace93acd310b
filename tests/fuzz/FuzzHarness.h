// What the libFuzzer harnesses share: a quiet scripted kit (every message
// box answered OK, every file selection cancelled) and a private folder
// holding the one file each input is written to.
#pragma once

#include "kit/script/ScriptBackend.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace fuzzharness {

class QuietBackend : public kit::script::ScriptBackend {
public:
  int messageBox(const kit::MessageBoxRequest&) override { return 1; }
  bool selectFile(const kit::FileSelection&, std::string&) override { return false; }
};

// The kit installed and initialised, and the file NAME in a fresh folder of
// its own (removed at the end).
struct FuzzFolder {
  explicit FuzzFolder(const std::string& name) {
    kit::installBackend(std::make_unique<QuietBackend>());
    KitInitialise();
    dir = std::filesystem::temp_directory_path() / ("korveld-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / name).string();
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Replaces the file's contents with the input.
  void write(const std::uint8_t* data, std::size_t size) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::path dir;
  std::string file;
};

}  // namespace fuzzharness
