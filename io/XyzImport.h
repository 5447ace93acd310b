// The XYZ profile import: a text file of survey lines, each opened by a
// keyword line holding LINE and followed by rows of numbers, becomes one new
// profile per survey line at the end of the profile list. Also the number
// reading and the line cleaning that the profile-data text imports share.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"
#include "WBRKLib/FileProgress.h"

#include <string>
#include <string_view>

namespace korveld {

struct ProfileList;
struct Settings;

// Reads FIELD as a number, its blanks ignored: true with VALUE set when it
// is one; a field of blanks only reads as 0. False (VALUE unchanged) when
// the field is not a number or the number lies beyond the REAL range.
// Numbers are read strictly, in the free-field way: an optional sign,
// digits with an optional point (at least one digit), an optional exponent
// written with E or D ("1.5E3", "1.5D-03") or as a bare sign ("1.5+03");
// nothing else ("inf", "nan", hexadecimal, "12ABC") is a number.
bool ReadRealField(std::string_view FIELD, REAL& VALUE);

// Takes the next blank-delimited word of TEXT(1:LENGTH) from IPOS on and
// moves IPOS past it. Returns true when the word is not a number (VALUE
// unchanged). Otherwise false, with VALUE = the number; a word holding "*"
// anywhere gives the missing value 1.0e20; no word left gives 0.0. The whole
// word is read, however long.
bool ReadNextReal(const char* TEXT, int LENGTH, int& IPOS, REAL& VALUE);

// Cleans one line as the profile-data text imports read it: bytes outside
// the printable sets to blanks (so a tab separates words), "," to blanks,
// letters to upper case. Words are then delimited by blanks only and
// counted from 1.
void CleanImportLine(std::string& LINE);

// Puts a blank before every minus sign that has none, so that "12-3" gives
// the two words 12 and -3. A minus right after an exponent letter (E or D
// following a digit or a point) stays: "-2.5000E-01" stays one word.
void SplitMinusSigns(std::string& LINE);

// PATH's name without its folder, as the text imports' messages show it.
std::string withoutFolder(std::string_view PATH);

// The column imports' warning that line LINE of file NAME has no word in
// column COLUMN; COORDINATE: such rows are dropped, else read as missing.
std::string LackingColumnText(int COLUMN, int LINE, std::string_view NAME, bool COORDINATE);

// The gate of the profile-data text imports before a file is read: the
// readers' gate (CheckReadFile, WBRKLib/FileHand.h) naming the file by its
// name without its folder.
bool CheckImportFile(const std::string& PATH, FileOutcome& OUT);

// Reads the XYZ file PATH and appends each survey line of two or more rows
// to PL as a profile (NPROF raised, the profile's model made anew with its
// topography from the stations, its geometry from its end stations, its
// axes autoscaled); PL.LSAVED becomes false. S gives the columns of the
// quantities (easting, northing, elevation, distance, data and a sixth,
// the surface in sensor modes 3 and 4); CODE is StoreProfile's type code,
// "Grav" or "Mag ". Element NPROF + 1 holds the data parameters the user
// chose (units, inducing field, sensor mode and height, density and
// susceptibility units, data type), which every profile of the file gets;
// the data type only when it is one of CODE's kind. Distances and
// elevations are in the file's units; a "*" or a missing word of a chosen
// column reads as the missing value.
//
// Done when at least one profile was stored, ILAST its index; the outcome
// carries the warnings gathered (columns missing from rows, an early end).
// The import may end early, after a read error, a word that is no number,
// a full list or refused memory: the profiles stored before stay. Failed
// when no profile was stored (ILAST 0, PL as it was): a file that cannot
// be read (missing, not a regular file, not opened), one without a survey
// line of two rows, or an early end before the first.
//
// PROGRESS hears of the bytes read every few thousand lines; when it
// answers false the import stops and the list is put back as it was (the
// profiles stored so far taken out, the count, the saved flag, the names
// and element NPROF + 1 as they were): Cancelled, ILAST 0, nothing to show.
FileOutcome ReadXyzProfiles(const std::string& PATH, ProfileList& PL, std::string_view CODE, const Settings& S,
                            INTEGER& ILAST, const FileProgress& PROGRESS = {});

}  // namespace korveld
