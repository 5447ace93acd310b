#include "dbfile/ProfileDatabase.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/Strings.h"
#include "WBRKLib/UserMessages.h"
#include "dbfile/ProfileRecordReader.h"
#include "dbfile/ProfileRecordWriter.h"
#include "dbfile/RecordIO.h"
#include "kit/Kit.h"
#include "store/ProfileRecords.h"
#include "store/ProfileStorage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace korveld {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFilter = "Korveld Binary File|*.KRV|";
constexpr std::string_view kSelectTitle = "Korveld Binary File";
constexpr int kOpenFlags = 42;  // offer to create, make the folder current, append the extension
constexpr int kSaveFlags = 47;  // save, ask before overwriting, need not exist, folder current, extension
constexpr std::string_view kLineBreak = "\r\n";

enum class Action { Load, Reload, Open, Save, SaveAs, Unknown };

Action actionOf(std::string_view word) {
  std::string w;
  for (char ch : word)
    if (ch != ' ') w += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  if (w == "LOAD") return Action::Load;
  if (w == "RELOAD") return Action::Reload;
  if (w == "OPEN") return Action::Open;
  if (w == "SAVE") return Action::Save;
  if (w == "SAVEAS") return Action::SaveAs;
  return Action::Unknown;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool holdsStar(const FixedText<24>& t) { return std::find(t.c, t.c + 24, '*') != t.c + 24; }

std::string absolutePath(const std::string& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(fs::path(p), ec);
  return ec ? p : a.lexically_normal().string();
}

// TITLE + ".KRV" in the current folder. The extension is matched without
// regard to case: an existing "name.krv" is the database's file.
std::string pathFromTitle(const FixedText<24>& title) {
  const std::string base = title.trimmed();
  if (base.empty()) return {};
  const std::string exact = base + ".KRV";
  if (KitFileExists(exact)) return exact;
  for (int lower = 1; lower < 8; ++lower) {
    std::string ext = ".KRV";
    for (int i = 0; i < 3; ++i)
      if (lower & (1 << i)) ext[static_cast<std::size_t>(i) + 1] = static_cast<char>(ext[static_cast<std::size_t>(i) + 1] + 32);
    if (KitFileExists(base + ext)) return base + ext;
  }
  return exact;
}

// The file's name followed by " *": the database holds only part of it.
FixedText<24> partialTitle(std::string_view path) {
  FixedText<24> t = DatabaseTitleFromPath(path);
  const int n = t.used();
  if (n <= 22) {
    t.c[n + 1] = '*';
  } else {
    t.c[23] = '*';
  }
  return t;
}

// ---------------------------------------------------------------------------
// Reading

class DatabaseReader {
public:
  DatabaseReader(INTEGER handle, long long size, std::string path, ProfileList& PL, const GraphFrame& mapView,
                 INTEGER& ICURPROF, const DatabaseHooks& hooks)
      : map(mapView), in_(handle, size), path_(std::move(path)), PL_(PL), icur_(ICURPROF), hooks_(hooks) {}

  // True when the whole database was read up to ENDFILE. The records
  // skipped are reported once per kind, before the read's own outcome.
  bool run() {
    const bool complete = records();
    state_.skipped.show();
    return complete;
  }

  bool replaced() const { return cleared_; }  // the database was cleared at DATAHEAD
  int profilesRead() const { return read_; }

  GraphFrame map;  // the map frame as read; the caller's until MAPAXIS

private:
  bool records() {
    char magic[DB_MAGIC_BYTES];
    if (!in_.read(magic, DB_MAGIC_BYTES, true)) return fail();
    if (std::memcmp(magic, DB_MAGIC, DB_MAGIC_BYTES) != 0) {
      WINMSG("File is not Korveld Profile Data file:" + std::string(kLineBreak) + path_);
      return false;
    }
    for (;;) {
      if (!in_.readHeader(h_)) return fail();
      const RecordTag& t = h_.TAG;
      bool ok;
      if (t.is("DATAHEAD")) {
        ok = dataHead();
      } else if (t.is("MAPAXIS")) {
        ok = mapAxis();
      } else if (t.is("PROFILE")) {
        ok = profiles();
      } else if (t.is("ENDFILE")) {
        // Complete only when the header was taken and every profile it
        // promised was read.
        return (headTaken_ && read_ == PL_.NPROF) || fail();
      } else {
        state_.skipped.unknown(t, last_);
        ok = in_.skip(h_.LENGTH) || fail();
      }
      if (!ok) return false;
    }
  }

  bool accept() {
    last_ = h_.TAG;
    return true;
  }
  bool fail() {
    state_.skipped.show();
    ShowReadError(in_.reached(), h_.TAG);
    return false;
  }
  bool skipNewVersion() {
    state_.skipped.newVersion(h_.TAG);
    return in_.skip(h_.LENGTH) || fail();
  }

  // The old database goes: the main program's part first, then the
  // station arrays of its profiles.
  void clear() {
    const int n = std::min(PL_.NPROF, PL_.PROFILES.size());
    if (hooks_.clearProfiles) hooks_.clearProfiles(PL_, icur_);
    for (int i = 1; i <= n; ++i) DeallocProfileArrays(PL_.PROFILES(i));
    PL_.NPROF = 0;
    icur_ = 0;
    cleared_ = true;
    headTaken_ = false;
    read_ = 0;
  }

  bool dataHead() {
    if (h_.IVERS != DB_VERSION) {
      clear();
      return skipNewVersion();
    }
    // Read and checked before anything is cleared: a bad header leaves the
    // database in memory as it was.
    DataHead head = PL_;
    head.NPROF = 0;
    if (!in_.take(&head, DATAHEAD_BYTES, h_.LENGTH, true)) return fail();
    const int most = std::min({MAXPRF, PL_.PROFILES.size(), PL_.PNAMES.size()});
    if (head.NPROF < 0 || head.NPROF > most) return fail();
    clear();
    // The title read is not kept: the database takes the file's name.
    PL_.RESV7 = head.RESV7;
    PL_.RESV8 = head.RESV8;
    PL_.NPROF = head.NPROF;
    headTaken_ = true;
    return accept();
  }

  bool mapAxis() {
    if (h_.IVERS != DB_VERSION) return skipNewVersion();
    if (!in_.take(&map, GRAPHFRAME_BYTES, h_.LENGTH)) return fail();
    NormaliseLogicals(map);
    return accept();
  }

  bool profiles() {
    // Profiles before any DATAHEAD would overwrite the database in memory.
    if (!cleared_) return fail();
    if (h_.IVERS != DB_VERSION) return skipNewVersion();
    INTEGER icur = icur_;
    if (!in_.take(&icur, h_.LENGTH >= 4 ? 4 : 0, h_.LENGTH)) return fail();
    icur_ = icur;
    read_ = 0;
    for (int i = 1; i <= PL_.NPROF; ++i) {
      bool failed = false;
      Profile& P = PL_.PROFILES(i);
      ReadProfileRecords(in_, P, failed, state_, hooks_);
      if (failed) return fail();
      CHR_CHK(P.PNAME);
      if (P.PNAME.blank()) P.PNAME = "PROFILE " + FormatIw(i, 5);
      PL_.PNAMES(i) = P.PNAME;
      read_ = i;
    }
    return accept();
  }

  RecordReader in_;
  std::string path_;
  ProfileList& PL_;
  INTEGER& icur_;
  const DatabaseHooks& hooks_;
  RecordHeader h_;
  RecordTag last_;  // "NOTHING " until a record is accepted
  ProfileReaderState state_;
  bool cleared_ = false;
  bool headTaken_ = false;
  int read_ = 0;  // profiles read in full
};

void readDatabase(const std::string& path, ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF,
                  int& STATUS, DatabaseFile& DB) {
  if (!KitFileExists(path)) {
    WINMSG("CANNOT FIND FILE: " + path);
    return;
  }
  if (!CheckRegularFile(path, path)) return;
  const INTEGER h = OpenDatabaseFile(path);
  if (h < 0) {
    const INTEGER r = IOPNRLY(path);
    if (r >= 0) {
      WINMSG("CANNOT OPEN FILE: " + path + std::string(kLineBreak) + "FILE IS READ-ONLY!");
      ICLSFIL(r);
    } else {
      WINMSG("CANNOT OPEN FILE: " + path);
    }
    return;
  }
  DatabaseReader reader(h, KitFileInfo(path), path, PL, MapView, ICURPROF, DB.hooks);
  const bool complete = reader.run();
  ICLSFIL(h);
  if (!reader.replaced()) return;  // failed before DATAHEAD: nothing changed

  MapView = reader.map;
  if (!complete) PL.NPROF = reader.profilesRead();
  if (ICURPROF < 1 || ICURPROF > PL.NPROF) ICURPROF = 0;
  if (FrameUnusable(MapView)) {
    if (DB.hooks.fitMapToPage) DB.hooks.fitMapToPage(PL, MapView);
    if (FrameUnusable(MapView)) MakeFrameSafe(MapView);
  }
  if (!complete) {
    // What was read stays, but it is not the file: the next Save asks.
    PL.TITLE = partialTitle(path);
    DB.PATH.clear();
    return;
  }
  PL.TITLE = DatabaseTitleFromPath(path);
  DB.CDBTITLE = PL.TITLE;
  DB.PATH = absolutePath(path);
  PL.LSAVED = true;
  STATUS = 0;
}

// ---------------------------------------------------------------------------
// Writing

INTEGER writeRecords(INTEGER h, const ProfileList& PL, const GraphFrame& MapView, INTEGER ICURPROF) {
  INTEGER r = WriteBytes(h, DB_MAGIC, DB_MAGIC_BYTES, true);
  if (r == 0) r = WriteRecord(h, "DATAHEAD", 0, static_cast<const DataHead*>(&PL), DATAHEAD_BYTES, DATAHEAD_BYTES, true);
  if (r == 0) r = WriteRecord(h, "MAPAXIS", 0, &MapView, GRAPHFRAME_BYTES, GRAPHFRAME_BYTES);
  // A count the list cannot hold would make a file that promises profiles it lacks.
  if (r == 0 && (PL.NPROF < 0 || PL.NPROF > PL.PROFILES.size())) r = -1;
  if (r == 0 && PL.NPROF >= 1) r = WriteRecord(h, "PROFILE", 0, &ICURPROF, 4, 4);
  if (r != 0) {
    ShowWriteError(h, r);
    return r;
  }
  for (int i = 1; i <= PL.NPROF; ++i)
    if (INTEGER rp = WriteProfileRecords(h, PL.PROFILES(i)); rp != 0) return rp;  // reported by the writer
  r = WriteRecord(h, "ENDFILE", 0, nullptr, 0, 0);
  if (r != 0) ShowWriteError(h, r);
  return r;
}

// "CANNOT OPEN FILE: " + TARGET, with the system's words for the cause.
void showCannotOpen(const std::string& target, const std::string& cause) {
  WINMSG("CANNOT OPEN FILE: " + target + (cause.empty() ? std::string() : std::string(kLineBreak) + cause));
}

// Writes the whole database to a private temporary file beside TARGET and
// puts it in TARGET's place only when complete and on the disk; false, after
// the message, when the old file was kept (the temporary file is gone then).
bool writeDatabase(const std::string& target, const ProfileList& PL, const GraphFrame& MapView, INTEGER ICURPROF) {
  std::string cause;
  const INTEGER h = MakeDatabaseFile(target, cause);
  if (h < 0) {
    showCannotOpen(target, cause);
    return false;
  }
  if (writeRecords(h, PL, MapView, ICURPROF) != 0) {
    ICLSFIL(h);  // removes the temporary file
    return false;
  }
  bool ok = false;
  KitFileCommit(h, ok);
  if (!ok) {
    KitFileErrorText(cause);
    showCannotOpen(target, cause);
  }
  return ok;
}

void saveDatabase(const std::string& path, bool chosen, ProfileList& PL, const GraphFrame& MapView,
                  INTEGER ICURPROF, int& STATUS, DatabaseFile& DB) {
  const FixedText<24> before = PL.TITLE;
  // A chosen file names the database, and its DATAHEAD carries the name.
  if (chosen) PL.TITLE = DatabaseTitleFromPath(path);
  if (!writeDatabase(path, PL, MapView, ICURPROF)) {
    PL.TITLE = before;
    return;
  }
  PL.TITLE = DatabaseTitleFromPath(path);
  DB.CDBTITLE = PL.TITLE;
  DB.PATH = absolutePath(path);
  PL.LSAVED = true;
  STATUS = 0;
}

}  // namespace

