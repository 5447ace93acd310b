// The forward calculation of a profile read with stations that have no
// place: those stations get no synthetic value, every other one a number,
// and the misfit is a number.
#pragma once

#include "WBRKLib/Conventions.h"
#include "engine/ForwardCalc.h"
#include "store/ProfileRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace placedtest {

// Calculates P and checks it. UNPLACED: stations without a distance or an
// elevation; UNMAPPED: stations without map coordinates, which have no place
// where the map coordinates place the stations.
inline void expectSyntheticsWherePlaced(korveld::Profile& P, const std::vector<int>& unplaced,
                                        const std::vector<int>& unmapped) {
  using korveld::MISSING;
  korveld::ForwardProfile(P, 0);
  const auto among = [](const std::vector<int>& v, int j) { return std::find(v.begin(), v.end(), j) != v.end(); };
  for (int j = 1; j <= P.NSTAT; ++j) {
    const bool placed = !among(unplaced, j) && (!among(unmapped, j) || P.MODEL.COORDMODE < 2);
    EXPECT_EQ(std::isfinite(P.PLINSYN(j, 1)) && P.PLINSYN(j, 1) != MISSING, placed) << j << ": " << P.PLINSYN(j, 1);
  }
  EXPECT_TRUE(std::isfinite(P.RMS));
  EXPECT_TRUE(korveld::isPresent(P.RMS)) << P.RMS;
}

}  // namespace placedtest
