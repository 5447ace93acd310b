#include "support/ScriptFixture.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

void ScriptTest::SetUp() {
  namespace fs = std::filesystem;
  static std::atomic<int> counter{0};
  script = &kit::script::installScript();
  oldCwd_ = fs::current_path();
  temp_ = fs::temp_directory_path() /
          ("korveld-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(temp_);
  fs::create_directories(temp_);
  fs::current_path(temp_);
}

void ScriptTest::TearDown() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::current_path(oldCwd_, ec);
  fs::remove_all(temp_, ec);
  kit::installBackend(nullptr);
}

std::string ScriptTest::write(const std::string& name, const std::string& text) const {
  const std::string path = (temp_ / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> ScriptTest::messages() const {
  std::vector<std::string> out;
  for (const auto& b : script->boxes) out.push_back(b.message);
  return out;
}
