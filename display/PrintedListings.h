// File > Print of the profile window: the picture and the printed listings
// of a profile (its station table with headings, and the regional and body
// sections), drawn as text on portrait pages of 7.5 x 12 user units through
// the kit's hard copy (a printer or a PDF file). The profile is only read.
//
// Pages: the first carries the profile's name and data type centred at its
// top; every further page the name at the left and "Page nn" at the right.
// A line that would come below 1.5 line heights from the bottom goes to a new
// page instead. Text is black, in the listing font (ListingFont
// below) scaled by 0.55 for everything but the title lines.
//
// All pages of one print-out are one hard-copy job (the picture first, in
// landscape, when it is printed too), so a PDF file holds every page.
#pragma once

#include "WBRKLib/Conventions.h"
#include "display/SectionPane.h"

namespace korveld {

struct Profile;
struct Settings;

// The listing font: kit family (101 to 103), style, and the character width
// and height as fractions of the page. The routines below print in FONT, by
// default the program's listing font.
struct ListingFont {
  INTEGER family = 103;
  INTEGER style = 1;
  REAL width = 0.022f;
  REAL height = 0.04f;
};

// The print-out chosen in Print Selection (S.LPGRAPH, LPDATA, LPREG,
// LPBODS). With LPGRAPH the profile window's picture (RedrawProfileWindow of
// P into window IWINPROF with E) comes first, on a landscape page. With
// LLIST (a listing was chosen) portrait listing pages follow: the title
// lines, the station table when LPDATA, then one "Layered Model" section
// when LPREG or LPBODS. The hard copy is ended afterwards and later
// hard copies are landscape again.
void PrintModelListing(Profile& P, bool LLIST, Settings& S, INTEGER IWINPROF,
                       const SectionEditState& E = SectionEditState{}, const ListingFont& FONT = ListingFont{});

// The station table from the current line Y of page IPAGE (both in/out): it
// starts on a new page when fewer than 7 lines are left, its headings
// (PrintDataTable) come first and again at the top of every new page, then
// one row per station: the number (I3, centred at x 0.3) and the values,
// each the significant part of its 12-character FMTFN text without its
// padding blanks, left-justified at its column. Each column is as wide as
// its widest text at the listing font: the layout's usual places are kept
// when everything fits them, otherwise the columns are spread by their
// widths, and only a table the page cannot hold is printed in a narrowed
// font. Columns: East, North, Station, [Sensor,] Elev., Data
// [, Synth.[, Regnl], Diff]: Sensor (the sensor elevation) with the surface
// elevation under the station in Elev. when the sensor mode is above 2,
// Synth. and Diff (synthetic minus observed) when the synthetics are valid,
// Regnl when they are and a regional field is set (NREG > 0). A masked
// station's datum ends in " *". Values the profile does not hold (and a
// difference with a missing side) show as the missing value. After the
// table the note "\"*\" INDICATES MASKED DATA POINT" or "NO DATA ARE
// MASKED", centred.
void PrintDataListing(const Profile& P, INTEGER& IPAGE, REAL& Y, const ListingFont& FONT = ListingFont{});

// The table's column headings ("No." centred at x 0.3, then the headings of
// the columns at X(1..)), one line below Y, and Y one more line down.
void PrintDataTable(const Profile& P, INTEGER& IPAGE, const REAL* X, REAL& Y, const ListingFont& FONT = ListingFont{});

// Ends page IPAGE and starts the next: IPAGE + 1, the profile's name at the
// left and "Page " with the number (I2) right-justified at x 7.2 on the top
// line; Y 1.5 lines below it.
void StartListingPage(const Profile& P, INTEGER& IPAGE, REAL& Y, const ListingFont& FONT = ListingFont{});

// The listing font's dialog ("Listing Font", dialog 274): family 101 to 103,
// style, width and height. OK stores them in F (LCANCEL 0); Cancel leaves F
// (LCANCEL -1).
void EditListingFont(ListingFont& F, int& LCANCEL);

}  // namespace korveld
