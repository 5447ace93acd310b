// The settings file: window placements, the last folder and the last
// database, import columns, view, grid and print switches, axis titles, text
// heights and offsets, line width and colours, kept between runs in one text
// file of "key=value" lines under section headers.
//
// Where the main program calls these:
//  - ReadIniSettings once at start-up, after the placement defaults are set
//    (Settings::setPlacementDefaults with the screen size) and before the
//    main window opens; then KitSetMode(S.Debug), the main window from the
//    placements, and later the database named by the returned last file
//    ("RELOAD") when the command line names none. The folder saved as
//    "LastDir=" is already current when it returns.
//  - WriteIniSettings once in the exit sequence, after the profile window was
//    closed (its placement stored) and the main window's placement taken,
//    before the database is released; the last file passed is the database
//    title of the last complete read or save (DatabaseFile::CDBTITLE).
//
// Where the file is:
//  - Read: the first of these that exists and opens as a file:
//      1. the per-user file ($XDG_CONFIG_HOME/Brakmoor, else
//         ~/.config/Brakmoor, or the file beside the program on a first
//         start when only that exists; see INIFILENAME);
//      2. the file beside the program;
//      3. the per-user file with ".INW" for ".INI": the copy an earlier
//         exit wrote but could not put in place;
//      4. the system-wide file /etc/xdg/Korveld.INI, used only when it is a
//         plain file that neither its group nor other users may change, in a
//         folder other users may not write (it can set the start folder and
//         the database loaded at start). No other shared folder is looked at.
//    None: every setting keeps its value and the last file is unchanged.
//  - Written: the per-user file (its folder is made when missing). The text
//    goes to the ".INW" file beside it (appended to a copy left by an earlier
//    exit), which then takes the ".INI" file's place. Nothing else is ever
//    written, renamed or deleted: a ".INW" that is a link or not a plain file
//    stops the writing, and a ".INI" that is a link is replaced, never
//    followed.
//
// The file holds "key=value" lines under section headers, keys
// case-sensitive. What cannot be read (an unknown line, a value that does
// not read) leaves its setting as it was; an integer outside the range its
// setting allows gives the setting's default.
#pragma once

#include "store/Settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace korveld {

// "Last File=" names the last database by its full path, so that it is
// found whatever folder is current at the next start; settings written
// before hold its bare name (at most 24 characters), found in the folder of
// "LastDir=". A value holding a "/" is a path.
bool IsLastFilePath(std::string_view value);

// Reads the settings file found as above into S. LASTFILE receives its "Last
// File=" value (blank when the file has none), a full path whole and a bare
// name cut to 24 characters; S.LASTFILE takes the bare name, or the
// database title of the path (DatabaseTitleFromPath). When no file is found
// both stay as they were and the result is false. Shows no message.
bool ReadIniSettings(Settings& S, std::string& LASTFILE);

// Writes every setting of S, and LASTFILE (a full path, or a bare name of at
// most 24 characters) as "Last File=", into the per-user settings file.
// Shows no message; a file that cannot be written leaves the settings file
// as it was.
void WriteIniSettings(const Settings& S, std::string_view LASTFILE);

// The files ReadIniSettings tries, in order (the system-wide one whether or
// not it can be trusted).
std::vector<std::string> SettingsFileCandidates();

}  // namespace korveld
