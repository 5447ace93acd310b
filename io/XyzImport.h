// The XYZ profile import: a text file of survey lines, each opened by a
// keyword line holding LINE and followed by rows of numbers, becomes one new
// profile per survey line at the end of the profile list. Also the number
// reading and the line cleaning that the profile-data text imports share.
//
// Text lines: each line is read up to 1024 characters (the rest of a longer
// line is dropped, never read as a line of its own); bytes outside the
// printable sets become blanks (so a tab separates words), "," becomes a
// blank and letters become upper case. Words are delimited by blanks only
// and counted from 1.
//
// Numbers are read strictly, in the free-field way: an optional sign, digits
// with an optional point (at least one digit), an optional exponent written
// with E or D ("1.5E3", "1.5D-03") or as a bare sign ("1.5+03"), blanks
// inside the field ignored. Nothing else is a number: no "inf", "nan",
// hexadecimal, or text after the number ("12ABC").
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>
#include <string_view>

namespace korveld {

struct ProfileList;
struct Settings;

// Reads FIELD as a number, its blanks ignored: true with VALUE set when it
// is one; a field of blanks only reads as 0. False (VALUE unchanged) when
// the field is not a number or the number lies beyond the REAL range.
bool ReadRealField(std::string_view FIELD, REAL& VALUE);

// Takes the next blank-delimited word of TEXT(1:LENGTH) from IPOS on and
// moves IPOS past it. Returns true when the word is not a number (VALUE
// unchanged). Otherwise false, with VALUE = the number; a word holding "*"
// anywhere gives the missing value 1.0e20; no word left gives 0.0. The whole
// word is read, however long.
bool ReadNextReal(const char* TEXT, int LENGTH, int& IPOS, REAL& VALUE);

// Cleans one line as the profile-data text imports read it: bytes outside
// the printable sets to blanks, "," to blanks, letters to upper case.
void CleanImportLine(std::string& LINE);

// Puts a blank before every minus sign that has none, so that "12-3" gives
// the two words 12 and -3. A minus right after an exponent letter (E or D
// following a digit or a point) stays: "-2.5000E-01" stays one word.
void SplitMinusSigns(std::string& LINE);

// PATH's name without its folder, as the text imports' messages show it.
std::string withoutFolder(std::string_view PATH);

// The column imports' warning about a row too short for a chosen column:
// "NO WORD IN COLUMN" COLUMN " ON LINE" LINE (both I5) " OF " NAME, then
// "; ROWS WITHOUT IT NOT READ" for a coordinate column (such rows are no
// stations or points) or "; READ AS MISSING".
std::string LackingColumnText(int COLUMN, int LINE, std::string_view NAME, bool COORDINATE);

// The gate of the profile-data text imports before a file is read: the
// readers' gate (CheckReadFile, WBRKLib/FileHand.h) naming the file by its
// name without its folder.
bool CheckImportFile(const std::string& PATH, FileOutcome& OUT);

// Reads the XYZ file PATH and appends every survey line of it as a
// profile to PL.
//
// Element NPROF + 1 holds the data parameters the user chose (the parameter
// dialog ran on it): units XUNIT, ZUNIT, inducing field FIELD, FINC, FDEC,
// sensor mode SENSMODE and height SENSHGT, DENUNIT and SUSUNIT, and the data
// type DTYPE with its unit DUNITS(1). Every profile of the file gets them;
// the data type only when it is one the parameter dialog of CODE's kind
// offers (it decides what the forward calculation computes), else the type
// StoreProfile gives CODE. Each element is emptied (arrays released, labels
// and model dropped) before a line is stored in it. S gives the columns.
//
// Survey lines: a LINE line opens one (its second word names it; with
// "S", "W", "N" and "E" taken out, the name's first 10 characters are the
// line value, negative for "S" or "W"). Rows follow; rows before the first
// LINE line are ignored. A line ends at the next LINE line, at a comment
// line ("/" in column 1 or 2) or a row that is not numeric after its rows,
// or at the end of the file. A line of two or more rows becomes a profile;
// a shorter line adds none and the import goes on. In a row, word c goes to
// every quantity whose column is c; "*" and a word missing for a chosen
// column (a row too short) read as the missing value, and the first such
// column of a stored line is named after the file ("NO WORD IN COLUMN ...
// ON LINE ...; READ AS MISSING"); a line none of whose rows holds the data
// word is not stored ("NO WORD IN DATA COLUMN ... ON LINE ...; LINE NOT
// STORED"); with no easting (northing) column and a northing (easting)
// column, the line value stands in for the easting (northing). Rows of a
// line with no distance column get their distances along the stations'
// best-fit line.
//
// Sensor elevation by the sensor mode (one-component CODEs; the sixth
// column is the surface in modes 3 and 4, the second value of two-component
// codes otherwise): 1: the elevation column is the surface and the sensor's
// elevation; 2: the sensor is SENSHGT above that surface; 3: the surface
// comes from the sixth column and the elevation column is the sensor height
// above it; 4: the surface comes from the sixth column and the elevation
// column is the sensor's elevation. The model's topography follows the
// surface.
//
// Each stored line: NPROF is raised, the profile's model made anew (no
// bodies, topography from the stations), its geometry set from its first
// and last stations and its axes autoscaled; ILAST is its index and
// PL.LSAVED becomes false.
//
// Done when at least one profile was stored (ILAST the last), failed
// otherwise (ILAST 0). The import ends early, keeping the profiles stored so
// far, with a warning: a read error ("READ ERROR ON INPUT FILE: ..."), a
// word that is not a number among the words 2 to m + 1 of a row, m the
// highest chosen column ("READ ERROR OR BAD DATA IN FILE;..."), a refusal of
// StoreProfile (a full list: "TOO MANY PROFILES TO STORE IN SUBROUTINE
// StoreProfile") or no memory left ("CANNOT ALLOCATE ARRAY IN
// ImportXYZProfiles"). A file that gives no profile without any of these
// warns "NO LINE KEYWORD EXISTS FOR INPUT DATA". Nothing is read from a
// missing file ("FILE NOT FOUND: "), one that is not a regular file or one
// that cannot be opened ("CANNOT OPEN FILE: ").
//
// CODE: "Grav" or "Mag " (StoreProfile's type code).
FileOutcome ReadXyzProfiles(const std::string& PATH, ProfileList& PL, std::string_view CODE, const Settings& S,
                            INTEGER& ILAST);

}  // namespace korveld
