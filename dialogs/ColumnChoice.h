// The column choice dialogs of the text imports: the start of the file in a
// preview and, for each quantity, the blank-separated column it stands in
// (counted from 1; 0 = not in the file). The column variables are the
// caller's (the import columns of Settings); each dialog shows them and, on
// OK, writes the user's choice back.
//
// NAME is the file, with or without its folder. The preview shows the start
// of the file (its first 32767 bytes) as it is; NLINES (where given) counts
// the line feeds of the whole file. A column variable of 0 or more is shown
// in its field; a negative one leaves the dialog's own default there. The
// row range FIRSTROW, LASTROW is shown and remembered (a value of 0 or less:
// its check box off), never applied by an import.
//
// STATUS: 0 after OK, every column field (hidden ones included) and the row
// range read back into the variables; -1 after Cancel, nothing changed; set
// without a dialog when the file cannot be read (its message shown, the
// variables unchanged). An empty file shows its message and still opens the
// dialog with an empty preview.
#pragma once

#include "WBRKLib/Conventions.h"

#include <string_view>

namespace korveld {

// Dialog 182 "XYZ File Columns" (the XYZ and column-text profile imports):
// easting, northing, elevation, station (distance along the line), data and
// a sixth column ("Column for Topog:", shown only for sensor modes 3 and 4).
// CODE labels the data column: "Column for Grav:" for "Grav" and "GMag",
// "Column for Mag:" for "Mag ", "Col for Tilt Angle:" for any other code,
// which also shows the "Percent" and "ppm" buttons. SENSMODE labels the
// elevation column: "Col for Sensor Elev:" for 4 and above, "Col for Sensor
// Height:" for 3, "Column for Elevation:" below.
void GetColsXYZGravMagVLF(INTEGER& IEAST, INTEGER& INORTH, INTEGER& IELEV, INTEGER& ISTAT, INTEGER& IDATA,
                          INTEGER& ISIXTH, INTEGER& FIRSTROW, INTEGER& LASTROW, std::string_view NAME,
                          std::string_view CODE, INTEGER SENSMODE, INTEGER& NLINES, int& STATUS);

// Dialog 151 "XYZ Scatter File Columns": easting, northing, elevation, data
// and topography (its field always hidden). CODE labels the data column as
// above; any other code keeps the dialog's own label.
void GetScatterCols(INTEGER& IEAST, INTEGER& INORTH, INTEGER& IELEV, INTEGER& IDATA, INTEGER& ITOPO,
                    INTEGER& FIRSTROW, INTEGER& LASTROW, std::string_view NAME, std::string_view CODE,
                    INTEGER& NLINES, int& STATUS);

// Dialog 147 "Flat ASCII File Columns" (the regional import): the station
// and regional columns and the number of lines to skip.
void GetColsRegional(INTEGER& ISTAT, INTEGER& IREG, INTEGER& ISKIP, INTEGER& FIRSTROW, INTEGER& LASTROW,
                     std::string_view NAME, int& STATUS);

}  // namespace korveld
