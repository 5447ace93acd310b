/*
 * Gives each script test a freshly installed script backend and an empty temporary folder as
 * working folder, put back in TearDown.
 */
#include "support/ScriptFixture.h"

#include <fstream>

void ScriptTest::SetUp() {
  script = &kit::script::installScript();
  oldCwd_ = std::filesystem::current_path();
  temp_ = std::make_unique<testfiles::TempFolder>("test");
  std::filesystem::current_path(temp_->path());
}

void ScriptTest::TearDown() {
  std::error_code ec;
  // The error_code form does not throw, so TearDown still removes the folder when the old folder
  // is gone; leaving the folder comes first.
  std::filesystem::current_path(oldCwd_, ec);
  temp_.reset();
  kit::installBackend(nullptr);
}

std::string ScriptTest::write(const std::string& name, const std::string& text) const {
  const std::string path = (temp_->path() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> ScriptTest::messages() const {
  std::vector<std::string> out;
  // Messages come in the order the boxes were recorded.
  for (const auto& b : script->boxes) out.push_back(b.message);
  return out;
}
