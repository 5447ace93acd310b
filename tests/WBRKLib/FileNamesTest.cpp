/*
 * Tests the file-name helpers (stripping a path down to the name, replacing forbidden characters)
 * and where the settings file and user folder are placed. Each settings test runs in a temporary
 * root with the program path set to root/Apps/korveld and XDG_CONFIG_HOME and HOME pointed inside
 * that root. The expected order is an existing user folder <config>/Brakmoor, then an installed
 * KORVELD.INI beside the program, then the user path, and beside the program when no configuration
 * folder can be found. EnvVar and TearDown put the environment and the program path back.
 */
#include "WBRKLib/FileNames.h"

#include "kit/KitCore.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace korveld;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Stripping paths

TEST(FileNames, NameFromPath) {
  // The name starts after the last '/' or '\'. FILENAMEONLY also cuts at the first dot, so
  // "SITE.A.KRV" gives "SITE" and ".hidden" gives an empty name. A path ending in a separator
  // gives an empty name.
  struct Case { std::string path; std::string withExt; std::string bare; };
  const std::vector<Case> cases = {
      {"C:\\DATA\\SITE.A.KRV", "SITE.A.KRV", "SITE"},
      {"/home/ann/data/Site.krv", "Site.krv", "Site"},
      {"a/b\\c.txt", "c.txt", "c"},
      {"NAME", "NAME", "NAME"},
      {"/data/", "", ""},
      {"C:\\DATA\\", "", ""},
      {"/", "", ""},
      {"/data/.hidden", ".hidden", ""},
  };
  for (const auto& c : cases) {
    FixedText<40> p(c.path);
    FILENAMEEXTONLY(p);
    EXPECT_EQ(p, c.withExt) << c.path;
    p = c.path;
    FILENAMEONLY(p);
    EXPECT_EQ(p, c.bare) << c.path;
  }
  // Only L characters count: the separator beyond L is not seen.
  std::string s = "AB/CD/EF";
  // Only the first 5 characters are used: "AB/CD" becomes "CD" padded with blanks to 5, and "/EF"
  // beyond L is untouched.
  FILENAMEEXTONLY(s.data(), 5);
  EXPECT_EQ(s, "CD   /EF");
}

TEST(FileNames, ValidateReplacesForbiddenCharacters) {
  std::string s = "a<b>c\\d/e|f:g\"h?i*j\tk.l m|";
  // The length excludes the last '|', which therefore stays. Tab is replaced, while the dot and
  // the space are allowed.
  VALIDATEFILENAME(s.data(), static_cast<int>(s.size()) - 1, '_');
  EXPECT_EQ(s, "a_b_c_d_e_f_g_h_i_j_k.l m|");
}

// ---------------------------------------------------------------------------
// Where the settings file lives

namespace {

// Keeps an environment variable and puts it back.
class EnvVar {
public:
  // The previous value is captured at construction, and the destructor restores it, or unsets the
  // variable if it had none, so changes made in one test do not reach the next. Only the name
  // pointer is kept, so it must outlive the object; the string literals used here do.
  explicit EnvVar(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  void set(const std::string& v) { ::setenv(name_, v.c_str(), 1); }
  void unset() { ::unsetenv(name_); }

private:
  const char* name_;
  std::optional<std::string> old_;
};

} // namespace

// xdg and home are members, so they are built before SetUp and destroyed after TearDown, capturing
// and restoring the environment around each test.
class SettingsFileTest : public ScriptTest {
protected:
  void SetUp() override {
    ScriptTest::SetUp();
    oldProgram_ = kit::state().programPath;
    root = fs::canonical(tempDir());
    fs::create_directories(root / "Apps");
    setProgram(root / "Apps" / "korveld");
    xdg.set((root / "cfg").string());
    home.set((root / "home").string());
  }
  void TearDown() override {
    kit::state().programPath = oldProgram_;
    ScriptTest::TearDown();
  }
  void setProgram(const fs::path& p) { kit::state().programPath = p.string(); }

  // The field starts with other text and must come back blank-padded up to character 256, which
  // shows that it is fully overwritten.
  std::string ini(bool create) {
    FixedText<256> cfile("old contents");
    INIFILENAME(cfile, create);
    EXPECT_EQ(cfile(256), ' ');
    return cfile.trimmed();
  }
  static void touch(const fs::path& p) { std::ofstream(p) << "[Settings]\n"; }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }

  fs::path root;
  EnvVar xdg{"XDG_CONFIG_HOME"};
  EnvVar home{"HOME"};

private:
  std::string oldProgram_;
};

TEST_F(SettingsFileTest, FolderPresent) {
  fs::create_directories(root / "cfg" / "Brakmoor");
  touch(root / "Apps" / "KORVELD.INI");  // the user's folder wins over the installed file
  const std::string expected = (root / "cfg" / "Brakmoor" / "KORVELD.INI").string();
  EXPECT_EQ(ini(false), expected);
  EXPECT_EQ(ini(true), expected);
}

