// The program's side of the file formats: choosing the file, calling the
// format's reader or writer (io/FileFormats.h) and showing its outcome.
// Readers and writers never ask or tell; these routines do, and nothing
// else of a command's file handling lives here.
#pragma once

#include "WBRKLib/Conventions.h"
#include "io/FileFormats.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korveld {

struct AppState;
struct DatabaseFile;
struct GraphFrame;
struct Model;
struct Profile;
struct ProfileImport;
struct ProfileList;
struct ScatterSet;
struct Settings;

// Asks for a file of format F when PATH is blank (with WILDCARDS also when
// it holds "*" or "?"): the open selector (OPEN_FILE_FLAGS) to read, the save
// selector (SAVE_FILE_FLAGS: overwrite question, the filter's extension
// appended) to write, with F's filter and title. True with PATH naming the
// file; false after Cancel or a blank name, nothing shown.
bool ChooseFile(const FileFormat& F, bool WRITING, std::string& PATH, bool WILDCARDS = false);

// The one export sequence: the file chosen (ChooseFile), F's writer called
// with R, its outcome shown. Returns the outcome (cancelled after a
// cancelled choice).
FileOutcome ExportWithFormat(const FileFormat& F, std::string& PATH, const FileRecords& R, bool WILDCARDS = false);

// The ASCII model file of profile P: MODE "R" reads the file into M, "W"
// writes M (io/ModelFile.h). A blank PATH asks for the file and receives the
// choice; Cancel ends the call quietly. A model the writer would refuse for
// a value that is no finite number is refused with the writer's message
// before a file is asked for. STATUS is -1 on entry and 0 after a
// successful read; writing leaves it at -1. Every message of the reader or
// writer is shown. A long read shows the progress window, whose Cancel
// stops it with M as it was (STATUS -1, nothing shown).
void MODAIO(const Profile& P, Model& M, std::string_view MODE, std::string& PATH, int& STATUS);

// The column-text profile import (io/AsciiProfileImport.h) into P: the
// file asked for, then the column dialog (dialogs/ColumnChoice.h) with S's
// import columns, CODE ("Grav" or "Mag ") labelling its data column and P's
// sensor mode; the dialog's OK writes the columns back into S. STATUS 0 when
// P received the file's stations, -1 otherwise (a cancelled selection or
// dialog, nothing shown; a refused file after its message).
void ImportAsciiProfile(Profile& P, int& STATUS, std::string_view CODE, Settings& S);

// The XYZ profile import (io/XyzImport.h) into PL: the file asked for, the
// column dialog with S's columns and the sensor mode of element NPROF + 1,
// then every survey line appended. STATUS 0 and ILAST the last profile
// stored when one was; -1 and 0 otherwise.
void ImportXYZProfiles(ProfileList& PL, int& STATUS, std::string_view CODE, Settings& S, INTEGER& ILAST);

// The scatter import (io/ScatterImport.h) into SC: the file asked for, the
// scatter column dialog (151) with S's scatter columns (CODE "Grav" or "Mag "
// labels its data column), the file read. STATUS 0 when SC was replaced by
// the file's points, -1 otherwise (a read error after some points leaves
// them in SC, STATUS -1).
void ImportScatterData(ScatterSet& SC, std::string_view CODE, Settings& S, int& STATUS);

// The regional import (io/RegionalImport.h) into P: the file asked for, the
// column dialog (147) with the station column S.SpaceColumn, the regional
// column S.ModelResistColumn and ISKIP (the caller keeps it for the whole
// run; the dialog's OK writes all three back), the file read. STATUS 0 when
// P received control points, -1 otherwise.
void ImportRegional(Profile& P, int& STATUS, Settings& S, INTEGER& ISKIP);

// The sibling program's ASCII data file (io/OvgDataFile.h): MODE 'R' reads
// FNAME into PROFILE; a blank FNAME asks for the file and receives the
// choice. STATUS is set on entry and cleared only when the file was read;
// a long read shows the progress window, whose Cancel leaves PROFILE as it
// was. MODE 'W' is refused with a message: no command writes this format.
void OvgDataFileIO(Profile& PROFILE, char MODE, std::string& FNAME, bool& STATUS);

