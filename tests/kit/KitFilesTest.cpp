#include "kit/KitCore.h"
#include "kit/TextFile.h"
#include "support/ScriptFixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using KitFiles = ScriptTest;

namespace {

using testfiles::writeFile;
using testfiles::contents;

int errors() { return kit::state().errorCount; }

}  // namespace

TEST_F(KitFiles, OpenRefusalsGiveMinusOneAndFileAnError) {
  writeFile("exists.bin", "abc");
  struct Case {
    const char* name;
    int mode;
  } cases[] = {
      {"missing.bin", 0}, {"missing.bin", 2}, {"exists.bin", 3}, {"exists.bin", -1},
      {"", 1},            {"    ", 1},        {".", 0},          {"nofolder/x.bin", 1},
  };
  for (const Case& c : cases) {
    const int before = errors();
    int h = 99;
    IFileOpen(c.name, c.mode, h);
    EXPECT_EQ(h, -1) << "'" << c.name << "' mode " << c.mode;
    EXPECT_EQ(errors(), before + 1) << "'" << c.name << "' mode " << c.mode;
  }
  EXPECT_FALSE(fs::exists("missing.bin"));  // modes 0 and 2 never create
}

// A FIFO without a writer or reader, and devices that never end: every mode
// and the text files refuse them at once instead of waiting or reading on.
TEST_F(KitFiles, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  writeFile("plain.txt", "x\n");
  ::alarm(30);  // a regression would block in open or read: fail instead of hanging
  for (const char* name : {"pipe", "/dev/zero", "/dev/null"}) {
    for (int mode : {0, 1, 2}) {
      int h = 99;
      IFileOpen(name, mode, h);
      EXPECT_EQ(h, -1) << name << " mode " << mode;
    }
    KitTextFile t;
    EXPECT_FALSE(t.openRead(name)) << name;
    EXPECT_FALSE(t.openAppend(name)) << name;
    EXPECT_FALSE(KitRegularFile(name)) << name;
  }
  KitTextFile w;
  EXPECT_FALSE(w.openWrite("pipe"));
  ::alarm(0);
  EXPECT_EQ(fs::status("pipe").type(), fs::file_type::fifo);
  EXPECT_TRUE(KitRegularFile(" plain.txt "));
  EXPECT_FALSE(KitRegularFile("."));
  EXPECT_FALSE(KitRegularFile("missing.bin"));
  KitTextFile r;
  EXPECT_TRUE(r.openRead("plain.txt"));
}

TEST_F(KitFiles, ModesAndNamesAsGiven) {
  writeFile("Data.Bin", "0123456789");
  int h = -1;
  // Blanks around the name go, the case stays; mode 1 empties the file.
  IFileOpen("  Data.Bin  ", 1, h);
  ASSERT_GE(h, 0);
  int n = 0;
  char buf[4];
  IFileReadChar(h, buf, 4, n);  // write-only
  EXPECT_EQ(n, -1);
  IFileWriteChar(h, "xy", 2, n);
  EXPECT_EQ(n, 2);
  KitFileClose(h);
  EXPECT_EQ(contents("Data.Bin"), "xy");
  EXPECT_FALSE(fs::exists("DATA.BIN"));

  IFileOpen("Data.Bin", 0, h);  // read only
  IFileWriteChar(h, "z", 1, n);
  EXPECT_EQ(n, -1);
  KitFileClose(h);

  IFileOpen("Data.Bin", 2, h);  // existing, read and write, not emptied
  IFileReadChar(h, buf, 1, n);
  EXPECT_EQ(n, 1);
  IFileWriteChar(h, "Q", 1, n);
  EXPECT_EQ(n, 1);
  KitFileClose(h);
  EXPECT_EQ(contents("Data.Bin"), "xQ");
}

TEST_F(KitFiles, ReadsExactCountsAndShortAtEnd) {
  const std::string bytes = "ABCDEFGHIJ";  // 10 bytes, not a multiple of 4
  writeFile("f.bin", bytes);
  int h = -1, n = 0;
  IFileOpen("f.bin", 0, h);
  char buf[16] = {};
  IFileRead(h, buf, 3, n);
  EXPECT_EQ(n, 3);
  IFileRead(h, buf, 0, n);
  EXPECT_EQ(n, 0);
  std::fill(buf, buf + 16, '.');
  IFileReadChar(h, buf, 16, n);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::string(buf, 16), "DEFGHIJ.........");  // rest of the buffer untouched
  IFileReadChar(h, buf, 4, n);
  EXPECT_EQ(n, 0);
  KitFileClose(h);

  // A closed handle is an error; the handle is free again.
  const int before = errors();
  IFileReadChar(h, buf, 4, n);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(errors(), before + 1);
  int h2 = -1;
  IFileOpen("f.bin", 0, h2);
  EXPECT_EQ(h2, h);
  KitFileClose(h2);
}

TEST_F(KitFiles, WritesBytesAsInMemory) {
  int h = -1, n = 0;
  IFileOpen("w.bin", 1, h);
  const std::int32_t words[2] = {1, -2};
  IFileWrite(h, words, 6, n);  // a count that is not a multiple of 4
  EXPECT_EQ(n, 6);
  KitFileClose(h);
  EXPECT_EQ(contents("w.bin"), std::string("\x01\x00\x00\x00\xfe\xff", 6));
}

