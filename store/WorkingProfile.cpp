/*
 * Moves the working profile back into the profile list, turns synthetic values into noisy data,
 * and sets a model's line geometry from its end stations. SaveCurrentProfile asks the user only
 * when the working copy has changed. A copy that fails is reported as a cancel, so the caller
 * keeps the working profile.
 */
#include "store/WorkingProfile.h"

#include "WBRKLib/Conventions.h"
#include "dialogs/prompts/Prompts.h"
#include "store/ProfileStorage.h"
#include "store/RandomDeviates.h"

#include <algorithm>
#include <cmath>

namespace korveld {

void SaveCurrentProfile(const Profile& WP, ProfileList& PL, int ICUR, bool& LCANCEL) {
  LCANCEL = false;
  if (ICUR < 1 || ICUR > PL.NPROF || ICUR > PL.PROFILES.size() || WP.LUNCHANGED) return;
  bool save = false;
  int cancel = 0;
  AskSaveChanges(WP.PNAME.trimmedView(), save, cancel);
  if (cancel != 0) {
    LCANCEL = true;
    return;
  }
  if (!save) return;
  if (!CopyProfile(PL.PROFILES(ICUR), WP)) {
    LCANCEL = true;
    return;
  }
  PL.LSAVED = false;
}

void LeaveCurrentProfile(const Profile&) {}

void TransferSyntheticToData(Profile& P, REAL PCT, std::int16_t& IDUM) {
  const REAL f = PCT / 100.0f;
  const bool hasComponent1 = P.PLINDAT.cols() >= 1 && P.PLINSYN.cols() >= 1;
  const int held = std::min(P.PLINDAT.rows(), P.PLINSYN.rows());
  for (int i = 1; i <= P.NSTAT; ++i) {
    const REAL g1 = GaussDeviate(IDUM);
    // Two deviates are drawn for every station, including skipped ones, so the sequence from a
    // given IDUM advances the same whichever stations hold values.
    GaussDeviate(IDUM);  // the second deviate of the station, not used
    if (!hasComponent1 || i > held) continue;
    const REAL syn = P.PLINSYN(i, 1);
    // Example: PCT 5, deviate 1.2 and synthetic 100 give (1.2 * 0.05 + 1) * 100 = 106.
    P.PLINDAT(i, 1) = isMissingOrAt(syn) ? MISSING : (g1 * f + 1.0f) * syn;
  }
  P.LSYN = false;
  P.LUNCHANGED = false;
}

void InitProfileGeometry(Profile& P) {
  const int n = P.NSTAT;
  if (n < 1 || P.PLINEAST.size() < n || P.PLINNORT.size() < n || P.PLINSTAT.size() < 1) return;
  const REAL de = P.PLINEAST(n) - P.PLINEAST(1);
  const REAL dn = P.PLINNORT(n) - P.PLINNORT(1);
  Model& m = P.MODEL;
  m.AZIMUTH = std::atan2(de, dn) * DEG_PER_RAD;
  m.TIEEAST = P.PLINEAST(1);
  m.TIENORTH = P.PLINNORT(1);
  m.TIEDIST = P.PLINSTAT(1);
  m.BASETIE = P.PLINSTAT(1);
  m.STRIKEDIR = m.AZIMUTH - 90.0f;
  P.LSYN = false;
  P.LUNCHANGED = false;
}

}  // namespace korveld
