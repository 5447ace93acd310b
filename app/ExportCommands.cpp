/*
 * Runs the Export menu commands on the working profile D.WP. Each clears D.FILEPATH so the file
 * selector opens, calls the matching writer, and turns its false result into I.LCANCEL.
 */
#include "app/ExportCommands.h"

#include "app/Document.h"
#include "app/Interaction.h"
#include "app/ProfileDataCommands.h"
#include "app/FileCommands.h"

namespace korveld {

void ExportAsciiDataCommand(Document& D, Interaction& I) {
  D.FILEPATH.clear();
  if (!ExportFlatAscii(D.WP, 0.0f, D.FILEPATH, false, I.EXPORTSEED)) I.LCANCEL = true;
}

void ExportAsciiSyntheticsCommand(Document& D, Interaction& I) {
  if (!SyntheticsAvailable(D.WP)) {
    I.LCANCEL = true;
    return;
  }
  // A declined noise question returns without setting LCANCEL, unlike the refusal above or a
  // failed write.
  if (!AskSyntheticNoise(I)) return;
  D.FILEPATH.clear();
  if (!ExportFlatAscii(D.WP, I.NOISEPCT, D.FILEPATH, true, I.EXPORTSEED)) I.LCANCEL = true;
}

void ExportXyzCommand(Document& D, Interaction& I) {
  D.FILEPATH.clear();
  if (!ExportProfileXYZ(D.WP, D.FILEPATH, false, true)) I.LCANCEL = true;
}

void ExportRegionalCommand(Document& D, Interaction& I) {
  D.FILEPATH.clear();
  if (!ExportFlatRegional(D.WP, D.FILEPATH)) I.LCANCEL = true;
}

}  // namespace korveld