TEST_F(KitFiles, SeekFromStartAndCurrentAndPastTheEnd) {
  writeFile("s.bin", "0123456789");
  int h = -1, n = 0;
  IFileOpen("s.bin", 2, h);
  int off = 4;
  IFileSeek(h, off, 0);
  EXPECT_EQ(off, 4);
  off = 3;
  IFileSeek(h, off, 1);
  EXPECT_EQ(off, 7);
  off = 0;
  IFileSeek(h, off, 1);  // where am I
  EXPECT_EQ(off, 7);
  off = -8;  // before the start
  IFileSeek(h, off, 1);
  EXPECT_EQ(off, -1);
  off = 0;
  IFileSeek(h, off, 1);
  EXPECT_EQ(off, 7);  // a failed seek does not move
  off = 1;
  IFileSeek(h, off, 2);  // no such origin
  EXPECT_EQ(off, -1);

  off = 20;
  IFileSeek(h, off, 0);
  EXPECT_EQ(off, 20);
  char c = 0;
  IFileReadChar(h, &c, 1, n);
  EXPECT_EQ(n, 0);
  IFileWriteChar(h, "E", 1, n);
  KitFileClose(h);
  EXPECT_EQ(KitFileInfo("s.bin"), 21);
  EXPECT_EQ(contents("s.bin"), std::string("0123456789") + std::string(10, '\0') + "E");
}

TEST_F(KitFiles, SizeExistenceAndFolderQueries) {
  writeFile("five.txt", "12345");
  writeFile("empty.txt", "");
  fs::create_directory("sub");
  EXPECT_EQ(KitFileInfo("five.txt"), 5);
  EXPECT_EQ(KitFileInfo(" five.txt "), 5);
  EXPECT_LT(KitFileInfo("empty.txt"), 1);
  EXPECT_LT(KitFileInfo("missing.txt"), 1);
  EXPECT_LT(KitFileInfo("sub"), 1);

  EXPECT_TRUE(KitFileExists("five.txt "));
  EXPECT_TRUE(KitFileExists("empty.txt"));
  EXPECT_FALSE(KitFileExists("FIVE.TXT"));
  EXPECT_FALSE(KitFileExists("sub"));
  EXPECT_FALSE(KitFileExists("  "));

  EXPECT_TRUE(KitPathCheck("sub"));
  EXPECT_TRUE(KitPathCheck(tempDir().string()));
  EXPECT_FALSE(KitPathCheck("five.txt"));
  EXPECT_FALSE(KitPathCheck("nothing"));
  EXPECT_FALSE(KitPathCheck(""));
}

TEST_F(KitFiles, DeleteAndRename) {
  writeFile("a.txt", "A");
  writeFile("b.txt", "B");
  IOsRenameFile(" a.txt", "b.txt ");  // replaces b.txt
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_EQ(contents("b.txt"), "A");
  IOsDeleteFile("b.txt");
  EXPECT_FALSE(fs::exists("b.txt"));

  const int before = errors();
  IOsDeleteFile("b.txt");
  IOsRenameFile("nothing.txt", "c.txt");
  IOsRenameFile("", "c.txt");
  EXPECT_EQ(errors(), before + 3);
  EXPECT_FALSE(fs::exists("c.txt"));
}

