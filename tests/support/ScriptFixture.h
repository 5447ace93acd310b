// A test fixture with a fresh scripted kit and a private current folder.
#pragma once

#include "kit/script/ScriptBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScriptTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh, empty folder for files of this test.
  const std::filesystem::path& tempDir() const { return temp_->path(); }
  // Writes TEXT as file NAME of tempDir(); returns its path.
  std::string write(const std::string& name, const std::string& text) const;
  // The texts of the message boxes shown so far, in order.
  std::vector<std::string> messages() const;
  kit::script::ScriptBackend* script = nullptr;

private:
  std::filesystem::path oldCwd_;
  std::unique_ptr<testfiles::TempFolder> temp_;
};
