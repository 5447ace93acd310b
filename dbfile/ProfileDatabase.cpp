#include "dbfile/ProfileDatabase.h"

#include "WBRKLib/FileHand.h"
#include "WBRKLib/Strings.h"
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

constexpr std::string_view kLineBreak = "\r\n";

std::string absolutePath(const std::string& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(fs::path(p), ec);
  return ec ? p : a.lexically_normal().string();
}

}  // namespace

std::string DatabasePathFromTitle(const FixedText<24>& TITLE) {
  const std::string base = TITLE.trimmed();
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

namespace {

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
                 INTEGER& ICURPROF, const DatabaseHooks& hooks, FileOutcome& out)
      : map(mapView), in_(handle, size), path_(std::move(path)), PL_(PL), icur_(ICURPROF), hooks_(hooks), out_(out) {}

  // True when the whole database was read up to ENDFILE. The records
  // skipped are reported once per kind, before the read's own outcome.
  bool run() {
    const bool complete = records();
    state_.skipped.report(out_);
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
      out_.fail("File is not Korveld Profile Data file:" + std::string(kLineBreak) + path_);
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
        ok = SkipUnknownRecord(in_, h_, last_, state_.skipped) || fail();
      }
      if (!ok) return false;
    }
  }

  bool accept() {
    last_ = h_.TAG;
    return true;
  }
  bool fail() {
    state_.skipped.report(out_);
    out_.fail(ReadErrorText(in_.reached(), h_.TAG));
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
      Profile& P = PL_.PROFILES(i);
      if (!ReadProfileRecords(in_, P, state_, hooks_, out_)) return fail();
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
  FileOutcome& out_;
  RecordHeader h_;
  RecordTag last_;  // "NOTHING " until a record is accepted
  ProfileReaderState state_;
  bool cleared_ = false;
  bool headTaken_ = false;
  int read_ = 0;  // profiles read in full
};

FileOutcome readDatabase(const std::string& path, ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF,
                         DatabaseFile& DB) {
  FileOutcome out;
  // Anything that exists but is no regular file (a folder, a FIFO) is named
  // as such; only what does not exist at all is not found.
  if (!CheckRegularFile(path, path, out)) return out.failed() ? out : out.fail("CANNOT FIND FILE: " + path);
  // A file longer than its offsets reach is refused before any of it is read.
  const long long size = KitFileInfo(path);
  if (size > DB_MAX_FILE_BYTES)
    return out.fail("CANNOT OPEN FILE: " + path + std::string(kLineBreak) + FileTooLargeText(size));
  const INTEGER h = OpenDatabaseFile(path);
  if (h < 0) {
    const INTEGER r = IOPNRLY(path);
    if (r >= 0) {
      ICLSFIL(r);
      return out.fail("CANNOT OPEN FILE: " + path + std::string(kLineBreak) + "FILE IS READ-ONLY!");
    }
    return out.fail("CANNOT OPEN FILE: " + path);
  }
  DatabaseReader reader(h, size, path, PL, MapView, ICURPROF, DB.hooks, out);
  const bool complete = reader.run();
  ICLSFIL(h);
  if (!reader.replaced()) return out.fail();  // failed before DATAHEAD: nothing changed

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
    return out.fail();
  }
  PL.TITLE = DatabaseTitleFromPath(path);
  DB.CDBTITLE = PL.TITLE;
  DB.PATH = absolutePath(path);
  PL.LSAVED = true;
  out.result = FileResult::Done;
  return out;
}

// ---------------------------------------------------------------------------
// Writing

