// The document part of the program's state: the database with its file, the
// working profile (the copy of the current one), the scattered points of the
// last scatter import, and the model copies and clipboards. Routines that
// work on the data alone take this part.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FixedText.h"
#include "dbfile/ProfileDatabase.h"
#include "display/ScatterSet.h"
#include "engine/ForwardCalc.h"
#include "store/FixedArray1.h"
#include "store/ProfileRecords.h"

#include <string>

namespace korveld {

// The inducing field and the regional field kept by Copy for Paste.
struct FieldClipboard {
  bool filled = false;
  REAL FIELD = 0, FINC = 0, FDEC = 0;
};
struct RegionalClipboard {
  bool filled = false;
  FixedArray1<REAL, 5> REGX{}, REGY{};
  INTEGER NREG = 0;
};

struct Document {
  // --- the database and the current profile -------------------------------
  ProfileList PL;
  DatabaseFile DB;         // its file, the title of the last read or save, the hooks
  Profile WP;              // the working profile (copy of element ICURPROF)
  INTEGER ICURPROF = 0;    // current profile, 0 none
  FixedText<8> CXUNIT, CZUNIT;  // unit words of the current profile
  FixedText<6> PROPWORD{"dens: "};
  ScatterSet SC;           // scattered points of the last scatter import
  Profile TEMPPROF;        // scratch profile: the scatter import's data parameters, which
                           // the profiles projected or traced on the map start from
  std::string FILEPATH;    // path handed to the file operations
  INTEGER NREGSKIP = 0;    // lines to skip of the regional import, kept for the run
  bool databaseReplaced = false;  // a read began replacing the database (set by its hook)

  // --- model copies and clipboards ------------------------------------------
  Model ModelBackup;       // the last legal model during a drag
  ForwardDrag DragForward; // the synthetic values' sums while a drag recalculates as it moves
  Model ModelUndo;         // the model before a vertex deletion
  Model ModelClipboard;
  bool modelClipboardFilled = false;
  FieldClipboard FieldClip;
  RegionalClipboard RegionalClip;
};

}  // namespace korveld
