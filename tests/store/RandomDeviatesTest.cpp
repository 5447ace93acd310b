#include "store/RandomDeviates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace korveld;

namespace {

// The first ten uniform deviates of the three-generator recurrences, worked
// out independently in exact arithmetic rounded to single precision.
const float kSeed0[10] = {2.742719948e-01f, 5.690608621e-01f, 3.253029585e-01f, 5.608892068e-02f,
                          7.483756542e-01f, 4.135940671e-01f, 5.743546486e-01f, 5.509031191e-02f,
                          8.868294954e-01f, 3.029804826e-01f};
const float kSeedMinus5[10] = {1.515057683e-01f, 8.295473456e-01f, 6.959620118e-01f,
                               6.661892533e-01f, 9.914643764e-01f, 9.904000759e-01f,
                               5.265929699e-01f, 8.312606215e-01f, 7.967979312e-01f,
                               3.241724670e-01f};

}  // namespace

TEST(RandomDeviates, FirstCallOfRunBuildsFromSeedZero) {
  std::int16_t seed = 0;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(UniformDeviate(seed), kSeed0[i]) << "deviate " << i + 1;
    EXPECT_EQ(seed, 1);
  }
}

TEST(RandomDeviates, NegativeSeedRestartsAndNonNegativeContinues) {
  std::int16_t seed = 0;
  UniformDeviate(seed);
  UniformDeviate(seed);
  seed = -5;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(UniformDeviate(seed), kSeedMinus5[i]);
  EXPECT_EQ(seed, 1);
  // A seed of 0 or more after the first call continues the sequence.
  seed = 0;
  for (int i = 5; i < 10; ++i) EXPECT_EQ(UniformDeviate(seed), kSeedMinus5[i]);
  // The first call of a run builds from its seed whatever the value.
  ResetRandomDeviates();
  seed = 7;
  std::int16_t other = 0;
  const float a = UniformDeviate(seed);
  ResetRandomDeviates();
  EXPECT_NE(UniformDeviate(other), a);
  EXPECT_EQ(seed, 1);
}

TEST(RandomDeviates, UniformStaysInUnitInterval) {
  std::int16_t seed = -123;
  for (int i = 0; i < 100000; ++i) {
    const float u = UniformDeviate(seed);
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
}

TEST(RandomDeviates, GaussPairOrderAndRepeatability) {
  // The pair comes from the first two uniforms: V2*FAC first, then V1*FAC.
  ResetRandomDeviates();
  std::int16_t seed = 0;
  float u[10];
  for (float& x : u) x = UniformDeviate(seed);
  int k = 0;
  float v1, v2, s;
  do {
    v1 = 2.0f * u[k++] - 1.0f;
    v2 = 2.0f * u[k++] - 1.0f;
    s = v1 * v1 + v2 * v2;
  } while (s >= 1.0f);
  const float fac = std::sqrt(-2.0f * std::log(s) / s);

  ResetRandomDeviates();
  seed = 0;
  std::vector<float> first;
  for (int i = 0; i < 6; ++i) first.push_back(GaussDeviate(seed));
  EXPECT_FLOAT_EQ(first[0], v2 * fac);
  EXPECT_FLOAT_EQ(first[1], v1 * fac);

  // Every run of the program gives the same noise.
  ResetRandomDeviates();
  seed = 0;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GaussDeviate(seed), first[static_cast<size_t>(i)]);
}

TEST(RandomDeviates, GaussMeanAndVariance) {
  std::int16_t seed = -42;
  const int n = 200000;
  double sum = 0.0, sum2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double g = GaussDeviate(seed);
    ASSERT_TRUE(std::isfinite(g));
    sum += g;
    sum2 += g * g;
  }
  const double mean = sum / n;
  const double var = sum2 / n - mean * mean;
  EXPECT_NEAR(mean, 0.0, 0.01);  // standard error 0.0022
  EXPECT_NEAR(var, 1.0, 0.02);   // standard error 0.0032
}

TEST(RandomDeviates, GaussRejectsZeroRadiusLikeOutsideCircle) {
  // Pairs: (0.5, 0.5) has S = 0, (1.0, 0.5) has S = 1, (0.0, 0.9) S > 1;
  // (0.75, 0.5) has S = 0.25 and is the first accepted.
  const std::vector<float> src = {0.5f, 0.5f, 1.0f, 0.5f, 0.0f, 0.9f, 0.75f, 0.5f};
  size_t k = 0;
  auto next = [&] { return src.at(k++); };
  const float fac = std::sqrt(-2.0f * std::log(0.25f) / 0.25f);
  const float g2 = GaussDeviateFrom(next);
  EXPECT_EQ(k, 8u);
  EXPECT_FLOAT_EQ(g2, 0.0f);           // V2 = 0
  EXPECT_FLOAT_EQ(GaussDeviateFrom(next), 0.5f * fac);  // the waiting V1 * FAC
  EXPECT_EQ(k, 8u);
}
