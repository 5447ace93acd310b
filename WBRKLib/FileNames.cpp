#include "WBRKLib/FileNames.h"

#include "WBRKLib/Strings.h"
#include "kit/Kit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace korveld {

namespace {

constexpr char SETTINGS_FOLDER[] = "Brakmoor";

std::string programPath() {
  std::string p;
  KitSystemString(0, p);
  while (!p.empty() && p.back() == ' ') p.pop_back();
  return p;
}

// The settings file's name: the program's file name in upper case, with a
// final ".EXE" turned into ".INI" or else ".INI" appended. Empty when the
// program's path names no file.
std::string settingsName(const std::string& program) {
  std::size_t slash = program.find_last_of('/');
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  if (name.empty()) return {};
  LCTOUC(name.data(), static_cast<int>(name.size()));
  const std::string exe = ".EXE";
  if (name.size() > exe.size() && name.compare(name.size() - exe.size(), exe.size(), exe) == 0)
    name.resize(name.size() - exe.size());
  return name + ".INI";
}

// NAME in the executable's folder; empty when the program's path is not a
// full path (a file beside an unknown folder would land in whatever folder is
// current).
std::string besideProgram(const std::string& program, const std::string& name) {
  if (program.empty() || program.front() != '/') return {};
  return program.substr(0, program.find_last_of('/')) + "/" + name;
}

std::string withoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config;
// empty when neither gives a full path.
std::string userConfigFolder() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0] == '/') return withoutTrailingSlashes(x);
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    std::string home = withoutTrailingSlashes(h);
    return (home == "/" ? "" : home) + "/.config";
  }
  return {};
}

std::string join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool opensAsFile(const std::string& path) {
  if (path.empty() || !KitFileExists(path)) return false;
  int handle = -1;
  IFileOpen(path, 0, handle);
  if (handle < 0) return false;
  KitFileClose(handle);
  return true;
}

// Blank-padded into TEXT(1:min(len, 255)); a path that does not fit leaves
// the field blank rather than naming some other file.
void putPath(char* text, int len, const std::string& path) {
  int n = std::min(len, MAX_PATH_CHARS);
  if (n <= 0) return;
  COPCHR(text, n, ' ');
  if (static_cast<int>(path.size()) <= n) std::memcpy(text, path.data(), path.size());
}

std::string settingsPath(bool create) {
  const std::string program = programPath();
  const std::string name = settingsName(program);
  if (name.empty()) return {};
  const std::string beside = besideProgram(program, name);
  const std::string parent = userConfigFolder();
  if (parent.empty()) return beside;
  const std::string folder = join(parent, SETTINGS_FOLDER);
  std::string path;
  if (KitPathCheck(folder)) {
    path = join(folder, name);
  } else if (create) {
    IOsDirMake(folder);
    path = join(folder, name);
  } else if (opensAsFile(beside)) {
    path = beside;
  } else {
    path = join(folder, name);
  }
  // The name always differs from the program's own; this stays a guard.
  return path == program ? std::string() : path;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

} // namespace

std::string SettingsFilePath(bool LCREATE) { return settingsPath(LCREATE); }

void INIFILENAME(char* CFILE, int len, bool LCREATE) { putPath(CFILE, len, settingsPath(LCREATE)); }

void USERDIRECTORYNAME(char* CFILE, int len) {
  std::string path = programPath();
  const std::string parent = userConfigFolder();
  if (!parent.empty()) {
    path = join(parent, SETTINGS_FOLDER);
    if (!KitPathCheck(path)) IOsDirMake(path);
  }
  putPath(CFILE, len, path);
}

void FILENAMEEXTONLY(char* PATH, int L) {
  for (;;) {
    int pos = 0;
    for (int i = 1; i <= L && pos == 0; ++i)
      if (isSeparator(PATH[i - 1])) pos = i;
    if (pos == 0) return;
    if (pos >= L) {  // ends in a separator: no file name
      COPCHR(PATH, L, ' ');
      return;
    }
    SHFSTR(PATH, L, -pos);
  }
}

void FILENAMEONLY(char* PATH, int L) {
  FILENAMEEXTONLY(PATH, L);
  int dot = IFNDPT(PATH, L, ".", 1);
  if (dot > 0) COPCHR(PATH + dot - 1, L - dot + 1, ' ');
}

void VALIDATEFILENAME(char* C, int LC, char CHR) {
  static constexpr char bad[] = "<>\\/|:\"?*";
  for (int i = 0; i < LC; ++i) {
    unsigned char c = static_cast<unsigned char>(C[i]);
    if (c < 32 || std::strchr(bad, C[i]) != nullptr) C[i] = CHR;
  }
}

} // namespace korveld
