// The row bundles keep a record's parallel arrays aligned: rows go in, go
// out and are copied across every array at once, and out-of-range rows
// change nothing.
#include "store/RowBundle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korveld;

namespace {

// One station row as read across every station array; empty when the
// arrays disagree on the number of rows.
using Row = std::vector<float>;
std::vector<Row> stationTable(const Profile& p) {
  const int n = p.PLINEAST.size();
  for (int rows : {p.PLINNORT.size(), p.PLINSTAT.size(), p.PLINELEV.size(), p.PCREG.size(), p.PLINDAT.rows(),
                   p.PLINMASK.rows(), p.PLINSYN.rows()})
    if (rows != n) return {};
  std::vector<Row> t;
  for (int i = 1; i <= n; ++i) {
    Row r{p.PLINEAST(i), p.PLINNORT(i), p.PLINSTAT(i), p.PLINELEV(i), p.PCREG(i)};
    for (int j = 1; j <= p.PLINDAT.cols(); ++j)
      r.insert(r.end(), {p.PLINDAT(i, j), p.PLINSYN(i, j), static_cast<float>(p.PLINMASK(i, j))});
    t.push_back(r);
  }
  return t;
}

// Row I of a two-component profile: every value a distinct multiple of I.
Row stationRow(int i) {
  const float v = static_cast<float>(i);
  return {v, 10 * v, 100 * v, 1000 * v, 2 * v, 3 * v, 4 * v, 5 * v, 6 * v, 7 * v, 8 * v};
}

Profile stations(int n) {
  Profile p;
  EXPECT_EQ(StationRows::allocate(p, n, 2), 0);
  for (int i = 1; i <= n; ++i) {
    const Row r = stationRow(i);
    p.PLINEAST(i) = r[0], p.PLINNORT(i) = r[1], p.PLINSTAT(i) = r[2], p.PLINELEV(i) = r[3], p.PCREG(i) = r[4];
    for (int j = 1; j <= 2; ++j) {
      const std::size_t k = 5 + 3 * static_cast<std::size_t>(j - 1);
      p.PLINDAT(i, j) = r[k], p.PLINSYN(i, j) = r[k + 1], p.PLINMASK(i, j) = static_cast<INTEGER>(r[k + 2]);
    }
  }
  return p;
}

TEST(RowBundle, StationRowsGoInAndOutAcrossEveryArray) {
  const Row zero(11, 0.0f);
  Profile p = stations(3);
  ASSERT_TRUE(StationRows::insert(p, 2));
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1), zero, stationRow(2), stationRow(3)}));
  ASSERT_TRUE(StationRows::insert(p, 5));  // after the last row
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1), zero, stationRow(2), stationRow(3), zero}));
  StationRows::erase(p, 5);
  StationRows::erase(p, 2);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1), stationRow(2), stationRow(3)}));
  StationRows::erase(p, 1);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(2), stationRow(3)}));

  // Rows outside the arrays change nothing.
  for (int r : {0, 4, -1}) EXPECT_FALSE(StationRows::insert(p, r)) << r;
  for (int r : {0, 3, -1}) StationRows::erase(p, r);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(2), stationRow(3)}));
}

TEST(RowBundle, BuildKeepsTheFirstRowsAndRefusesAsAWhole) {
  const Profile src = stations(4);
  Profile p;
  ASSERT_EQ(StationRows::build(p, src, 2, 3, 2), 0);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1), stationRow(2), Row(11, 0.0f)}));
  // A profile rebuilt from itself, fewer rows.
  ASSERT_EQ(StationRows::build(p, p, 3, 1, 2), 0);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1)}));

  // The data arrays cannot hold that many values: refused at the first of
  // them (the bundle's fifth array), and nothing changes.
  EXPECT_EQ(StationRows::allocate(p, 70000, 70000), 5);
  EXPECT_EQ(stationTable(p), (std::vector<Row>{stationRow(1)}));
  EXPECT_EQ(StationRows::allocate(p, 2, 0), 0);  // no data columns, the rest held
  EXPECT_EQ(p.PLINEAST.size(), 2);
  EXPECT_EQ(p.PLINDAT.size(), 0);
}

// Body rows: the background's free flag (LVFIX element 0) stays where it is.
TEST(RowBundle, BodyRowsKeepTheBackgroundAndCopyAcross) {
  Model m;
  ASSERT_EQ(BodyRows::allocate(m, 3), 0);
  ASSERT_TRUE(BodyRows::holds(m, 3));
  EXPECT_FALSE(BodyRows::holds(m, 4));
  m.LVFIX(0) = true;
  for (int b = 1; b <= 3; ++b) {
    m.DENS(b) = static_cast<float>(b);
    m.IV1(b) = 10 * b;
    m.LVFIX(b) = b == 2;
  }
  BodyRows::copyRow(m, 1, m, 2);
  EXPECT_EQ(m.DENS(1), 2.0f);
  EXPECT_EQ(m.IV1(1), 20);
  EXPECT_TRUE(m.LVFIX(1));
  BodyRows::copyRow(m, 1, m, 4);  // a row the arrays do not hold: nothing
  EXPECT_EQ(m.DENS(1), 2.0f);

  // Closing up keeps the lengths and leaves the last row as it was.
  BodyRows::closeUp(m, 1, 3);
  EXPECT_EQ((std::vector<float>{m.DENS(1), m.DENS(2), m.DENS(3)}), (std::vector<float>{2, 3, 3}));
  EXPECT_EQ((std::vector<bool>{m.LVFIX(0), m.LVFIX(1), m.LVFIX(2)}), (std::vector<bool>{true, true, false}));
  BodyRows::clearRow(m, 3);
  EXPECT_EQ(m.IV1(3), 0);
  EXPECT_EQ(m.DENS.size(), 3);

  BodyRows::erase(m, 1);
  EXPECT_EQ(m.DENS.size(), 2);
  EXPECT_EQ(m.LVFIX.size(), 3);
  EXPECT_TRUE(m.LVFIX(0));
  BodyRows::erase(m, 0);  // the background is no body row
  EXPECT_EQ(m.LVFIX.size(), 3);
  EXPECT_FALSE(BodyRows::insert(m, 4));
  ASSERT_TRUE(BodyRows::insert(m, 1));
  EXPECT_TRUE(m.LVFIX(0));
  EXPECT_FALSE(m.LVFIX(1));
  EXPECT_EQ(m.DENS(2), 3.0f);
  EXPECT_TRUE(BodyRows::holds(m, 3));
}

}  // namespace
