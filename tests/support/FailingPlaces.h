// Places a file cannot be written whole in, for the tests of failing
// writers: a folder the process may not write in, and a disk that fills.
#pragma once

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

namespace failing {

// While it lives, the folder DIR cannot be written in: it has no write
// permission, and where the tests run as root (whom permissions do not
// stop) the process acts as an unprivileged user. ok() is false when that
// cannot be arranged (the test then skips).
class UnwritableFolder {
public:
  explicit UnwritableFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    namespace fs = std::filesystem;
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (::geteuid() == 0) dropped_ = ::seteuid(65534) == 0;
    ok_ = ::geteuid() != 0;
  }
  ~UnwritableFolder() {
    if (dropped_) (void)::seteuid(0);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool ok() const { return ok_; }

private:
  std::filesystem::path dir_;
  bool dropped_ = false;
  bool ok_ = false;
};

// While it lives, no file of the process may grow beyond BYTES, as on a disk
// that is full: writes past it fail ("File too large") instead of raising
// the signal.
class FullDisk {
public:
  explicit FullDisk(rlim_t bytes = 16) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool ok() const { return ok_; }

private:
  struct rlimit saved_ {};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

}  // namespace failing