FixedText<24> DatabaseTitleFromPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return FixedText<24>(name);
}

void ProfileDBFileIO(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF, std::string_view ACTION,
                     std::string_view PATH, int& STATUS, DatabaseFile& DB) {
  STATUS = -1;
  const Action action = actionOf(ACTION);
  const bool reading = action == Action::Load || action == Action::Reload || action == Action::Open;
  std::string path;
  bool chosen = false;
  switch (action) {
    case Action::Load:
      path = trimmed(PATH);
      break;
    case Action::Reload:
      path = DB.PATH.empty() ? pathFromTitle(PL.TITLE) : DB.PATH;
      break;
    case Action::Save:
      if (!holdsStar(PL.TITLE)) {
        path = DB.PATH.empty() ? pathFromTitle(PL.TITLE) : DB.PATH;
        break;
      }
      [[fallthrough]];
    case Action::Open:
    case Action::SaveAs: {
      std::string selected;
      WSelectFile(kFilter, action == Action::Open ? kOpenFlags : kSaveFlags, selected, kSelectTitle);
      if (KitDialogWindowInfo(4) != 1) return;
      path = trimmed(selected);
      chosen = true;
      break;
    }
    case Action::Unknown:
      return;
  }
  if (path.empty()) return;
  if (reading) {
    readDatabase(path, PL, MapView, ICURPROF, STATUS, DB);
  } else {
    saveDatabase(path, chosen, PL, MapView, ICURPROF, STATUS, DB);
  }
}

}  // namespace korveld