TEST_F(KitFiles, FoldersMadeChangedAndNamed) {
  IOsDirMake("one/two/");
  ASSERT_TRUE(KitPathCheck("one/two"));
  struct stat st {};
  ASSERT_EQ(::stat("one/two", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat("one", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  int before = errors();
  IOsDirMake("one");  // already there: nothing to do
  EXPECT_EQ(errors(), before);
  writeFile("plain", "x");
  IOsDirMake("plain/sub");
  EXPECT_EQ(errors(), before + 1);

  std::string here;
  IOsDirName(here);
  EXPECT_TRUE(fs::equivalent(here, tempDir()));
  IOsDirChange(" one/two ");
  std::string there;
  IOsDirName(there);
  EXPECT_TRUE(fs::equivalent(there, tempDir() / "one" / "two"));

  before = errors();
  IOsDirChange("no/such/folder");
  EXPECT_EQ(errors(), before + 1);
  IOsDirName(there);
  EXPECT_TRUE(fs::equivalent(there, tempDir() / "one" / "two"));
}

TEST_F(KitFiles, ProgramPathCommandWordsAndSystemNames) {
  const auto savedCommandLine = kit::state().commandLine;
  const auto savedProgramPath = kit::state().programPath;
  char prog[] = "korveld";
  char arg1[] = "demo.KRV";
  char* argv[] = {prog, arg1, nullptr};
  KitSetCommandLine(2, argv);
  KitInitialise();  // keeps the command line

  std::string s;
  KitSystemString(0, s);
  EXPECT_TRUE(fs::path(s).is_absolute()) << s;
  EXPECT_TRUE(fs::exists(s)) << s;
  KitSystemString(1, s);
  EXPECT_EQ(s, "demo.KRV");
  KitSystemString(2, s);
  EXPECT_EQ(s, "");

  KitFileNameInfo(8, s);
  EXPECT_EQ(s, "/etc/xdg");

  IOsUserName(s);
  EXPECT_FALSE(s.empty());
  EXPECT_LE(s.size(), 80u);

  kit::state().commandLine = savedCommandLine;
  kit::state().programPath = savedProgramPath;
}

// A file written in another's place: private and exclusive while written,
// beside its target under a name of its own, removed when closed without a
// commit, and in the target's place with the target's mode after one.
TEST_F(KitFiles, ReplacingFileIsPrivateUntilItTakesTheTargetsPlace) {
  writeFile("db.bin", "old");
  ASSERT_EQ(::chmod("db.bin", 0640), 0);
  auto temporaries = [] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator("."))
      if (e.path().filename().string() != "db.bin") out.push_back(e.path().filename().string());
    return out;
  };
  int a = -1, b = -1;
  IFileOpenReplacing("db.bin", a);
  IFileOpenReplacing(" db.bin ", b);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  const std::vector<std::string> t = temporaries();
  ASSERT_EQ(t.size(), 2u);  // one name each
  for (const std::string& name : t) {
    EXPECT_EQ(name.rfind(".db.bin.", 0), 0u) << name;
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  int n = 0;
  IFileWriteChar(a, "new", 3, n);
  KitFileClose(b);  // given up: gone, the target untouched
  EXPECT_EQ(temporaries().size(), 1u);
  EXPECT_EQ(contents("db.bin"), "old");
  bool ok = false;
  KitFileCommit(a, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(contents("db.bin"), "new");
  EXPECT_TRUE(temporaries().empty());
  struct stat st {};
  ASSERT_EQ(::stat("db.bin", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Refused: a target that is no regular file, a folder that does not exist.
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  for (const char* target : {"pipe", ".", "no/such/folder/x.bin", "  "}) {
    int h = 99;
    IFileOpenReplacing(target, h);
    EXPECT_EQ(h, -1) << target;
    std::string cause;
    KitFileErrorText(cause);
    EXPECT_FALSE(cause.empty()) << target;
  }
  EXPECT_EQ(fs::status("pipe").type(), fs::file_type::fifo);
}

// Temporary files of a target that writers killed before they finished left
// behind go with the next write of the target; those of running writers
// stay: one of another process, one of this process still being written,
// and one whose process is gone but whose lock is held (a writer on another
// machine sharing the folder). Files of other targets are not touched.
TEST_F(KitFiles, NextWriteRemovesWhatKilledWritersLeft) {
  writeFile("db.bin", "old");
  int own = -1;
  IFileOpenReplacing("db.bin", own);  // this process's writer, still writing
  ASSERT_GE(own, 0);
  // A writer killed in the middle of its write.
  int status = 0;
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    int h = -1, n = 0;
    IFileOpenReplacing("db.bin", h);
    IFileWriteChar(h, "partial", 7, n);
    ::raise(SIGKILL);
    ::_exit(1);
  }
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  // A process that has ended, and one that runs until the test ends.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, &status, 0), ended);
  struct Child {
    pid_t pid = ::fork();
    ~Child() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } running;
  ASSERT_GE(running.pid, 0);
  if (running.pid == 0) {
    ::pause();
    ::_exit(0);
  }
  const auto named = [](const char* target, pid_t pid, const char* letters) {
    return std::string(".") + target + "." + std::to_string(pid) + "." + letters + ".tmp";
  };
  const std::string endedFile = named("db.bin", ended, "a1B2c3");
  const std::string runningFile = named("db.bin", running.pid, "a1B2c3");
  const std::string lockedFile = named("db.bin", ended, "Zz9Zz9");
  const std::string otherTarget = named("db.bi", ended, "a1B2c3");
  for (const std::string& f : {endedFile, runningFile, lockedFile, otherTarget}) writeFile(f, "left");
  const int lock = ::open(lockedFile.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);

  const auto names = [] { return testfiles::namesIn("."); };
  std::string killedFile;
  for (const std::string& n : names())
    if (n.rfind(".db.bin." + std::to_string(killed) + ".", 0) == 0) killedFile = n;
  ASSERT_FALSE(killedFile.empty()) << "the killed writer left no file";
  EXPECT_EQ(contents(killedFile), "partial");
  const std::set<std::string> before = names();

  int h = -1, n = 0;
  bool ok = false;
  IFileOpenReplacing("db.bin", h);
  ASSERT_GE(h, 0);
  IFileWriteChar(h, "new", 3, n);
  KitFileCommit(h, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(contents("db.bin"), "new");
  std::set<std::string> gone;
  const std::set<std::string> after = names();
  for (const std::string& f : before)
    if (!after.count(f)) gone.insert(f);
  EXPECT_EQ(gone, (std::set<std::string>{killedFile, endedFile}));
  EXPECT_EQ(after.size(), before.size() - 2);
  ::close(lock);
  KitFileClose(own);
}
