// Every test of this program runs with a settings folder of its own: the
// per-user settings folder ($XDG_CONFIG_HOME) points into a fresh temporary
// folder while the test runs, so that a test that runs the whole program
// neither reads nor writes the settings of the user who runs the tests, nor
// those another test left.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

class PrivateSettingsFolder : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    folder_ = std::make_unique<testfiles::TempFolder>("settings");
    ::setenv("XDG_CONFIG_HOME", folder_->path().c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    folder_.reset();
  }

  std::optional<std::string> saved_;
  std::unique_ptr<testfiles::TempFolder> folder_;
};

// Registered when the test program loads, before any test runs.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateSettingsFolder);
  return true;
}();

}  // namespace
