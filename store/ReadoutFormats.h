// How finely the status-bar read-outs show a number: the decimals each unit
// needs, and the number text written with them.
#pragma once

#include "WBRKLib/Conventions.h"
#include "store/ProfileRecords.h"

#include <string>
#include <string_view>

namespace korveld {

// Decimals a read-out gives a value of UNIT (trailing blanks and case
// ignored): distances "M" and "FT" 1 (0.1 m), "KM", "KFT" and "MI" 4; data
// "mgal" 2, "ugal" 0, "nT" 1, "nT/m" 3, "ppm" 1; properties "g/cc" 3, "kg/m"
// (kg per cubic metre) 0, "cgs" 6, "ucgs" 0, "SI" 5. -1 for any other word.
int UnitDecimals(std::string_view UNIT);

// Decimals of component 1 of P's data (DUNITS(1)); a gradient (DTYPE holds
// "Grad") is read to 0.0001 mgal/m or 0.001 nT/m whatever its unit word.
int DataDecimals(const Profile& P);

// Decimals of P's misfit (RMS): one more than its data have; -1 when the
// data unit is not known.
int MisfitDecimals(const Profile& P);

// The unit word of P's model property: "g/cc" or "kg/m" by DENUNIT, or for a
// magnetic profile (DTYPE holds "Mag") "cgs ", "ucgs" or "SI  " by SUSUNIT.
std::string PropertyUnitWord(const Profile& P);

// Number text of the read-outs. DECIMALS < 0: five decimals, the trailing
// zeros dropped ("1234.5", "1000.", "0."), or the exponent form when it does
// not fit 12 characters or lies below 0.001 ("1.000E+20"). DECIMALS >= 0:
// the value rounded to that many decimals, trailing zeros dropped the same
// way ("2.945", "-1960.", "0.", never "-0."); a value of 1e10 or more in
// magnitude (the missing value) or one that is not a number keeps the first
// form.
std::string ReadoutNumber(REAL V, int DECIMALS = -1);

// V rounded to DECIMALS (0..9) decimals in fixed point, zeros kept ("1.80");
// a value that rounds to zero has no sign.
std::string FixedNumber(REAL V, int DECIMALS);

}  // namespace korveld
