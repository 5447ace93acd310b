// The data parameters of one profile: data type, density or susceptibility
// unit, distance units, sensor elevation and, for magnetic data, the
// inducing field. Two modal dialogs (139 gravity, 140 magnetics) fill their
// fields from the profile and, on OK, write the choices back into it. They
// are asked before a profile is typed in, before each import that makes
// profiles (on the record the import fills) and for Data Parameters on the
// working profile.
#pragma once

namespace korveld {

struct Profile;

// Dialog 139 on P. Fields shown and, on OK, written: DTYPE and DUNITS(1) by
// the chosen data type, DENUNIT, XUNIT, ZUNIT, SENSMODE and SENSHGT; nothing
// else of P is touched. DTYPE selects its row of the table by exact text
// (trailing blanks ignored); a DTYPE of no row shows the first type. Unit
// codes select their list entry without regard to case ("km" is KiloMeters,
// "MILES" Miles); a code of no entry, blank included, shows Meters. A sensor
// mode outside 2..4 shows "Same as Surface".
//
// LCANCEL: 0 after OK, -1 after Cancel (P unchanged); any other way of
// closing leaves it and P as they were.
//
// KEEPUNMATCHEDTYPE (Data Parameters on an existing profile): the dialog is
// titled "Data Parameters: " and the profile's name; when DTYPE matched no
// row and the first type is still the one chosen, OK keeps DTYPE and
// DUNITS(1) as they were instead of writing the first type's.
void GetGravProfileParams(Profile& P, int& LCANCEL, bool KEEPUNMATCHEDTYPE = false);

// Dialog 140 on P, the same for magnetic data: DTYPE and DUNITS(1) by the
// chosen component, SUSUNIT, XUNIT, ZUNIT, FIELD, FINC, FDEC, SENSMODE and
// SENSHGT.
void GetMagProfileParams(Profile& P, int& LCANCEL, bool KEEPUNMATCHEDTYPE = false);

// The distance-unit code the dialogs store for code CODE: "M", "KM", "FT",
// "KFT" or "MI" by entry 1..5 of their lists, found without regard to case,
// with unprintable bytes as blanks, a blank code as "M" and "MILES" as "MI".
// 0 when CODE is none of them (the dialogs then show entry 1, "Meters").
int DistanceUnitEntry(const char* CODE, int LENGTH);

// The two distance-unit lists of the current dialog (1105 "X Unit:", 1119
// "Z Unit:", which the data grid editor shares): filled with the five unit
// names, P's XUNIT and ZUNIT selected by DistanceUnitEntry (Meters for a
// code of no entry); and read back into XUNIT and ZUNIT as "M", "KM", "FT",
// "KFT" or "MI".
void PutDistanceUnits(const Profile& P);
void TakeDistanceUnits(Profile& P);

}  // namespace korveld
