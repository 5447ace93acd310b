// The file formats the imports and exports read and write, one row each:
// its name, the file selector's filter and title, and its reader and writer.
// The import and export commands take the selector's words from here and
// call the row's reader or writer; adding a format is one reader/writer pair
// and one row.
//
// The reader and writer contract (every reader and writer of io/ and
// dbfile/ keeps it):
//  - A reader takes a path and the records it fills (and the choices the
//    user made before the file was read: columns, data type); a writer takes
//    a path and the records it writes. Neither asks for a file, shows a
//    message or asks a question.
//  - Both return a FileOutcome (WBRKLib/FileOutcome.h): done, cancelled or
//    failed, with the texts the user is to be shown (warnings gathered on
//    the way, then the success or failure message), which the command shows.
//  - A failed read leaves the records it was given as they were, unless its
//    header says otherwise (readers that add profiles one by one keep those
//    stored before the failure). A writer writes beside its target and puts
//    the file in place only when it is complete.
//  - A reader of large files tells FileRecords::progress of the bytes read;
//    when it answers false the read stops, Cancelled, its records as they
//    were.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korveld {

struct GraphFrame;
struct Model;
struct Profile;
struct ProfileList;
struct ScatterSet;
struct Settings;

// What one row's reader fills or writer writes, and what the user chose for
// it; each format uses the members its reader and writer name and leaves
// the others alone.
struct FileRecords {
  Profile* profile = nullptr;        // the profile read into
  Model* model = nullptr;            // the model read into
  const Profile* source = nullptr;   // the profile written
  const Model* sourceModel = nullptr;  // the model written (of SOURCE)
  ProfileList* profiles = nullptr;   // the list profiles are appended to
  ScatterSet* scatter = nullptr;     // the scattered points read
  GraphFrame* map = nullptr;         // map axes some files carry
  const Settings* settings = nullptr;  // the import columns
  std::string_view code = "Grav";    // data type code: "Grav" or "Mag "
  INTEGER skip = 1;                  // lines passed over after each regional point
  INTEGER last = 0;                  // out: index of the last profile stored
  // Told of the bytes read by the readers of large files (XYZ profiles,
  // column text, scatter points, regional, the ASCII model, the sibling
  // ASCII data), which stop, cancelled, when it answers false.
  FileProgress progress;
  // Exports: synthetic values in place of the observed ones, with NOISE
  // percent of random noise drawn from the caller's SEED; the XYZ export's
  // elevation columns.
  bool synthetics = false;
  REAL noise = 0;
  std::int16_t* seed = nullptr;
  bool elevations = true;
};

using FileReader = FileOutcome (*)(const std::string& PATH, FileRecords& R);
using FileWriter = FileOutcome (*)(const std::string& PATH, const FileRecords& R);

enum class FileFormatId {
  XyzProfiles,    // survey lines of an XYZ file, one profile each
  ColumnText,     // one profile from a column-text file
  Scatter,        // scattered map points
  Regional,       // regional control points of a profile
  ModelText,      // the ASCII model file
  SiblingBinary,  // the sibling program's binary model file
  SiblingAscii,   // the sibling program's ASCII data file
  Wadi,           // the WADI VLF instrument file
  FlatData,       // flat ASCII stations (observed or synthetic)
  FlatRegional,   // flat ASCII regional control points
  XyzExport,      // the XYZ export of one profile
};

struct FileFormat {
  FileFormatId id;
  std::string_view name;    // what the format is, for tests and logs
  std::string_view filter;  // the file selector's filter ("name|*.EXT|")
  std::string_view title;   // the file selector's title
  FileReader read;          // null when nothing reads the format
  FileWriter write;         // null when nothing writes it
};

// The file selector's flags for choosing a file to read (must exist) and a
// file to write (asks before overwriting, the filter's extension appended).
inline constexpr int OPEN_FILE_FLAGS = 42;
inline constexpr int SAVE_FILE_FLAGS = 47;

// Every format, in FileFormatId order.
std::span<const FileFormat> FileFormats();
const FileFormat& FileFormatOf(FileFormatId ID);

}  // namespace korveld
