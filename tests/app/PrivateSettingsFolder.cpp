// Every test of this program runs with a settings folder of its own: the
// per-user settings folder ($XDG_CONFIG_HOME) points into a fresh temporary
// folder while the test runs, so that a test that runs the whole program
// neither reads nor writes the settings of the user who runs the tests, nor
// those another test left.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

class PrivateSettingsFolder : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    namespace fs = std::filesystem;
    static std::atomic<int> counter{0};
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    folder_ = fs::temp_directory_path() /
              ("korveld-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::optional<std::string> saved_;
  std::filesystem::path folder_;
};

// Registered when the test program loads, before any test runs.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateSettingsFolder);
  return true;
}();

}  // namespace
