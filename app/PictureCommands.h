// Pictures of the map or profile window written to DXF, CGM or WMF files
// through the kit's hard-copy drivers, and the map printed.
#pragma once

namespace korveld {

struct Document;
struct Interaction;
struct Settings;
struct Views;

// Export > DXF / CGM / WMF Graphics File, from the map or the profile window: a file chosen for saving (Cancel
// or a blank name does nothing), an existing file of that name replaced, the
// window's picture drawn again into the file, then the window drawn again
// on the screen. A file that could not be written is reported.
void ExportDxfCommand(Document& D, Views& V, Interaction& I, Settings& S);
void ExportCgmCommand(Document& D, Views& V, Interaction& I, Settings& S);
void ExportWmfCommand(Document& D, Views& V, Interaction& I, Settings& S);

// File > Print: the printer driver selected; from the map window the
// printer dialog (Cancel does nothing), the map drawn onto the printer with
// the hourglass cursor, and the map drawn again on the screen. From the
// profile window the print selection (Cancel, or nothing chosen, does
// nothing), the printer dialog (Cancel does nothing), the chosen picture and
// listings of the working profile, and the profile window drawn again.
void PrintCommand(Document& D, Views& V, Interaction& I, Settings& S);

}  // namespace korveld
