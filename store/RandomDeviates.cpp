#include "store/RandomDeviates.h"

#include "WBRKLib/UserMessages.h"

#include <cmath>

namespace korveld {

namespace {

constexpr INTEGER M1 = 259200, IA1 = 7141, IC1 = 54773;
constexpr INTEGER M2 = 134456, IA2 = 8121, IC2 = 28411;
constexpr INTEGER M3 = 243000, IA3 = 4561, IC3 = 51349;
constexpr REAL RM1 = 3.8580247e-6f;  // 1/M1
constexpr REAL RM2 = 7.4373775e-6f;  // 1/M2

// The largest product is 7141 * 259199, below 2^31, so 32-bit arithmetic is exact.
static_assert(static_cast<long long>(IA1) * (M1 - 1) + IC1 < (1LL << 31));
static_assert(static_cast<long long>(IA2) * (M2 - 1) + IC2 < (1LL << 31));
static_assert(static_cast<long long>(IA3) * (M3 - 1) + IC3 < (1LL << 31));

struct UniformState {
  INTEGER ix1 = 0, ix2 = 0, ix3 = 0;
  REAL r[98] = {};  // r[1..97]
  bool built = false;
};
struct GaussState {
  bool waiting = false;
  REAL value = 0.0f;
};

UniformState uniform;
GaussState gauss;

// A table value from the first two generators, in single precision.
REAL tableValue(INTEGER ix1, INTEGER ix2) {
  const REAL scaled = static_cast<REAL>(ix2) * RM2;
  const REAL sum = static_cast<REAL>(ix1) + scaled;
  return sum * RM1;
}

}  // namespace

REAL UniformDeviate(std::int16_t& IDUM) {
  UniformState& u = uniform;
  if (IDUM < 0 || !u.built) {
    u.ix1 = (IC1 - static_cast<INTEGER>(IDUM)) % M1;
    u.ix1 = (IA1 * u.ix1 + IC1) % M1;
    u.ix2 = u.ix1 % M2;
    u.ix1 = (IA1 * u.ix1 + IC1) % M1;
    u.ix3 = u.ix1 % M3;
    for (int j = 1; j <= 97; ++j) {
      u.ix1 = (IA1 * u.ix1 + IC1) % M1;
      u.ix2 = (IA2 * u.ix2 + IC2) % M2;
      u.r[j] = tableValue(u.ix1, u.ix2);
    }
    u.built = true;
    IDUM = 1;
  }
  u.ix1 = (IA1 * u.ix1 + IC1) % M1;
  u.ix2 = (IA2 * u.ix2 + IC2) % M2;
  u.ix3 = (IA3 * u.ix3 + IC3) % M3;
  INTEGER j = 1 + (97 * u.ix3) / M3;
  if (j < 1 || j > 97) {
    // Cannot happen while 0 <= ix3 < M3; keep the index inside the table.
    WINWRN("J NOT BTW. 1 AND 97");
    j = j < 1 ? 1 : 97;
  }
  const REAL result = u.r[j];
  u.r[j] = tableValue(u.ix1, u.ix2);
  return result;
}

REAL GaussDeviate(std::int16_t& IDUM) {
  return GaussDeviateFrom([&IDUM] { return UniformDeviate(IDUM); });
}

REAL GaussDeviateFrom(const std::function<REAL()>& next) {
  if (gauss.waiting) {
    gauss.waiting = false;
    return gauss.value;
  }
  REAL v1, v2, s;
  do {
    v1 = 2.0f * next() - 1.0f;
    v2 = 2.0f * next() - 1.0f;
    s = v1 * v1 + v2 * v2;
    // s = 0 has no logarithm: draw again, as for a pair outside the unit circle.
  } while (s >= 1.0f || s == 0.0f);
  const REAL fac = std::sqrt(-2.0f * std::log(s) / s);
  gauss.value = v1 * fac;
  gauss.waiting = true;
  return v2 * fac;
}

void ResetRandomDeviates() {
  uniform = UniformState{};
  gauss = GaussState{};
}

}  // namespace korveld
