#include "kit/ReplacingFile.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace kit {

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  namespace fs = std::filesystem;
  const fs::path t(target_);
  std::random_device rd;
  int err = 0;
  for (int attempt = 0; attempt < 50 && !f_; ++attempt) {
    std::string name = ".";
    name += t.filename().string();
    name += '.';
    name += std::to_string(rd() % 1000000000u);
    name += ".tmp";
    const fs::path tmp = t.parent_path() / name;
    errno = 0;
    f_ = std::fopen(tmp.c_str(), "wbx");  // exclusive: never follows or reuses an existing name
    err = errno;
    if (f_) temp_ = tmp.string();
    else if (err != EEXIST) break;
  }
  if (!f_) fail("cannot write " + target_, err);
}

ReplacingFile::~ReplacingFile() {
  if (f_) std::fclose(f_);
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
  }
}

void ReplacingFile::write(std::string_view bytes) {
  if (!f_ || !error_.empty() || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) fail("cannot write " + target_, errno);
}

void ReplacingFile::patch(long offset, std::string_view bytes) {
  if (!f_ || !error_.empty()) return;
  const long end = std::ftell(f_);
  errno = 0;
  if (std::fseek(f_, offset, SEEK_SET) != 0 || std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size() ||
      std::fseek(f_, end, SEEK_SET) != 0)
    fail("cannot write " + target_, errno);
}

bool ReplacingFile::commit(std::string& why) {
  if (f_) {
    errno = 0;
    const bool flushed = std::fflush(f_) == 0 && !std::ferror(f_);
    const int err = errno;
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (error_.empty() && (!flushed || !closed)) fail("cannot write " + target_, err ? err : errno);
  }
  if (error_.empty() && !temp_.empty()) {
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) error_ = "cannot replace " + target_ + ": " + ec.message();
    else temp_.clear();
  }
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
  if (error_.empty()) return true;
  why = error_;
  return false;
}

void ReplacingFile::fail(const std::string& what, int err) {
  if (!error_.empty()) return;
  error_ = err ? what + ": " + std::generic_category().message(err) : what;
}

}  // namespace kit