// File > Import > ORVAN File: the sibling program's binary file
// (io/OrxImport.h) asked for and read. STATUS is set on entry and cleared
// only when the whole file was read; then PROFILE is the profile read and
// MAPVIEW holds the map axes of VER4 to VER9 files. Otherwise (cancel or a
// refused file, after its messages) both are left as they were.
void ORXImport(Profile& PROFILE, GraphFrame& MAPVIEW, bool& STATUS);

// The WADI VLF file (io/WadiImport.h) asked for and read into PROFILE.
// STATUS 0 when it was read, -1 otherwise (cancel, or a refused file after
// its message). No command or menu item reaches it: it keeps the WADI
// format readable without a place in the menus.
void WADIIN(Profile& PROFILE, INTEGER& STATUS);

// The profile database file (dbfile/ProfileDatabase.h): the one entry that
// loads, reloads, opens, saves and saves-as the whole ProfileList with the
// map frame and the current profile's index. ACTION (case ignored):
//  - "LOAD": reads the file PATH.
//  - "RELOAD": reads the database's file again: DB.PATH, or, when the
//    database has none (at start-up, after the caller put the last file's
//    name into TITLE), TITLE + ".KRV" in the current folder.
//  - "OPEN": reads a file chosen in the file selection.
//  - "SAVE": writes to DB.PATH when TITLE holds no "*" (without one, to
//    TITLE + ".KRV" in the current folder); with "*" as "SAVEAS".
//  - "SAVEAS": writes to a file chosen in the file selection.
// STATUS is 0 when the action was completed and -1 otherwise (Cancel, an
// unknown action, or any failure, after its messages); every message of the
// read or write is shown.
void ProfileDBFileIO(ProfileList& PL, GraphFrame& MapView, INTEGER& ICURPROF, std::string_view ACTION,
                     std::string_view PATH, int& STATUS, DatabaseFile& DB);

// True when P's synthetic values are valid (LSYN); otherwise shows the
// refusal (NO_SYNTHETICS, io/TextExport.h) and returns false.
bool SyntheticsAvailable(const Profile& P);

// The flat ASCII station export of P (io/FlatExport.h), observed data or,
// with SYNTHETICS, the synthetic values with NOISE percent of noise from the
// seed IDUM. Synthetics that are not valid are refused before the file is
// asked for; the file is asked for when PATH is blank, and Cancel or a blank
// name ends the call silently. True when the file was written; a failure's
// message is shown.
bool ExportFlatAscii(const Profile& P, REAL NOISE, std::string& PATH, bool SYNTHETICS, std::int16_t& IDUM);

// The flat ASCII export of P's regional control points, asked for and
// shown as ExportFlatAscii.
bool ExportFlatRegional(const Profile& P, std::string& PATH);

// The XYZ export of P (io/XyzExport.h): synthetics that are not valid are
// refused before the file is asked for; the file is asked for when PATH is
// blank or holds "*" or "?"; Cancel or a blank name ends the call silently.
// True when the file was written.
bool ExportProfileXYZ(const Profile& P, std::string& PATH, bool SYNTHETICS, bool ELEVATIONS);

// File > Import > XYZ Profile Data File, gravity (CODE "Grav") or magnetics
// (CODE "Mag "), as the import sequence runs it (app/NewProfile.h): the
// keep-changes question comes before a full list is refused; the gravity or
// magnetics parameter dialog on the emptied element NPROF + 1 (Cancel
// stops), then ImportXYZProfiles with S's columns, which appends and counts
// the file's profiles. S must outlive the description.
ProfileImport XyzProfileImport(Settings& S, std::string_view CODE);

// The same on the list alone: no keep-changes question, nothing made
// current. Returns the index of the last profile stored, 0 when none was
// (cancel or failure).
INTEGER ImportXyzProfileCommand(ProfileList& PL, Settings& S, std::string_view CODE);

}  // namespace korveld
