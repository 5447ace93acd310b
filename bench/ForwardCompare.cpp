// Korveld's side of the comparison with another 2-D gravity program
// (bench/compare-forward.sh). Two uses:
//
//   ForwardCompare generate DIR NSTAT NBODY NVERT
//     writes DIR/model.txt (polygons: a "> density" line in kg/m3, then one
//     "x z" line per vertex, km, z positive down) and DIR/stations.txt (one
//     station x per line, km): the benchmark profile of 2-D bodies;
//
//   ForwardCompare run MODEL STATIONS OUT [THREADS] [REPEATS] [Y1 Y2]
//     reads such files, computes the gravity anomaly at the stations (level
//     0) with the forward calculation, timed over REPEATS runs (the fastest
//     counts), writes "x value" lines (mGal) to OUT and prints the rate in
//     edge x station evaluations per second and the time in seconds. 2-D
//     bodies; with Y1 and Y2 (km), bodies of finite strike reaching Y1 to one
//     side of the profile and Y2 to the other (2.5-D).
#include "bench/BenchModels.h"
#include "engine/ForwardCalc.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace korveld;

namespace {

int usage() {
  std::cerr << "usage: ForwardCompare generate DIR NSTAT NBODY NVERT\n"
               "       ForwardCompare run MODEL STATIONS OUT [THREADS] [REPEATS] [Y1 Y2]\n";
  return 2;
}

int generate(const std::string& dir, int nstat, int nbody, int nvert) {
  const Profile p = benchmodels::forwardProfile(nstat, nbody, nvert, false);
  std::ofstream model(dir + "/model.txt"), stations(dir + "/stations.txt");
  if (!model || !stations) {
    std::cerr << "cannot write in " << dir << "\n";
    return 1;
  }
  char line[96];
  const Model& m = p.MODEL;
  for (int b = 1; b <= m.NBOD; ++b) {
    std::snprintf(line, sizeof line, "> %.17g\n", 1000.0 * m.DENS(b));
    model << line;
    for (int v = m.IV1(b); v <= m.IV2(b); ++v) {
      std::snprintf(line, sizeof line, "%.17g %.17g\n", static_cast<double>(m.XVRT(v)), -static_cast<double>(m.ZVRT(v)));
      model << line;
    }
  }
  for (int j = 1; j <= p.NSTAT; ++j) {
    std::snprintf(line, sizeof line, "%.17g\n", static_cast<double>(p.PLINSTAT(j)));
    stations << line;
  }
  return 0;
}

struct Polygon {
  double density = 0;
  std::vector<double> x, z;
};

bool readModel(const std::string& path, std::vector<Polygon>& polygons) {
  std::ifstream in(path);
  if (!in) return false;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    if (!text.empty() && text[0] == '>') {
      polygons.emplace_back();
      words.get();
      if (!(words >> polygons.back().density)) return false;
      continue;
    }
    double x, z;
    if (!(words >> x >> z)) continue;
    if (polygons.empty()) return false;
    polygons.back().x.push_back(x);
    polygons.back().z.push_back(z);
  }
  return !polygons.empty();
}

int run(const std::string& modelPath, const std::string& stationPath, const std::string& outPath, int threads,
        int repeats, float y1, float y2) {
  std::vector<Polygon> polygons;
  if (!readModel(modelPath, polygons)) {
    std::cerr << "cannot read the model " << modelPath << "\n";
    return 1;
  }
  std::vector<double> xs;
  {
    std::ifstream in(stationPath);
    double x;
    while (in >> x) xs.push_back(x);
  }
  if (xs.empty()) {
    std::cerr << "no stations in " << stationPath << "\n";
    return 1;
  }

  Profile p;
  p.DTYPE = "Gravity Data";
  p.XUNIT = "KM";
  p.ZUNIT = "KM";
  p.NSTAT = static_cast<int>(xs.size());
  p.NCOMP = 1;
  // Densities in g/cc: the kg/m3 factor 0.001 held in single precision is
  // 4.7e-8 too large, which shows near the zero crossings of anomalies where
  // bodies of both signs cancel; the model's densities divided by 1000 are exact.
  p.DENUNIT = 1;
  p.SUSUNIT = 1;
  int istat = -1;
  AllocProfileArrays(p, istat);
  if (istat != 0) return 1;
  for (int j = 1; j <= p.NSTAT; ++j) {
    p.PLINSTAT(j) = static_cast<float>(xs[static_cast<std::size_t>(j - 1)]);
    p.PLINELEV(j) = 0.0f;
  }
  Model& m = p.MODEL;
  m.AZIMUTH = 90.0f;
  m.COORDMODE = 1;
  m.NBOD = static_cast<int>(polygons.size());
  int nv = 0;
  for (const Polygon& g : polygons) nv += static_cast<int>(g.x.size());
  if (!AllocModelArrays(m, nv, m.NBOD, false)) return 1;
  int v = 0;
  for (int b = 1; b <= m.NBOD; ++b) {
    const Polygon& g = polygons[static_cast<std::size_t>(b - 1)];
    m.IV1(b) = v + 1;
    for (std::size_t k = 0; k < g.x.size(); ++k) {
      ++v;
      m.XVRT(v) = static_cast<float>(g.x[k]);
      m.ZVRT(v) = static_cast<float>(-g.z[k]);
      m.IPOINT(v) = v;
    }
    m.IV2(b) = v;
    m.DENS(b) = static_cast<float>(g.density / 1000.0);
    m.XTENT1(b) = y1;
    m.XTENT2(b) = y2;
    m.ILEVL(b) = 1;
  }

  SetForwardThreads(threads);
  double best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    ForwardProfile(p, 0);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  if (!p.LSYN) {
    std::cerr << "the forward calculation did not run\n";
    return 1;
  }
  std::ofstream out(outPath);
  char line[96];
  for (int j = 1; j <= p.NSTAT; ++j) {
    std::snprintf(line, sizeof line, "%.17g %.17g\n", xs[static_cast<std::size_t>(j - 1)],
                  static_cast<double>(p.PLINSYN(j, 1)));
    out << line;
  }
  const double evals = static_cast<double>(nv) * p.NSTAT;
  const std::string how = threads == 1   ? "one thread"
                          : threads <= 0 ? "threads chosen by the calculation"
                                         : std::to_string(threads) + " threads";
  std::printf("korveld: %d stations x %d edges, %s, %s, %.6f s, %.1f million evaluations per second\n", p.NSTAT,
              nv, y1 == 0.0f && y2 == 0.0f ? "2-D" : "2.5-D", how.c_str(), best, evals / best / 1e6);
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string what = argv[1];
  if (what == "generate" && argc == 6)
    return generate(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (what == "run" && ((argc >= 5 && argc <= 7) || argc == 9))
    return run(argv[2], argv[3], argv[4], argc > 5 ? std::atoi(argv[5]) : 1, argc > 6 ? std::atoi(argv[6]) : 3,
               argc == 9 ? std::strtof(argv[7], nullptr) : 0.0f, argc == 9 ? std::strtof(argv[8], nullptr) : 0.0f);
  return usage();
}
