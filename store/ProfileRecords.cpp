/*
 * Small helpers for the records its header declares: the model's vertex count, a check that body
 * rings and arrays agree, the shared empty profile, the start-up list, and a check that slot names
 * match their profiles.
 */
#include "store/ProfileRecords.h"

namespace korveld {

int ModelVertexCount(const Model& M) {
  // The size test guards the read of IV2(NBOD); a negative last index also counts as 0.
  if (M.NBOD <= 0 || M.IV2.size() < M.NBOD) return 0;
  return M.IV2(M.NBOD) > 0 ? M.IV2(M.NBOD) : 0;
}

bool ModelRingsValid(const Model& M) {
  const int nb = M.NBOD;
  if (nb < 0 || M.NTOPO < 0) return false;
  if (M.NTOPO >= 1) {
    const std::int64_t t = static_cast<std::int64_t>(M.NTOPO) + 4;
    if (M.XTOPO.size() < t || M.ZTOPO.size() < t) return false;
  }
  if (nb == 0) return true;
  for (int n : {M.XPIVOT.size(), M.ZPIVOT.size(), M.DENS.size(), M.REMS.size(), M.DIPS.size(),
                M.DECS.size(), M.XTENT1.size(), M.XTENT2.size(), M.AREAS.size(), M.IV1.size(),
                M.IV2.size(), M.ILEVL.size(), M.INCLBD.size(), M.LAYER.size(), M.HIDDEN.size()})
    if (n < nb) return false;
  if (M.LVFIX.size() < nb + 1) return false;
  std::int64_t next = 1;
  for (int b = 1; b <= nb; ++b) {
    // Rings must follow one another without gaps and hold at least 3 vertices: IV1(1)=1, IV2(1)=4
    // makes next 5 for body 2.
    if (M.IV1(b) != next || M.IV2(b) < static_cast<std::int64_t>(M.IV1(b)) + 2) return false;
    next = static_cast<std::int64_t>(M.IV2(b)) + 1;
  }
  const int nv = M.IV2(nb);
  for (int n : {M.XVRT.size(), M.ZVRT.size(), M.IPOINT.size(), M.LXFIX.size(), M.LZFIX.size()})
    if (n < nv) return false;
  return true;
}

const Profile& EmptyProfile() {
  static const Profile empty;
  return empty;
}

ProfileList::ProfileList() {
  TITLE = "New *";
  NPROF = 0;
  // Either failure frees both arrays, so neither is left half allocated.
  if (!PNAMES.allocate(MAXPRF) || !PROFILES.allocate(MAXPRF)) {
    PNAMES.deallocate();
    PROFILES.deallocate();
  }
}

bool ProfileNamesAgree(const ProfileList& PL) {
  if (PL.NPROF < 0 || PL.NPROF > PL.PROFILES.size() || PL.NPROF > PL.PNAMES.size()) return false;
  for (int i = 1; i <= PL.NPROF; ++i)
    if (!(PL.PNAMES(i) == PL.PROFILES(i).PNAME)) return false;
  return true;
}

}  // namespace korveld
