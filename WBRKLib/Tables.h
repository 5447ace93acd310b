// Tables and lists: linear interpolation in a monotonic table with missing
// values, the insertion place of a value in an ordered list, counting the
// filled head of a list, inserting one element at a place, the nearest
// element, a bubble sort carrying companion arrays, and packed calendar dates
// with elapsed-time arithmetic.
//
// Arrays are pointers to element 1 with a count N; places and indices in
// results are 1-based. A REAL above 1e10 is a missing value.
//
// Packed date: year*10000 + month*100 + day. Packed time: hours*10000 +
// minutes*100 + seconds. Two-digit years: below 70 means 2000 + year, 70 to
// 99 means 1900 + year, other values are taken as they are.
#pragma once

#include "WBRKLib/Conventions.h"

namespace korveld {

// --- Interpolation --------------------------------------------------------
// Linear interpolation of Y at XP in the table X(1..N) (ascending when
// X(N) > X(1), otherwise descending). Outside the table the end value is
// returned; N = 1 gives Y(1), N < 1 gives 0. When an end of the interval
// holds a missing value, the Y of the nearer abscissa is returned (Y(k) on a
// tie). Each routine remembers the interval of its last call and tries it
// (and its neighbours) first; the result does not depend on it. Intervals of
// zero width (a repeated abscissa) are never used for interpolation.
REAL TERPOL(const REAL* X, const REAL* Y, INTEGER N, REAL XP);
// The same with double-precision abscissae and arithmetic. K returns the
// interval used: 1 when Y(1) is returned at the start, N when Y(N) is
// returned at the end, else the lower index of the interval (0 for N < 1).
REAL DTERPOL(const double* X, const REAL* Y, INTEGER N, double XP, INTEGER& K);
// The same on INTEGERs: Y(k) plus the interpolated increment rounded half
// away from zero; no missing values.
INTEGER ITERPOL(const INTEGER* X, const INTEGER* Y, INTEGER N, INTEGER XP);
// The three remembered intervals back to 1, as at program start.
void ResetInterpolationIntervals();

// --- Ordered lists --------------------------------------------------------
// The place at which V enters the ordered list X(1..N) (ascending when
// X(N) > X(1) or N = 1, else descending) so that the order holds; 0 when V
// equals an element; 1 for N < 1. A V that fits nowhere (a NaN) gives N+1.
INTEGER INSERT(const REAL* X, INTEGER N, REAL V);
// The same without rejecting equal values: a value equal to X(1) or an inner
// element goes before it, one equal to X(N) after it.
INTEGER INSERTS(const REAL* X, INTEGER N, REAL V);
// The number of leading elements of A(1..N) below 1e20 (a NaN ends the run
// too); N when all are; 0 for N <= 0.
INTEGER KOUNTEM(const REAL* A, INTEGER N);

// Inserts V at place I of X(1..N): elements I..N-1 move up one place (the
// old X(N) is lost). Nothing happens unless 1 <= I <= N.
void INSRTF(REAL* X, INTEGER I, INTEGER N, REAL V);
void INSRTI(INTEGER* X, INTEGER I, INTEGER N, INTEGER V);
void INSRTL(bool* LX, INTEGER I, INTEGER N, bool V);
void INSRTL(INTEGER* LX, INTEGER I, INTEGER N, INTEGER V);  // stored logicals
void INSRTC(char* CA, INTEGER I, INTEGER N, char CX);       // characters of a text

// The index of the element of XLINE(1..N) nearest V (the first on ties).
// The best distance starts at 1e20 and index i takes over when its distance
// is not greater than or equal to the best, so a NaN distance is taken too.
// -1 when N < 1 or nothing was taken.
INTEGER NEARIV(REAL V, const REAL* XLINE, INTEGER N);
// The index of the element of X(1..N) nearest V (the first on ties); only a
// distance below the best (starting at 1e30) takes over, so NaN distances are
// skipped. 0 when N <= 0 or none qualifies. Note the argument order.
INTEGER INDEXX(const REAL* X, INTEGER N, REAL V);

// Bubble sort of the keys A(1..N) ascending; the companion arrays move with
// them: B when NARR > 1, C when NARR > 2, D when NARR > 3, E when NARR > 4.
// Each companion holds 4-byte elements (REAL or INTEGER); unused ones may be
// null. Nothing happens when NARR <= 0. A pair is exchanged when the second
// key is not greater than or equal to the first (so equal keys keep their
// order and a pair holding a NaN is always exchanged).
void ORDER5(REAL* A, void* B, void* C, void* D, void* E, INTEGER N, INTEGER NARR);

// --- Dates ----------------------------------------------------------------
// The packed date of year IY (two-digit years mapped), month IM and day ID.
INTEGER MONTHDAYYEARIN(INTEGER IY, INTEGER IM, INTEGER ID);
// Splits a packed date by integer division.
void MONTHDAYYEAROUT(INTEGER IDATE, INTEGER& IY, INTEGER& IM, INTEGER& ID);
// The day number within the year: the days before month IM (a month below 1
// counts as 1, one above 12 as 12) plus ID, plus 1 after February in a year
// divisible by 4 (after the two-digit mapping).
INTEGER IDAYOFYEAR(INTEGER IY, INTEGER IM, INTEGER ID);
// Days from 1 January of IBASE to 1 January of IY (IY after the two-digit
// mapping, IBASE as it is), with Gregorian leap years; 0 when IY <= IBASE.
INTEGER IDAYSSINCE(INTEGER IY, INTEGER IBASE);
// Seconds from 1 January 1990 (1970) 00:00:00 to the packed date and time:
// (IDAYSSINCE(year, base) + IDAYOFYEAR(year, month, day) - 1) * 86400 +
// hours*3600 + minutes*60 + seconds. Dates before the base year count their
// days from 1 January of their own year (IDAYSSINCE gives 0 for them).
double TIMESINCE1990(INTEGER IDATE, INTEGER ITIME);
double TIMESINCE1970(INTEGER IDATE, INTEGER ITIME);

}  // namespace korveld
