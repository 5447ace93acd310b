/*
 * Connects file commands to their file formats. ChooseFile gets a path, opening the file selector
 * when the path is blank or holds wildcards. ExportWithFormat writes with a format's writer, and
 * readShown reads with a progress window, both showing the outcome. Text imports chain the
 * chooser, the import gate, a column dialog and the read through importText. Each public routine
 * fills a FileRecords with pointers to its target objects and picks a FileFormatId. Most report 0
 * for done and -1 otherwise, but the bool STATUS of OvgDataFileIO and ORXImport is true when
 * nothing was read.
 */
#include "app/FileCommands.h"

#include "WBRKLib/UserMessages.h"
#include "app/NewProfile.h"
#include "dbfile/ProfileDatabase.h"
#include "dialogs/ColumnChoice.h"
#include "io/ModelFile.h"
#include "io/XyzImport.h"
#include "kit/Kit.h"
#include "kit/KitProgress.h"
#include "store/ProfileRecords.h"
#include "store/Settings.h"

#include <algorithm>
#include <functional>
#include <new>

namespace korveld {

namespace {

// An empty string also counts as blank, because find_first_not_of then returns npos.
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Only spaces are removed, so tabs or other white space stay in the path.
std::string trimmed(std::string_view p) {
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
  return std::string(p);
}

// The file of a text import: chosen, and refused with its message when it
// is missing or not a regular file, before the column dialog opens on it.
bool chooseImportFile(const FileFormat& f, std::string& path) {
  // The path is cleared so that ChooseFile always opens the selector for an import.
  path.clear();
  if (!ChooseFile(f, false, path)) return false;
  FileOutcome out;
  // CheckImportFile fills OUT with the refusal that is shown when the file fails the check.
  if (CheckImportFile(path, out)) return true;
  ShowFileOutcome(out);
  return false;
}

// Reads PATH with F's reader into R and shows the outcome; 0 when done. A
// reader of large files reports its progress, which shows in a progress
// window once the read has gone on for a while; its Cancel stops the read.
int readShown(const FileFormat& f, const std::string& path, FileRecords& r) {
  KitProgressBegin(f.title, "Reading " + withoutFolder(path));
  // The reader receives KitProgressStep's answer for each step, which is how the progress window's
  // Cancel reaches it.
  r.progress = [](long long done, long long total) { return KitProgressStep(done, total); };
  const FileOutcome out = f.read(path, r);
  // The progress window ends before the outcome is shown, on success and on failure alike.
  KitProgressEnd();
  ShowFileOutcome(out);
  // A cancel counts as not done as well, so it also gives -1.
  return out.done() ? 0 : -1;
}

// The steps every text import shares: the file chosen and passed through
// the gate, COLUMNS (the column dialog on it; false stops), then R read by
// the format's reader with the outcome shown. 0 when the read was done.
int importText(FileFormatId id, const std::function<bool(const std::string&)>& columns, FileRecords& r) {
  const FileFormat& f = FileFormatOf(id);
  std::string path;
  // The column dialog opens only after the file has passed the gate; either refusal gives -1 with
  // no read.
  if (!chooseImportFile(f, path) || !columns(path)) return -1;
  return readShown(f, path, r);
}

// The column dialog of the profile imports (182) with S's columns, SIXTH
// the sixth one; true after its OK.
bool profileColumns(Settings& S, INTEGER& sixth, const std::string& path, std::string_view code, INTEGER sensMode) {
  int status = -1;
  INTEGER lineCount = 0;
  // The line count from the dialog is not used here; only its status decides.
  GetColsXYZGravMagVLF(S.EastingColumn, S.NorthingColumn, S.ElevationColumn, S.PDistColumn, S.DataColumn, sixth,
                       S.FirstRow, S.LastRow, path, code, sensMode, lineCount, status);
  return status == 0;
}

}  // namespace

bool ChooseFile(const FileFormat& F, bool WRITING, std::string& PATH, bool WILDCARDS) {
  // Wildcards open the selector only when the caller allows them, e.g. "*.xyz" with WILDCARDS
  // true.
  const bool wild = WILDCARDS && PATH.find_first_of("*?") != std::string::npos;
  if (blank(PATH) || wild) {
    std::string chosen;
    WSelectFile(F.filter, WRITING ? SAVE_FILE_FLAGS : OPEN_FILE_FLAGS, chosen, F.title);
    // Any answer of the selector other than 1 is taken as a cancel, and PATH is then left as it
    // was.
    if (KitDialogWindowInfo(4) != 1) return false;
    PATH = chosen;
  }
  // Trimming applies to a given path and to a chosen one alike, so a path of spaces only returns
  // false.
  PATH = trimmed(PATH);
  return !PATH.empty();
}

FileOutcome ExportWithFormat(const FileFormat& F, std::string& PATH, const FileRecords& R, bool WILDCARDS) {
  // A cancelled choice returns a cancel outcome without showing any message.
  if (!ChooseFile(F, true, PATH, WILDCARDS)) return FileOutcome().cancel();
  const FileOutcome out = F.write(PATH, R);
  ShowFileOutcome(out);
  return out;
}

void MODAIO(const Profile& P, Model& M, std::string_view MODE, std::string& PATH, int& STATUS) {
  // Only a completed read sets STATUS to 0; a bad MODE, a refused model, a cancel and every write
  // leave -1.
  STATUS = -1;
  const bool reading = MODE == "R";
  if (!reading && MODE != "W") return;
  const FileFormat& f = FileFormatOf(FileFormatId::ModelText);
  FileRecords r;
  // The same records carry both the profile and the model, so one FileRecords serves the reader
  // and the writer.
  r.source = &P;
  r.sourceModel = &M;
  r.model = &M;
  if (!reading) {
    // A model the writer would refuse is refused before a file is asked for.
    if (const FileOutcome refused = CheckModelFileValues(P, M); !refused.done()) {
      ShowFileOutcome(refused);
      return;
    }
    ExportWithFormat(f, PATH, r);
    return;
  }
  if (!ChooseFile(f, false, PATH)) return;
  STATUS = readShown(f, PATH, r);
}

void ImportAsciiProfile(Profile& P, int& STATUS, std::string_view CODE, Settings& S) {
  FileRecords r;
  r.profile = &P;
  r.settings = &S;
  STATUS = importText(FileFormatId::ColumnText,
                      [&](const std::string& path) { return profileColumns(S, S.TimeColumn, path, CODE, P.SENSMODE); },
                      r);
}

void ImportXYZProfiles(ProfileList& PL, int& STATUS, std::string_view CODE, Settings& S, INTEGER& ILAST) {
  // The next free element is NPROF + 1 (1-based), and its sensor mode feeds the dialog. For
  // example, NPROF = 3 with 10 elements reads PROFILES(4).SENSMODE; NPROF = 10 falls back to 0.
  const int k = PL.NPROF + 1;
  const INTEGER sensMode = k >= 1 && k <= PL.PROFILES.size() ? PL.PROFILES(k).SENSMODE : 0;
  FileRecords r;
  r.profiles = &PL;
  r.settings = &S;
  r.code = CODE;
  STATUS = importText(FileFormatId::XyzProfiles,
                      [&](const std::string& path) { return profileColumns(S, S.ColumnIncrement, path, CODE, sensMode); },
                      r);
  // ILAST takes the reader's last index only after a successful read, and is 0 otherwise.
  ILAST = STATUS == 0 ? r.last : 0;
}

void ImportScatterData(ScatterSet& SC, std::string_view CODE, Settings& S, int& STATUS) {
  FileRecords r;
  r.scatter = &SC;
  r.settings = &S;
  STATUS = importText(FileFormatId::Scatter, [&](const std::string& path) {
    int status = -1;
    INTEGER lineCount = 0;
    GetScatterCols(S.EastingScatter, S.NorthingScatter, S.ElevationScatter, S.DataScatter, S.TopoScatter,
                   S.FirstRow, S.LastRow, path, CODE, lineCount, status);
    return status == 0;
  }, r);
}

void ImportRegional(Profile& P, int& STATUS, Settings& S, INTEGER& ISKIP) {
  FileRecords r;
  r.profile = &P;
  r.settings = &S;
  STATUS = importText(FileFormatId::Regional, [&](const std::string& path) {
    int status = -1;
    GetColsRegional(S.SpaceColumn, S.ModelResistColumn, ISKIP, S.FirstRow, S.LastRow, path, status);
    // The dialog's skip count reaches the records before the read, because importText runs the
    // columns step first.
    r.skip = ISKIP;
    return status == 0;
  }, r);
}

void OvgDataFileIO(Profile& PROFILE, char MODE, std::string& FNAME, bool& STATUS) {
  STATUS = true;
  // Only 'R' or 'r' is handled; any other mode shows a message and leaves STATUS true.
  if (MODE != 'R' && MODE != 'r') {
    WINMSG(std::string("Unknown case selection in SUBROUTINE OvgDataFileIO: ") + MODE);
    return;
  }
  const FileFormat& f = FileFormatOf(FileFormatId::SiblingAscii);
  if (!ChooseFile(f, false, FNAME)) return;
  FileRecords r;
  r.profile = &PROFILE;
  // The result is inverted against readShown: false means the read was done.
  STATUS = readShown(f, FNAME, r) != 0;
}

void ORXImport(Profile& PROFILE, GraphFrame& MAPVIEW, bool& STATUS) {
  STATUS = true;
  const FileFormat& f = FileFormatOf(FileFormatId::SiblingBinary);
  std::string path;
  if (!ChooseFile(f, false, path)) return;
  FileRecords r;
  r.profile = &PROFILE;
  // The binary sibling reader also receives the map frame, so it can change it along with the
  // profile.
  r.map = &MAPVIEW;
  STATUS = readShown(f, path, r) != 0;
}

void WADIIN(Profile& PROFILE, INTEGER& STATUS) {
  STATUS = -1;
  const FileFormat& f = FileFormatOf(FileFormatId::Wadi);
  std::string path;
  if (!ChooseFile(f, false, path)) return;
  FileRecords r;
  r.profile = &PROFILE;
  STATUS = readShown(f, path, r);
}

namespace {

enum class DatabaseAction { Load, Reload, Open, Save, SaveAs, Unknown };

DatabaseAction databaseAction(std::string_view word) {
  std::string w;
  for (char ch : word)
    if (ch != ' ') w += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  if (w == "LOAD") return DatabaseAction::Load;
  if (w == "RELOAD") return DatabaseAction::Reload;
  if (w == "OPEN") return DatabaseAction::Open;
  if (w == "SAVE") return DatabaseAction::Save;
  if (w == "SAVEAS") return DatabaseAction::SaveAs;
  return DatabaseAction::Unknown;
}

constexpr std::string_view DATABASE_FILTER = "Korveld Binary File|*.KRV|";
constexpr std::string_view DATABASE_TITLE = "Korveld Binary File";

}  // namespace

void ProfileDBFileIO(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF, std::string_view ACTION,
                     std::string_view PATH, int& STATUS, DatabaseFile& DB) {
  STATUS = -1;
  const DatabaseAction action = databaseAction(ACTION);
  const bool reading =
      action == DatabaseAction::Load || action == DatabaseAction::Reload || action == DatabaseAction::Open;
  // Only the first 24 characters of TITLE are searched for '*'.
  const bool titleHoldsStar = std::find(PL.TITLE.c, PL.TITLE.c + 24, '*') != PL.TITLE.c + 24;
  std::string path;
  bool chosen = false;
  switch (action) {
    case DatabaseAction::Load:
      path = trimmed(PATH);
      break;
    case DatabaseAction::Reload:
      // Reload uses the open database's path, or one derived from the title when none is known.
      path = DB.PATH.empty() ? DatabasePathFromTitle(PL.TITLE) : DB.PATH;
      break;
    case DatabaseAction::Save:
      // A title holding '*' makes Save fall through to the selector, exactly as Save As does.
      if (!titleHoldsStar) {
        path = DB.PATH.empty() ? DatabasePathFromTitle(PL.TITLE) : DB.PATH;
        break;
      }
      [[fallthrough]];
    case DatabaseAction::Open:
    case DatabaseAction::SaveAs: {
      std::string selected;
      WSelectFile(DATABASE_FILTER, action == DatabaseAction::Open ? OPEN_FILE_FLAGS : SAVE_FILE_FLAGS, selected,
                  DATABASE_TITLE);
      if (KitDialogWindowInfo(4) != 1) return;
      path = trimmed(selected);
      // The writer is told whether the path came from the selector.
      chosen = true;
      break;
    }
    case DatabaseAction::Unknown:
      return;
  }
  // Load with a blank PATH, or a trimmed empty choice, returns -1 without any message.
  if (path.empty()) return;
  const FileOutcome out = reading ? ReadDatabaseFile(path, PL, MapView, ICURPROF, DB)
                                  : WriteDatabaseFile(path, chosen, PL, MapView, ICURPROF, DB);
  ShowFileOutcome(out);
  if (out.done()) STATUS = 0;
}

bool SyntheticsAvailable(const Profile& P) {
  if (P.LSYN) return true;
  WINMSG("Synthetics not available for output");
  return false;
}

bool ExportFlatAscii(const Profile& P, REAL NOISE, std::string& PATH, bool SYNTHETICS, std::int16_t& IDUM) {
  // The export refuses missing synthetics here too, with the same message, whichever command calls
  // it.
  if (SYNTHETICS && !SyntheticsAvailable(P)) return false;
  FileRecords r;
  r.source = &P;
  r.synthetics = SYNTHETICS;
  r.noise = NOISE;
  r.seed = &IDUM;
  return ExportWithFormat(FileFormatOf(FileFormatId::FlatData), PATH, r).done();
}

bool ExportFlatRegional(const Profile& P, std::string& PATH) {
  FileRecords r;
  r.source = &P;
  return ExportWithFormat(FileFormatOf(FileFormatId::FlatRegional), PATH, r).done();
}

bool ExportProfileXYZ(const Profile& P, std::string& PATH, bool SYNTHETICS, bool ELEVATIONS) {
  if (SYNTHETICS && !SyntheticsAvailable(P)) return false;
  FileRecords r;
  r.source = &P;
  r.synthetics = SYNTHETICS;
  r.elevations = ELEVATIONS;
  // Only the XYZ export lets a wildcard path open the selector.
  return ExportWithFormat(FileFormatOf(FileFormatId::XyzExport), PATH, r, true).done();
}

// The XYZ import asks the keep-changes question before it looks at the
// list, and refuses a full list and memory with the store's own words. Its
// parameter dialog fills the emptied element NPROF + 1, whose parameters and
// sensor mode every survey line of the file then receives.
ProfileImport XyzProfileImport(Settings& S, std::string_view CODE) {
  ProfileImport xyz;
  // The flag asks the keep-changes question before the list is inspected.
  xyz.keepChangesFirst = true;
  xyz.fullText = "TOO MANY PROFILES TO STORE IN SUBROUTINE StoreProfile";
  xyz.memoryText = "CANNOT ALLOCATE ARRAY IN ImportXYZProfiles";
  xyz.prepare = [CODE](Profile& P) { return AskDataParameters(P, CODE); };
  xyz.read = [&S, CODE](ProfileList& PL) {
    int status = -1;
    INTEGER last = 0;
    ImportXYZProfiles(PL, status, CODE, S, last);
    // A failed or cancelled read reports 0 as the last profile.
    return status == 0 ? static_cast<int>(last) : 0;
  };
  return xyz;
}

INTEGER ImportXyzProfileCommand(ProfileList& PL, Settings& S, std::string_view CODE) {
  // The empty third argument passes default options to ReadNewProfiles.
  return ReadNewProfiles(PL, XyzProfileImport(S, CODE), {});
}

}  // namespace korveld
