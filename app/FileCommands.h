// The program's side of the file formats: choosing the file, calling the
// format's reader or writer (io/FileFormats.h) and showing its outcome.
// Readers and writers never ask or tell; these routines do, and nothing
// else of a command's file handling lives here.
#pragma once

#include "WBRKLib/Conventions.h"
#include "io/FileFormats.h"

#include <string>
#include <string_view>

namespace korveld {

struct AppState;
struct Model;
struct Profile;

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
// choice; Cancel ends the call quietly. STATUS is -1 on entry and 0 after a
// successful read; writing leaves it at -1. Every message of the reader or
// writer is shown.
void MODAIO(const Profile& P, Model& M, std::string_view MODE, std::string& PATH, int& STATUS);

}  // namespace korveld