FileOutcome writeRecords(INTEGER h, const ProfileList& PL, const GraphFrame& MapView, INTEGER ICURPROF) {
  FileOutcome out = WriteBytes(h, DB_MAGIC, DB_MAGIC_BYTES, true);
  if (out.done())
    out = WriteRecord(h, "DATAHEAD", 0, static_cast<const DataHead*>(&PL), DATAHEAD_BYTES, DATAHEAD_BYTES, true);
  if (out.done()) out = WriteRecord(h, "MAPAXIS", 0, &MapView, GRAPHFRAME_BYTES, GRAPHFRAME_BYTES);
  // A count the list cannot hold would make a file that promises profiles it lacks.
  if (out.done() && (PL.NPROF < 0 || PL.NPROF > PL.PROFILES.size())) out.fail(WriteErrorText(h, -1));
  if (out.done() && PL.NPROF >= 1) out = WriteRecord(h, "PROFILE", 0, &ICURPROF, 4, 4);
  for (int i = 1; out.done() && i <= PL.NPROF; ++i) out = WriteProfileRecords(h, PL.PROFILES(i));
  if (out.done()) out = WriteRecord(h, "ENDFILE", 0, nullptr, 0, 0);
  return out;
}

// "CANNOT OPEN FILE: " + TARGET, with the system's words for the cause.
std::string cannotOpen(const std::string& target, const std::string& cause) {
  return "CANNOT OPEN FILE: " + target + (cause.empty() ? std::string() : std::string(kLineBreak) + cause);
}

// Writes the whole database to a private temporary file beside TARGET and
// puts it in TARGET's place only when complete and on the disk; failed, with
// the message, when the old file was kept (the temporary file is gone then).
FileOutcome writeDatabase(const std::string& target, const ProfileList& PL, const GraphFrame& MapView,
                          INTEGER ICURPROF) {
  // A file longer than the reader takes would stand in the old one's place
  // unreadable: refused before anything, even the temporary file, is made.
  const long long size = DatabaseFileBytes(PL);
  if (size > DB_MAX_FILE_BYTES)
    return FileOutcome().fail("CANNOT SAVE FILE: " + target + std::string(kLineBreak) + FileTooLargeText(size));
  std::string cause;
  const INTEGER h = MakeDatabaseFile(target, cause);
  if (h < 0) return FileOutcome().fail(cannotOpen(target, cause));
  FileOutcome out = writeRecords(h, PL, MapView, ICURPROF);
  if (!out.done()) {
    ICLSFIL(h);  // removes the temporary file
    return out;
  }
  bool ok = false;
  KitFileCommit(h, ok);
  if (!ok) {
    KitFileErrorText(cause);
    out.fail(cannotOpen(target, cause));
  }
  return out;
}

}  // namespace

// The records writeRecords writes, counted as it writes them.
long long DatabaseFileBytes(const ProfileList& PL) {
  long long bytes = DB_MAGIC_BYTES + (DB_HEADER_BYTES + DATAHEAD_BYTES) + (DB_HEADER_BYTES + GRAPHFRAME_BYTES);
  // A count the list cannot hold is refused by the writer after the map
  // frame; no profile is written then.
  if (PL.NPROF >= 1 && PL.NPROF <= PL.PROFILES.size()) {
    bytes += DB_HEADER_BYTES + 4;  // PROFILE, with the current profile's index
    for (int i = 1; i <= PL.NPROF; ++i) bytes += ProfileRecordsBytes(PL.PROFILES(i));
  }
  return bytes + DB_HEADER_BYTES;  // ENDFILE
}

FixedText<24> DatabaseTitleFromPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return FixedText<24>(name);
}

FileOutcome ReadDatabaseFile(const std::string& PATH, ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF,
                             DatabaseFile& DB) {
  return readDatabase(PATH, PL, MapView, ICURPROF, DB);
}

FileOutcome WriteDatabaseFile(const std::string& PATH, bool NAMED, ProfileList& PL, const GraphFrame& MapView,
                              INTEGER ICURPROF, DatabaseFile& DB) {
  const FixedText<24> before = PL.TITLE;
  // A chosen file names the database, and its DATAHEAD carries the name.
  if (NAMED) PL.TITLE = DatabaseTitleFromPath(PATH);
  FileOutcome out = writeDatabase(PATH, PL, MapView, ICURPROF);
  if (!out.done()) {
    PL.TITLE = before;
    return out;
  }
  PL.TITLE = DatabaseTitleFromPath(PATH);
  DB.CDBTITLE = PL.TITLE;
  DB.PATH = absolutePath(PATH);
  PL.LSAVED = true;
  return out;
}

}  // namespace korveld
