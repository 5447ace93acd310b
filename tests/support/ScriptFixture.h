// A test fixture with a fresh scripted kit and a private current folder.
#pragma once

#include "kit/script/ScriptBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

class ScriptTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh, empty folder for files of this test.
  const std::filesystem::path& tempDir() const { return temp_; }
  kit::script::ScriptBackend* script = nullptr;

private:
  std::filesystem::path oldCwd_;
  std::filesystem::path temp_;
};
