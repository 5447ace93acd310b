// Small routines on caller-owned arrays: in-place shifts that open or close a
// gap at the front of an array, addition with a floor, copies, zeroing, sums,
// averages and root mean squares that skip missing values, widening and
// narrowing copies between element widths, the exchange of two words and the
// wrap-around of an index.
//
// Arrays are passed as a pointer to element 1 and a count N; only elements
// 1..N are touched and nothing happens for N <= 0. To work on the tail of an
// array from element k, pass &A(k) with the remaining count. None of these
// routines allocates or reports a failure.
//
// LOGICAL arrays are bool in memory; the 32-bit stored form (true = -1) is an
// INTEGER array and the 8-bit stored form an std::int8_t array (true = -1).
#pragma once

#include "WBRKLib/Conventions.h"

#include <cstdint>

namespace korveld {

// Shifts: ISHIFT > 0 moves elements 1..N-s up to s+1..N (top down; the old
// elements N-s+1..N are lost) and fills 1..s; ISHIFT < 0 moves elements
// s+1..N down to 1..N-s and fills N-s+1..N (s = |ISHIFT|). Nothing happens
// when N <= 0, ISHIFT = 0 or s >= N: a shift by N places or more does not
// clear the array.
void SHIFTF(REAL* F, INTEGER N, INTEGER ISHIFT);          // fill 0.0
void SHIFTI(INTEGER* I, INTEGER N, INTEGER ISHIFT);       // fill 0
void SHIFTL(bool* L, INTEGER N, INTEGER ISHIFT);          // fill false
void SHIFTL(INTEGER* L, INTEGER N, INTEGER ISHIFT);       // stored logicals, fill 0 (false)
void SHIFTI2(std::int16_t* I, INTEGER N, INTEGER ISHIFT); // fill 0
void SHIFTL1(std::int8_t* L, INTEGER N, INTEGER ISHIFT);  // fill 0 (false)
void SHIFTC(char* C, INTEGER N, INTEGER ISHIFT);          // fill blank

// X(i) = X(i) + ADD, then X(i) = XMIN where the new value is less than XMIN.
// Missing values are not skipped; a NaN stays NaN.
void ADDTO(REAL* X, INTEGER N, REAL ADD, REAL XMIN);
// The same on INTEGERs (the sum wraps around like 32-bit machine arithmetic).
void IADDTO(INTEGER* K, INTEGER N, INTEGER KADD, INTEGER KMIN);

// Copies N values of SOURCE into TARGET, element 1 first.
void COPY(REAL* TARGET, const REAL* SOURCE, INTEGER N);
void COPYI(INTEGER* TARGET, const INTEGER* SOURCE, INTEGER N);

// X(1..N) = 0.
void ERASE(REAL* X, INTEGER N);
void ERASEI(INTEGER* I, INTEGER N);

// Reductions, accumulated in single precision from 0 in index order; 0 for
// N <= 0. SUMOF includes missing values; AVGOF and RMSOF leave out values
// above 1e10 (a NaN is never left out) and give 0 when every value is missing.
REAL SUMOF(const REAL* X, INTEGER N);
REAL AVGOF(const REAL* X, INTEGER N);
REAL RMSOF(const REAL* X, INTEGER N);

// Width conversions. Widening runs from element N down to 1, narrowing from 1
// up to N, so both may be given the same storage for the two arrays (the
// bytes are moved without any type punning).
void I2TOI4(std::int16_t* I2, INTEGER* I4, INTEGER N);  // sign extension
void I4TOI2(std::int16_t* I2, INTEGER* I4, INTEGER N);  // low 16 bits
void L1TOL4(std::int8_t* L1, INTEGER* L4, INTEGER N);   // sign extension (-1 stays -1)
void L4TOL1(std::int8_t* L1, INTEGER* L4, INTEGER N);   // low byte

// Exchanges two 4-byte words.
void SWAP(INTEGER& I, INTEGER& J);
void SWAP(REAL& I, REAL& J);

// I when I <= N; otherwise I reduced by N until it is no more than N, which
// gives a value in 1..N. N must be 1 or more; for N < 1 I is returned as it is.
INTEGER NOMORETHAN(INTEGER I, INTEGER N);

}  // namespace korveld
