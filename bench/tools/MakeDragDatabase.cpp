// korveld_drag_database: writes the profile of the drag benchmark (bench/
// BenchModels.h) into a database for the program, and prints where the
// dragged vertex and its body lie in the profile window as fractions of the
// window's picture (x to the right, y downwards), with the window laid out by
// the program's own redraw under the default settings:
//
//   korveld_drag_database PATH [NSTAT]
//   -> vertex FX FY
//      body FX FY       (a point inside the dragged body, off its vertices)
//
// bench/drag-pointer.sh uses it to find where to press.
#include "bench/BenchModels.h"
#include "dbfile/ProfileDatabase.h"
#include "engine/ModelError.h"
#include "display/MapView.h"
#include "display/ScatterSet.h"
#include "kit/Kit.h"
#include "kit/script/ScriptBackend.h"
#include "WBRKLib/WorldTransforms.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace benchmodels;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: korveld_drag_database PATH [NSTAT]\n");
    return 2;
  }
  const int nstat = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (nstat < 2) {
    std::fprintf(stderr, "NSTAT must be 2 or more\n");
    return 2;
  }
  kit::script::installScript();
  KitInitialise();
  KitWindowDesc map;
  KitOpenMainWindow(map);
  KitWindowDesc d;
  d.title = "Profile";
  const int win = WindowOpenChild(d);
  KitSelectWindow(win);

  ProfileList PL;
  PL.TITLE = "DRAG";
  PL.PROFILES(1) = dragProfile(nstat);
  Profile& p = PL.PROFILES(1);
  Settings S;
  LMODELERR = false;
  RedrawProfileWindow(p, S, win);
  PL.PNAMES(1) = p.PNAME;
  PL.NPROF = 1;
  GraphFrame view;
  const ScatterSet none;
  FitMapToPage(PL, view, none);
  INTEGER current = 1;
  DatabaseFile db;
  db.PATH = std::filesystem::absolute(argv[1]).string();
  if (!WriteDatabaseFile(db.PATH, false, PL, view, current, db).done()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  // Page units are 10 x 8 over the whole picture, y up; plot units count
  // from the frame's origin.
  const GraphFrame& F = p.PFLEAXIS(1);
  const Model& m = p.MODEL;
  auto show = [&](const char* what, REAL x, REAL z) {
    std::printf("%s %.6f %.6f\n", what, (F.XORG + PLOFX(x, F)) / 10.0, 1.0 - (F.YORG + PLOFY(z, F)) / 8.0);
  };
  const INTEGER v = dragVertex(m);
  show("vertex", m.XVRT(v), m.ZVRT(v));
  // Halfway between the body's first vertex and the one opposite it.
  const INTEGER a = m.IV1(DRAGBODY), b = m.IV1(DRAGBODY) + DRAG_NVERT / 2;
  show("body", 0.5f * (m.XVRT(a) + m.XVRT(b)), 0.5f * (m.ZVRT(a) + m.ZVRT(b)));
  return 0;
}
