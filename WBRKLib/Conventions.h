// The program's value conventions in one place: the missing value, stored
// logicals, the angle factor and the file-word types.
#pragma once
#include <cmath>
#include <cstdint>

namespace korveld {

using REAL = float;
using INTEGER = std::int32_t;

// A missing datum or an invalid misfit.
inline constexpr float MISSING = 1.0e20f;
// Library routines treat a value strictly above this as missing ...
inline constexpr float MISSING_ABOVE = 1.0e10f;

inline bool isMissing(float v) { return v > MISSING_ABOVE; }        // "above 1e10"
inline bool isMissingOrAt(float v) { return v >= MISSING_ABOVE; }   // "1e10 or more"
inline bool isPresent(float v) { return v < MISSING_ABOVE; }        // "below 1e10" (a NaN is not)
// The data files write their numbers in columns that hold none at -1e10 or
// less: such a value typed as a datum would be lost from them.
inline bool isBeyondDataFiles(float v) { return v <= -MISSING_ABOVE; }
// A value read from a binary file as the text imports read "*": one that is
// no finite number (a NaN, an infinity) is the missing value.
inline float finiteOrMissing(float v) { return std::isfinite(v) ? v : MISSING; }

// Logicals as files and 32-bit words store them: true = -1, read by the lowest bit.
inline constexpr INTEGER LTRUE = -1;
inline constexpr INTEGER LFALSE = 0;
inline INTEGER toStored(bool b) { return b ? LTRUE : LFALSE; }
inline bool fromStored(INTEGER w) { return (w & 1) != 0; }

// Degrees per radian used by every computation (text rotation uses its own factor).
inline constexpr float DEG_PER_RAD = 57.296f;

} // namespace korveld
