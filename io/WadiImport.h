// The WADI VLF instrument file (".WAD"): readings of the in-phase and
// quadrature components along several survey lines, sorted into a grid of
// lines by stations and stored as a profile's VLF reading grid. No command
// or menu item reaches this import (WADIIN, app/FileCommands.h, is its only
// entry); it keeps the file format and the grid rules.
//
// File: text records of 80 characters (the rest of a longer line is not
// read), words separated by blanks, only the first word of a header record
// counting:
//   record 1          survey title (its first 20 characters name the profile)
//   line record       line number with direction letters ("100N", "250W"):
//                     S or W make it negative, E or W mark an east-west
//                     line; the letters are dropped before the number is read
//   frequency record  the frequency of the line's readings
//   count record      the number of point records that follow
//   point records     station coordinate, in-phase value, quadrature value
// Line, frequency, count and point records repeat to the end of the file;
// every line runs in the direction of the first.
//
// The profile: PNAME, DTYPE "VLF In-Phase/Quad", DSOURCE "ABEM WADI",
// DUNITS "%" and "%", NCOMP and NPANE 2; the grid counts NGRIDSTN (stations)
// and NGRIDLIN (lines) and their copies; GRIDLINE the line coordinates
// (rounded), GRIDINPH and GRIDQUAD the readings (missing 1e20 where a line
// has no reading at a station), GRIDVAL3 the line's frequency in every cell
// (held as the REAL's bits). The station arrays hold the stations of the
// grid: PLINSTAT the station coordinates, PLINEAST and PLINNORT the station
// and line coordinates by the lines' direction, PLINDAT the readings of the
// first line, elevations 0, synthetic and regional values missing. The data
// axes are autoscaled; the model is empty.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/FileOutcome.h"

#include <string>
#include <string_view>
#include <vector>

namespace korveld {

struct Profile;

inline constexpr int WADI_MAXLINES = 1000;
inline constexpr int WADI_MAXSTATIONS = 1000;

// The readings sorted by line and station, both coordinates ascending.
struct WadiGrid {
  std::vector<REAL> LINES;     // line coordinates
  std::vector<REAL> FREQS;     // frequency of each line
  std::vector<REAL> STATIONS;  // station coordinates
  std::vector<std::vector<REAL>> INPH, QUAD;  // [line][station], 1e20 where no reading
};

// Puts one reading into GRID: a line coordinate above 1e10 is ignored; a new
// line or station is inserted in order with every cell of its row or column
// missing (a new line keeps FREQ). False when the reading would be a 1001st
// line ("TOO MANY LINES IN DATA SET") or station ("TOO MANY STATIONS IN DATA
// SET"): the reading is dropped and the message added to OUT (when given)
// unless WARNED already holds it (it is then added). True otherwise.
bool WadiGridInsert(WadiGrid& GRID, REAL LINE, REAL FREQ, REAL STATION, REAL INPH, REAL QUAD,
                    std::vector<std::string>* WARNED = nullptr, FileOutcome* OUT = nullptr);

// Opens column COLUMN (1-based) of every one of the NROWS rows of ROWLEN
// values in A: the cells from COLUMN on move up SHIFT places (the last SHIFT
// of each row are lost) and the SHIFT cells from COLUMN become missing.
void WadiGridOpenColumn(REAL* A, int ROWLEN, int NROWS, int COLUMN, int SHIFT);

// Reads the WADI file PATH into P (the profile described at the top; line
// and station coordinates as written, readings in percent, frequencies as
// written). Done when the file was read to its end, the outcome holding the
// grid's warnings and where reading ended. Failed, P unchanged: a blank
// name (cancelled); a file that is missing, not a regular file or cannot be
// opened; a line whose direction differs from the first line's; a record
// of a line's group missing; a field that is not a number; no reading at
// all; refused memory. The read errors name the record and the file.
FileOutcome ReadWadiFile(const std::string& PATH, Profile& P);

}  // namespace korveld
