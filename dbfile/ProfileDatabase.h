// The profile database file (.KRV): the one entry that loads, reloads, opens,
// saves and saves-as the whole ProfileList with the map frame and the current
// profile's index.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "WBRKLib/GraphFrame.h"
#include "dbfile/DatabaseHooks.h"

#include <string>
#include <string_view>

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

// ACTION (case ignored):
//  - "LOAD": reads the file PATH.
//  - "RELOAD": reads the database's file again: DB.PATH, or, when the
//    database has none (at start-up, after the caller put the last file's
//    name into TITLE), TITLE + ".KRV" in the current folder.
//  - "OPEN": reads a file chosen in the file selection.
//  - "SAVE": writes to DB.PATH when TITLE holds no "*" (without one, to
//    TITLE + ".KRV" in the current folder); with "*" as "SAVEAS".
//  - "SAVEAS": writes to a file chosen in the file selection.
// A ".KRV" extension is matched without regard to case where the name is
// made from the title; paths are used as they are, never changed in case.
//
// STATUS is 0 when the action was completed and -1 otherwise (Cancel, an
// unknown action, or any failure after its message). On success the title
// becomes the file's name without folder, cut at its first "." and at 24
// characters, DB.CDBTITLE takes it, DB.PATH the file's full path, and LSAVED
// is true.
//
// Reading: a read that fails before the DATAHEAD record was taken (missing
// or unreadable file, wrong magic, a DATAHEAD whose NPROF is outside
// 0..100) leaves the database, the map frame, ICURPROF, the title and DB as
// they were. From DATAHEAD on the database is replaced; a read that fails
// later keeps the profiles read in full (NPROF counts only those), gives the
// title the file's name followed by " *" so that the next Save asks for a
// name, empties DB.PATH and leaves LSAVED as it was. A file that ends with
// ENDFILE before every promised profile was read fails in the same way.
// ICURPROF outside 1..NPROF becomes 0.
//
// Saving writes the whole file to a private temporary file beside the
// target (IFileOpenReplacing) and puts it in the target's place only when
// every byte was written and is on the disk; the file keeps the mode and,
// where allowed, the owner of the one it replaces. A failed save ("CANNOT
// OPEN FILE: " + path + line break + the system's words for the cause, or
// "WRITE ERROR AT BYTE ...") removes its temporary file and leaves the old
// file, the title, LSAVED and DB as they were; temporary files left by a
// killed save never stand in the way of a later one.
void ProfileDBFileIO(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF, std::string_view ACTION,
                     std::string_view PATH, int& STATUS, DatabaseFile& DB);

// The title of a database file: the name after the last "/" or "\", cut at
// its first "." (the whole name when it has none or begins with one), at
// most 24 characters.
FixedText<24> DatabaseTitleFromPath(std::string_view path);

}  // namespace korveld