// With create set, only the missing folders are made (mode 0700); the settings file itself is not.
TEST_F(SettingsFileTest, FolderMissingAndCreated) {
  // Neither the configuration folder nor Brakmoor exist yet.
  EXPECT_EQ(ini(true), (root / "cfg" / "Brakmoor" / "KORVELD.INI").string());
  ASSERT_TRUE(fs::is_directory(root / "cfg" / "Brakmoor"));
  EXPECT_EQ(mode(root / "cfg" / "Brakmoor"), 0700u);
  EXPECT_FALSE(fs::exists(root / "cfg" / "Brakmoor" / "KORVELD.INI"));  // only the folder is made
}

// When only reading, no folder is made. An installed file beside the program is used only when it
// exists as a file; otherwise the user path is returned.
TEST_F(SettingsFileTest, FolderMissingWhenReading) {
  const std::string user = (root / "cfg" / "Brakmoor" / "KORVELD.INI").string();
  EXPECT_EQ(ini(false), user);  // no installed file either
  EXPECT_FALSE(fs::exists(root / "cfg" / "Brakmoor"));

  touch(root / "Apps" / "KORVELD.INI");  // first start: read the installed file
  EXPECT_EQ(ini(false), (root / "Apps" / "KORVELD.INI").string());
  EXPECT_FALSE(fs::exists(root / "cfg" / "Brakmoor"));

  fs::remove(root / "Apps" / "KORVELD.INI");
  fs::create_directory(root / "Apps" / "KORVELD.INI");  // a folder of that name does not open
  EXPECT_EQ(ini(false), user);
}

// When XDG_CONFIG_HOME is unset, relative or empty, HOME/.config is used, and a trailing '/' on
// HOME does not double the separator.
TEST_F(SettingsFileTest, ConfigurationFolderFromHome) {
  xdg.unset();
  EXPECT_EQ(ini(false), (root / "home" / ".config" / "Brakmoor" / "KORVELD.INI").string());
  xdg.set("relative/cfg");  // not a full path: ignored
  EXPECT_EQ(ini(false), (root / "home" / ".config" / "Brakmoor" / "KORVELD.INI").string());
  xdg.set("");
  home.set((root / "home").string() + "/");
  EXPECT_EQ(ini(true), (root / "home" / ".config" / "Brakmoor" / "KORVELD.INI").string());
  EXPECT_TRUE(fs::is_directory(root / "home" / ".config" / "Brakmoor"));
}

TEST_F(SettingsFileTest, NoConfigurationFolderMeansBesideProgram) {
  xdg.unset();
  home.unset();
  const std::string beside = (root / "Apps" / "KORVELD.INI").string();
  EXPECT_EQ(ini(false), beside);
  EXPECT_EQ(ini(true), beside);
  EXPECT_FALSE(fs::exists(root / "home"));
}

// The settings name is the program file name upper-cased with a final ".exe" removed, in either
// case, plus ".INI". Folder names keep their case.
TEST_F(SettingsFileTest, NameFollowsTheProgramAndPathKeepsItsCase) {
  fs::create_directories(root / "Apps" / "Mixed.Case");
  xdg.unset();
  home.unset();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"korveld", "KORVELD.INI"},
      {"Korveld.exe", "KORVELD.INI"},
      {"x.exe.bak", "X.EXE.BAK.INI"},
      {"settings.ini", "SETTINGS.INI.INI"},  // never the program file itself
      {"KORVELD.INI", "KORVELD.INI.INI"},
  };
  for (const auto& [program, name] : cases) {
    setProgram(root / "Apps" / "Mixed.Case" / program);
    EXPECT_EQ(ini(false), (root / "Apps" / "Mixed.Case" / name).string()) << program;
  }
}

// 251 + 21 characters exceed the 255-character field, so the result is blank. A parent of 234
// characters plus "/Brakmoor/KORVELD.INI" fills the field exactly.
TEST_F(SettingsFileTest, TooLongPathIsBlankNotCut) {
  xdg.set("/" + std::string(250, 'c'));
  EXPECT_EQ(ini(false), "");
  // A 255-character field takes a path of exactly 255 characters.
  const std::string parent = "/" + std::string(255 - 1 - std::string("/Brakmoor/KORVELD.INI").size(), 'c');
  xdg.set(parent);
  std::string field(255, 'x');
  INIFILENAME(field.data(), 255, false);
  EXPECT_EQ(field, parent + "/Brakmoor/KORVELD.INI");
}

// The user folder is created with mode 0700. Without any configuration folder the result is
// root/Apps/korveld.
TEST_F(SettingsFileTest, UserDirectory) {
  FixedText<256> dir;
  USERDIRECTORYNAME(dir);
  EXPECT_EQ(dir, (root / "cfg" / "Brakmoor").string());
  EXPECT_EQ(mode(root / "cfg" / "Brakmoor"), 0700u);

  xdg.unset();
  home.unset();
  USERDIRECTORYNAME(dir);
  EXPECT_EQ(dir, (root / "Apps" / "korveld").string());
}
