// File names: where the settings file lives, a path stripped down to its
// file name, and a text cleaned for use as a file name. Texts are
// blank-padded fixed-length fields of at most 255 characters, except the
// whole settings-file path of SettingsFilePath.
//
// Where the settings file lives:
//  - Its name is the program's file name in upper case with ".INI" (the
//    program `korveld` gives KORVELD.INI; a name ending in ".EXE" has that
//    replaced). It always ends in ".INI", so it is never the program itself.
//  - The per-user settings folder is "Brakmoor" in the user's configuration
//    folder: $XDG_CONFIG_HOME, or $HOME/.config when that is unset (a
//    relative $XDG_CONFIG_HOME is ignored). Folders made here are private to
//    the user (0700).
//  - "Beside the program" means the folder of the executable.
//  - Paths are used as they are: never upper-cased.
#pragma once

#include "WBRKLib/FixedText.h"

#include <string>

namespace korveld {

// The longest path INIFILENAME and USERDIRECTORYNAME put into their fields.
inline constexpr int MAX_PATH_CHARS = 255;

// The settings-file path, whole whatever its length:
//  - no per-user configuration folder ($XDG_CONFIG_HOME and $HOME unset):
//    the file beside the program;
//  - the per-user folder exists: FOLDER/NAME;
//  - LCREATE: the folder is made, FOLDER/NAME (also when making it fails);
//  - otherwise the file beside the program when it exists and opens (an
//    installed settings file read on the first start), else FOLDER/NAME.
// Empty when the program's path names no file.
std::string SettingsFilePath(bool LCREATE);
// CFILE(1:min(len, 255)) := SettingsFilePath(LCREATE), blank-padded. A path
// that does not fit the field gives a blank CFILE, never a cut one.
void INIFILENAME(char* CFILE, int len, bool LCREATE);
template <int N> void INIFILENAME(FixedText<N>& CFILE, bool LCREATE) {
  static_assert(N >= MAX_PATH_CHARS, "the settings-file path takes 255 characters");
  INIFILENAME(CFILE.data(), N, LCREATE);
}

// The per-user settings folder itself, made when missing; the program's path
// when there is no per-user configuration folder. Blank when it does not fit.
void USERDIRECTORYNAME(char* CFILE, int len);
template <int N> void USERDIRECTORYNAME(FixedText<N>& CFILE) { USERDIRECTORYNAME(CFILE.data(), N); }

// PATH(1:L) := the part after the last "/" or "\" (file name with
// extension), left-justified and blank-padded; blank when PATH ends in one.
void FILENAMEEXTONLY(char* PATH, int L);
// As FILENAMEEXTONLY, then blanked from the first "." on: the bare name
// (/data/SITE.A.KRV gives SITE).
void FILENAMEONLY(char* PATH, int L);
template <int N> void FILENAMEEXTONLY(FixedText<N>& PATH) { FILENAMEEXTONLY(PATH.data(), N); }
template <int N> void FILENAMEONLY(FixedText<N>& PATH) { FILENAMEONLY(PATH.data(), N); }

// Every character of C(1:LC) with code 0-31 or one of < > \ / | : " ? *
// becomes CHR.
void VALIDATEFILENAME(char* C, int LC, char CHR);

} // namespace korveld
