// Pictures of the map or profile window written to DXF, CGM or WMF files
// through the kit's hard-copy drivers, and the map printed.
#pragma once

namespace korveld {

struct AppState;

// Export > DXF / CGM / WMF Graphics File (ID 40059 DXF, 40029 CGM, 40030
// WMF), from the map or the profile window: a file chosen for saving (Cancel
// or a blank name does nothing), an existing file of that name replaced, the
// window's picture drawn again into the file, then the window drawn again
// on the screen. A file that could not be written is reported.
void PictureExportCommand(AppState& A, int id);

// File > Print (ID 40022): the printer driver selected; from the map window
// the printer dialog (Cancel does nothing), the map drawn onto the printer
// with the hourglass cursor, and the map drawn again on the screen. From the
// profile window the print selection and listings follow (ProfileDataCommand).
void PrintCommand(AppState& A, int id);

}  // namespace korveld
