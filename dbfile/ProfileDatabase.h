// The profile database file (.KRV): the one entry that loads, reloads, opens,
// saves and saves-as the whole ProfileList with the map frame and the current
// profile's index.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "dbfile/DatabaseHooks.h"

#include <string>

namespace korveld {

struct ProfileList;

// What the database actions remember between calls, owned by the main
// program together with its ProfileList.
struct DatabaseFile {
  // Full path of the file the database was last read from or saved to;
  // empty when the database has no file (a new database, or one that was
  // read only in part). SAVE and RELOAD use it, whatever folder a later
  // file selection made current.
  std::string PATH;
  // The title as it was after the last complete read or save: the name the
  // settings keep as "Last File=".
  FixedText<24> CDBTITLE;
  DatabaseHooks hooks;
};

// Reads the database file PATH into PL, the map frame MapView and the
// current profile's index ICURPROF. Done: the whole file was read; the title
// becomes the file's name without folder, cut at its first "." and at 24
// characters, DB.CDBTITLE takes it, DB.PATH the file's full path, and LSAVED
// is true. The outcome holds the skipped records' messages.
//
// Failed, with its messages: a read that fails before the DATAHEAD record
// was taken (missing or unreadable file, a file longer than
// DB_MAX_FILE_BYTES, wrong magic, a DATAHEAD whose NPROF is outside 0..100)
// leaves the database, the map frame, ICURPROF, the title and DB as they
// were. A file too long is refused before it is opened: "CANNOT OPEN FILE: "
// + PATH + line break + "FILE TOO LARGE: <size> BYTES (AT MOST
// 2147483647)". From DATAHEAD on the database is replaced; a read that
// fails later keeps the profiles read in full (NPROF counts only those),
// gives the title the file's name followed by " *" so that the next Save
// asks for a name, empties DB.PATH and leaves LSAVED as it was. A file that
// ends with ENDFILE before every promised profile was read fails in the same
// way. ICURPROF outside 1..NPROF becomes 0.
FileOutcome ReadDatabaseFile(const std::string& PATH, ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF,
                             DatabaseFile& DB);

// Writes PL, MapView and ICURPROF as the database file PATH. With NAMED (a
// file the user chose) the title written is the file's. Done: the title
// becomes the file's name (as for reading), DB.CDBTITLE takes it, DB.PATH the
// file's full path and LSAVED is true.
//
// The whole file is written to a private temporary file beside the target
// (IFileOpenReplacing) and put in the target's place only when every byte
// was written and is on the disk; the file keeps the mode and, where
// allowed, the owner of the one it replaces. Failed ("CANNOT OPEN FILE: " +
// path + line break + the system's words for the cause, or "WRITE ERROR AT
// BYTE ..."): the temporary file is removed and the old file, the title,
// LSAVED and DB are left as they were; temporary files left by a killed save
// never stand in the way of a later one, which removes them.
//
// A database whose file would be longer than DB_MAX_FILE_BYTES (the most
// the reader takes) is refused before anything is written, with "CANNOT
// SAVE FILE: " + PATH + line break + "FILE TOO LARGE: <size> BYTES (AT
// MOST 2147483647)", and leaves all of that as it was too.
FileOutcome WriteDatabaseFile(const std::string& PATH, bool NAMED, ProfileList& PL, const GraphFrame& MapView,
                              INTEGER ICURPROF, DatabaseFile& DB);

// The length in bytes of the file WriteDatabaseFile writes for PL, from the
// counts alone (nothing is written, no array is read), however long.
long long DatabaseFileBytes(const ProfileList& PL);

// TITLE + ".KRV" in the current folder; an existing file whose extension
// differs only in case is taken instead. Empty for a blank title.
std::string DatabasePathFromTitle(const FixedText<24>& TITLE);

// The title of a database file: the name after the last "/" or "\", cut at
// its first "." (the whole name when it has none or begins with one), at
// most 24 characters.
FixedText<24> DatabaseTitleFromPath(std::string_view path);

}  // namespace korveld
