// Results on screen after the commands that change what they were calculated
// from, on the test survey (GRAV-100 current, calculated): the synthetic
// values, the regional curve and the misfit shown are those of the model and
// data as they are now, or none are shown, and the database saved afterwards
// holds no synthetic values other than those of its profiles as they are;
// every status-bar part is blank or what a read-out of the profile as it is
// now writes there, and where the command calculates the synthetic values
// again, the misfit shown is theirs.
#include "app/SurveyProfileFixture.h"

#include "app/ProfileWindowShell.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionDriver.h"
#include "engine/ModelError.h"
#include "kit/Kit.h"
#include "resources/Identifiers.h"
#include "store/ProfileStorage.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

enum { RegionalDlg = 146, RegionalGrid = 1219, RegionalColumns = 147, SkipField = 1225 };
enum { RealPrompt = 118, RealField = 1062 };
enum { ParamsDlg = 105, AddTo = 1019, BackgroundDlg = 128, BodyDlg = 107, BodyGrid = 1106, PropertyField = 1068 };
enum { GeometryDlg = 149, TieDistField = 1231, MapCoordsRadio = 1243, DataDlg = 137, GravityParams = 139 };
enum { VertexInsertDlg = 121, Finish = 1088, ViewPropsDlg = 193, ViewPropsDistance = 203, DivisionsField = 1093 };

// Fixture over the profile window of the test survey. Its helpers read the status bar, compare the
// shown results with a fresh forward calculation of a copy, and script pointer clicks. Each case
// in the test below uses these helpers after its command.
class ResultsFollowEdits : public SurveyProfileWindow {
protected:
  Profile& wp() { return app->WP; }
  std::vector<std::string> status() {
    // The copy is resized to five parts, so indexes 0 to 4 always exist. Parts the bar does not
    // hold become empty strings, which the comparison loop of the test counts as blank.
    std::vector<std::string> parts = kit::findWindow(win)->statusTexts;
    parts.resize(5);
    return parts;
  }
  // The synthetic values, regional and misfit of the working profile next
  // to those of a fresh calculation of it.
  void expectCalculatedFromTheProfileAsItIs() {
    // A profile without synthetic values shows no results to compare, so a command that cleared
    // them passes here.
    if (!wp().LSYN) return;
    Profile fresh;
    // The copy is calculated, not the working profile, so the check itself never refreshes what
    // the screen shows.
    ASSERT_TRUE(korveld::CopyProfile(fresh, wp()));
    ForwardProfile(fresh, 0);
    ASSERT_TRUE(fresh.LSYN);
    std::vector<float> shown, calculated;
    for (int j = 1; j <= fresh.NSTAT; ++j) {
      shown.insert(shown.end(), {wp().PLINSYN(j, 1), wp().PCREG(j)});
      calculated.insert(calculated.end(), {fresh.PLINSYN(j, 1), fresh.PCREG(j)});
    }
    EXPECT_EQ(shown, calculated) << "synthetic and regional of the profile as it was";
    // Exact equality is expected because it is the same calculation on the same profile.
    EXPECT_EQ(wp().RMS, fresh.RMS);
  }
  // Save (the working profile kept, then the database written) and read
  // back: every profile holds no synthetic values or those of a fresh
  // calculation of it.
  void expectSavedSyntheticsCalculatedFromTheProfilesAsTheyAre() {
    // The window's save comes first so that the database written by the second call carries the
    // edited working profile.
    command(CMD_SAVE, win);
    command(CMD_SAVE, 0);
    auto pl = readBack((tempDir() / "survey.KRV").string());
    // The test survey holds three profiles; each is read back and checked in turn.
    ASSERT_EQ(pl->NPROF, 3);
    for (int i = 1; i <= pl->NPROF; ++i) {
      const Profile& saved = pl->PROFILES(i);
      // A saved profile without synthetic values is accepted; only stored values must match a
      // fresh calculation.
      if (!saved.LSYN) continue;
      Profile fresh;
      ASSERT_TRUE(korveld::CopyProfile(fresh, saved));
      ForwardProfile(fresh, 0);
      ASSERT_TRUE(fresh.LSYN);
      std::vector<float> stored, calculated;
      for (int j = 1; j <= fresh.NSTAT; ++j) {
        stored.push_back(saved.PLINSYN(j, 1));
        calculated.push_back(fresh.PLINSYN(j, 1));
      }
      EXPECT_EQ(stored, calculated) << "saved synthetic of " << saved.PNAME.trimmed();
    }
  }
  // A click: the pointer moves there, presses and releases at once; the
  // right button opens the pop-up of what lies there and keeps the pick.
  Point click(Point p, int button = KitLeftButton) {
    move(p);
    press(p, button);
    release(p, button);
    // The pause after the release keeps this click apart from a following one, and play delivers
    // the scripted pointer events.
    script->wait(400);
    play();
    return p;
  }
  Point rightClick(Point p) { return click(p, KitRightButton); }
  // True when any of the five parts contains TEXT as a substring, for example "dens: 2.67" inside
  // a longer read-out.
  bool statusHas(const std::string& text) {
    for (const std::string& part : status())
      if (part.find(text) != std::string::npos) return true;
    return false;
  }
  // A zoom box drawn over the middle of the section.
  void zoomSection() {
    // With LZOOM set, the box drawn zooms the section from (3000, -500) to (6000, -2000) instead
    // of selecting inside it.
    app->S.LZOOM = true;
    drawBox(at(3000, -500), at(6000, -2000));
    play();
  }
};

// Each case loads the survey afresh, calculates, puts read-outs on the status bar, runs one
// command, then checks the results and every status part against the profile as it is afterwards.
TEST_F(ResultsFollowEdits, NoResultOfTheProfileAsItWasStaysOnScreen) {
  // A point where the pointer rests over neither the section nor the data, so only the station
  // count and misfit read-outs are on the bar.
  const Point offPanes{100, 100};  // the station count and the misfit
  // The pointer moves to (4000, -1000) of the section and rests there, so the bar shows that
  // position's read-out on the current scales.
  const auto overTheSection = [&] {
    move(at(4000, -1000));
    play();
    return at(4000, -1000);
  };
  struct Case {
    const char* what;
    std::function<Point()> show;  // read-outs of the profile on the status bar; the pointer rests there
    std::function<void()> run;    // the command, with its answers
    // When set, part 2 must equal the misfit text of the recalculated profile, instead of being
    // blank or equal to a fresh read-out.
    bool misfitShown = false;     // the misfit of the synthetic values calculated again is on show
  };
  const Case cases[] = {
      {"Edit > Regional with typed values", [&] { return offPanes; },
       [&] {
         script->act("type the control points", [] {
           WDialogSelect(RegionalDlg);
           // Three (distance, value) control points go into columns 2 and 3 of grid rows 1 to 3.
           const float points[][2] = {{0, 1}, {4000, 3}, {8000, 2}};
           for (int r = 1; r <= 3; ++r) {
             WGridPutCellReal(RegionalGrid, 2, r, points[r - 1][0]);
             WGridPutCellReal(RegionalGrid, 3, r, points[r - 1][1]);
           }
           // Rows 4 and 5 are emptied so the dialog keeps exactly the three typed points, which
           // the NREG check confirms.
           for (int r = 4; r <= 5; ++r)
             for (int c : {2, 3}) WGridClearCell(RegionalGrid, c, r);
         });
         script->button(OkButton, RegionalDlg);
         command(CMD_EDIT_REGIONAL, win);
         ASSERT_EQ(wp().NREG, 3);
       }},
      {"File > Import > Regional", [&] { return offPanes; },
       [&] {
         // From the test's folder, which the file selector makes current.
         const std::filesystem::path file = tempDir() / "regional.DAT";
         // The data file is copied next to the database, so the file selector's answer names a
         // file in the current folder.
         std::filesystem::copy_file(testfiles::dataFile("regional.DAT"), file,
                                    std::filesystem::copy_options::overwrite_existing);
         script->answerFile(file.string());
         // The skip field is set to 0 before OK, so no line of the file is passed over; the first
         // regional point then lies at 6000.
         script->answerDialog(RegionalColumns, OkButton,
                              [] { kit::script::setFieldText(RegionalColumns, SkipField, "0"); });
         command(CMD_IMPORT_REGIONAL, win);
         ASSERT_EQ(wp().REGY(1), 6000.0f);
       }},
      {"Transfer Synthetic to Data", [&] { return offPanes; },
       [&] {
         // 5 is typed into the real-number prompt, then OK is pressed.
         script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "5"); });
         command(CMD_TRANSFER_SYNTHETIC, win);
       }},
      {"Snap and Lock to Nearest from the vertex pop-up",
       [&] {
         // A right press and release without the pause of click(), which opens the vertex pop-up
         // and keeps the pick.
         const Point p = atVertex(vertex(survey::BASIN_WEST_RIM));
         move(p);
         press(p, KitRightButton);
         release(p, KitRightButton);
         play();
         return p;
       },
       [&] {
         const int v = app->PICK.IPICKVERT;
         ASSERT_EQ(v, vertex(survey::BASIN_WEST_RIM));
         command(CMD_SNAP_AND_LOCK, win);
         // After the snap, the vertex's IPOINT names another vertex rather than itself.
         ASSERT_NE(model().IPOINT(v), v);
       }},
      {"Unzoom Data after a zoom, with a flat box's size on show",
       [&] {
         app->S.LZOOM = true;
         const GraphFrame& D = app->WP.PFLSAXIS(1);
         // The height halfway up the data frame, for example YMIN 0, YSTEP 10, NY 6 gives y = 30.
         // The zoom box then spans one YSTEP downward, from 30 to 20.
         const REAL y = D.YMIN + D.YSTEP * static_cast<REAL>(D.NY) / 2;
         drawBox(atData(2000, y), atData(5000, y - D.YSTEP));  // the zoom
         play();
         // b shares a's screen height, so the box has no height; it only puts its size read-out on
         // the bar, whose part 4 says "High".
         const Point a = atData(3000, y), b{atData(4000, y).x, a.y};
         drawBox(a, b);  // too flat to zoom
         play();
         EXPECT_NE(status()[3].find("High"), std::string::npos);
         return b;
       },
       [&] { command(CMD_UNZOOM_DATA, win); }},

      // The model and the data change: the synthetic values are cleared (or
      // calculated again), and no read-out names what changed.
      {"Edit > Model Parameters, Add To 0.2 (every density)", [&] { return offPanes; },
       [&] {
         // Add To is pressed, 0.2 is typed into its prompt, then the dialog's OK; the intrusion's
         // density goes from 2.95 to 3.15.
         script->button(AddTo, ParamsDlg);
         script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "0.2"); });
         script->button(OkButton, ParamsDlg);
         command(CMD_MODEL_PARAMETERS, win);
         ASSERT_FLOAT_EQ(model().DENS(INTRUSION), 3.15f);
       }},
      {"Edit Background Properties from the background pop-up",
       [&] {
         // A right click at (500, -1000) lies in the background; its pop-up read-out shows the
         // background density 2.67.
         const Point p = rightClick(at(500, -1000));
         EXPECT_TRUE(statusHas("dens: 2.67"));
         return p;
       },
       [&] {
         script->act("the density", [] { kit::script::setFieldText(BackgroundDlg, PropertyField, "2.6"); });
         script->button(OkButton, BackgroundDlg);
         command(CMD_BACKGROUND_PROPERTIES, win);
         ASSERT_EQ(model().DBKG, 2.6f);
       }},
      {"Delete Vertex from the vertex pop-up",
       [&] {
         // The pop-up read-out names the intrusion's 10 vertices ("of 10"); after the delete, 9
         // remain.
         const Point p = rightClick(atVertex(vertex(survey::INTRUSION_EAST)));
         EXPECT_TRUE(statusHas("of 10"));
         return p;
       },
       [&] {
         command(CMD_DELETE_VERTEX, win);
         ASSERT_EQ(model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1, 9);
       }},
      {"Delete Vertices in a box",
       [&] {
         // A right-button box 120 pixels square, centred on the vertex, selects that vertex alone.
         // Its far corner b is where the pointer rests.
         const Point v = atVertex(vertex(survey::INTRUSION_EAST)), b{v.x + 60, v.y + 60};
         drawBox({v.x - 60, v.y - 60}, b, KitRightButton);
         play();
         return b;
       },
       [&] {
         command(CMD_DELETE_VERTICES, win);
         ASSERT_EQ(model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1, 9);
       }},
      {"Insert Vertex from the edge pop-up",
       [&] {
         const int v = vertex(survey::INTRUSION_SOUTH), w = vertex(survey::INTRUSION_SOUTH_WEST);
         // The midpoint of the edge from the south vertex to the south-west one, where a right
         // click opens the edge pop-up. Insertion takes the intrusion from 10 to 11 vertices.
         const Point p = at((model().XVRT(v) + model().XVRT(w)) / 2, (model().ZVRT(v) + model().ZVRT(w)) / 2);
         return rightClick(p);
       },
       [&] {
         command(CMD_INSERT_VERTEX, win);
         ASSERT_EQ(model().IV2(INTRUSION) - model().IV1(INTRUSION) + 1, 11);
       }},
      {"New Body digitised with the mouse", [&] { return offPanes; },
       [&] {
         command(CMD_NEW_BODY, win);
         // Three clicks digitise a triangle east of the intrusion; density 3 is typed, and Finish
         // closes the body (3 bodies to 4).
         for (const Point p : {at(7200, -1200), at(7800, -1200), at(7500, -1700)}) click(p);
         script->answerDialog(RealPrompt, OkButton, [] { kit::script::setFieldText(RealPrompt, RealField, "3"); });
         script->button(Finish, VertexInsertDlg);
         play();
         ASSERT_EQ(model().NBOD, 4);
       }},
      {"File > New Body typed in", [&] { return offPanes; },
       [&] {
         script->act("the vertices", [] {
           WDialogSelect(BodyDlg);
           // The body grid takes distance in column 2 and depth in column 4 of rows 1 to 3.
           const float rows[][2] = {{7200, -1200}, {7800, -1200}, {7500, -1700}};
           for (int r = 1; r <= 3; ++r) {
             WGridPutCellReal(BodyGrid, 2, r, rows[r - 1][0]);
             WGridPutCellReal(BodyGrid, 4, r, rows[r - 1][1]);
           }
           kit::script::setFieldText(BodyDlg, PropertyField, "3");
         });
         script->button(OkButton, BodyDlg);
         command(CMD_FILE_NEW_BODY, win);
         ASSERT_EQ(model().NBOD, 4);
       }},
      {"Edit > Geometry: stations by their map position, tie point moved", [&] { return offPanes; },
       [&] {
         script->act("map positions, the tie point", [] {
           WDialogSelect(GeometryDlg);
           // The map-position radio button gives COORDMODE 2; the tie point is set to 500.
           WDialogPutRadioButton(MapCoordsRadio);
           kit::script::setFieldText(GeometryDlg, TieDistField, "500");
         });
         script->button(OkButton, GeometryDlg);
         command(CMD_EDIT_GEOMETRY, win);
         ASSERT_EQ(model().COORDMODE, 2);
       }},
      {"Mask Point from the station pop-up", [&] { return rightClick(atStation(12)); },
       [&] {
         command(CMD_MASK_POINT, win);
         // A masked point holds -1 and an unmasked one holds 0, as the next case checks for
         // station 27.
         ASSERT_EQ(wp().PLINMASK(12, 1), -1);
       }},
      {"Unmask Points in a box",
       [&] {
         const Point s = atStation(27), b{s.x + 60, s.y + 60};
         drawBox({s.x - 60, s.y - 60}, b, KitRightButton);
         play();
         return b;
       },
       [&] {
         command(CMD_UNMASK_POINTS, win);
         ASSERT_EQ(wp().PLINMASK(27, 1), 0);
       }},
      {"Delete Point from the station pop-up", [&] { return rightClick(atStation(12)); },
       [&] {
         command(CMD_DELETE_POINT, win);
         // Deleting one point leaves 40 stations.
         ASSERT_EQ(wp().NSTAT, 40);
       }},
      {"Delete Points in a box",
       [&] {
         const Point s = atStation(12), b{s.x + 60, s.y + 60};
         drawBox({s.x - 60, s.y - 60}, b, KitRightButton);
         play();
         return b;
       },
       [&] {
         // The confirmation answer is scripted before the command that asks for it.
         script->answerDialog(ProceedDialog, OkButton);
         command(CMD_DELETE_POINTS, win);
         ASSERT_EQ(wp().NSTAT, 40);
       }},
      {"Edit > Data, OK", [&] { return offPanes; },
       [&] {
         script->button(OkButton, DataDlg);
         command(CMD_EDIT_DATA, win);
       }},
      {"Edit > Data Parameters, OK", [&] { return offPanes; },
       [&] {
         script->answerDialog(GravityParams, OkButton);
         command(CMD_DATA_PARAMETERS, win);
       }},
      {"Paste Incident Field to All, from the gravity line to the magnetic one", [&] { return offPanes; },
       [&] {
         // The field is copied from the working gravity profile and pasted into all profiles with
         // window 0; profile 2 must then hold the same field.
         command(CMD_COPY_INCIDENT_FIELD, win);
         script->answerDialog(ProceedDialog, OkButton);
         command(CMD_PASTE_INCIDENT_FIELD_TO_ALL, 0);
         ASSERT_EQ(app->PL.PROFILES(2).FIELD, wp().FIELD);
       }},
      {"A vertex dragged, then above the ground and let go, calculated neither while moving nor on release",
       [&] { return at(model().XVRT(vertex(survey::INTRUSION_SOUTH_EAST)), 600); },
       [&] {
         // With calculation off both while moving and on release, the drag itself recalculates
         // nothing. The synthetic values must then be cleared, or still match.
         app->S.LCALCMOVE = false;
         app->S.LCALCDET = false;
         const int v = vertex(survey::INTRUSION_SOUTH_EAST);
         const REAL x = model().XVRT(v), z = model().ZVRT(v);
         // The move to 150 below the vertex is legal; the move to 600, above the ground, is not.
         // The vertex ends within 20 of its legal depth and no model error is left set.
         const Point p = atVertex(v), legal = at(x, z + 150), above = at(x, 600);
         move(p);
         press(p);
         move(legal);
         move(above);
         script->wait(300);
         release(above);
         play();
         ASSERT_FALSE(LMODELERR);
         ASSERT_NEAR(model().ZVRT(v), z + 150, 20);
       }},
      // Read-outs of a body or vertex that went or changed, and of positions
      // on scales that changed.
      {"Delete Body from the body pop-up",
       [&] {
         // The right click at (6000, -1300) lies inside body 2, whose read-out shows its 10
         // vertices. Deleting it leaves 2 bodies and recalculates, so the misfit shown must be the
         // new one.
         const Point p = rightClick(at(6000, -1300));
         EXPECT_TRUE(statusHas("Body: 2, 10 Vertices"));
         return p;
       },
       [&] {
         script->answerDialog(ProceedDialog, OkButton);
         command(CMD_DELETE_BODY, win);
         ASSERT_EQ(model().NBOD, 2);
       },
       true},

      {"Split Body",
       [&] {
         rightClick(atVertex(vertex(survey::INTRUSION_EAST)));
         // The pop-up opens on the east vertex. The pointer is then left on the west vertex, where
         // the splitting click goes.
         return atVertex(vertex(survey::INTRUSION_WEST));  // the click that splits
       },
       [&] {
         command(CMD_SPLIT_BODY, win);
         // The split runs from the picked east vertex to the clicked west one, turning 3 bodies
         // into 4.
         click(atVertex(vertex(survey::INTRUSION_WEST)));
         ASSERT_EQ(model().NBOD, 4);
       }},
      {"Unzoom after a zoom of the section",
       [&] {
         zoomSection();
         return overTheSection();
       },
       [&] { command(CMD_UNZOOM, win); }},
      {"Unzoom Model after a zoom of the section",
       [&] {
         zoomSection();
         return overTheSection();
       },
       [&] { command(CMD_UNZOOM_MODEL, win); }},
      {"Last Zoom after a zoom of the section",
       [&] {
         zoomSection();
         return overTheSection();
       },
       [&] { command(CMD_LAST_ZOOM, win); }},
      {"Deeper Model", overTheSection, [&] { command(CMD_DEEPER_MODEL, win); }},
      {"View > Data, the data pane hidden", overTheSection,
       [&] {
         command(CMD_VIEW_DATA, win);
         ASSERT_FALSE(app->S.LVIEWDATA);
       }},
      {"View > Properties, OK with another number of divisions along the profile", overTheSection,
       [&] {
         command(CMD_VIEW_PROPERTIES, win);
         // The number of divisions along the profile is set to 3, then OK; the section's NX
         // follows.
         ASSERT_TRUE(kit::script::setFieldText(ViewPropsDistance, DivisionsField, "3"));
         button(OkButton, ViewPropsDlg);
         ASSERT_EQ(section().NX, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new application and a freshly written survey, so a save by an
    // earlier case cannot carry over.
    app.reset();
    ASSERT_EQ(survey::writeSurvey((tempDir() / "survey.KRV").string()), 0);  // as before an earlier case's save
    start({"survey.KRV"});
    win = app->IWINPROF;
    // A forward calculation first gives every case synthetic values and a misfit that the command
    // can make stale.
    command(CMD_FORWARD, win);
    ASSERT_TRUE(wp().LSYN);
    const Point p = c.show();
    // The bar before the command, kept only for the failure message.
    const std::vector<std::string> before = status();
    c.run();
    expectCalculatedFromTheProfileAsItIs();
    const std::vector<std::string> shown = status();
    // The status is cleared and the pointer returned to p, so that the bar is rebuilt from the
    // profile as it is now. That gives the fresh read-out each shown part is compared with.
    ClearProfileStatus(*app, *app);
    move(p);
    play();
    const std::vector<std::string> fresh = status();
    if (c.misfitShown) {
      ASSERT_TRUE(wp().LSYN);
      EXPECT_EQ(shown[1], MisfitStatusText(wp()));
    }
    // Parts are numbered 1 to 5 here and indexed from 0 in the vectors. Part 2 is skipped when it
    // was already checked against the recalculated misfit.
    for (int part = 1; part <= 5; ++part) {
      if (c.misfitShown && part == 2) continue;
      const std::string& s = shown[static_cast<std::size_t>(part - 1)];
      EXPECT_TRUE(s.empty() || s == fresh[static_cast<std::size_t>(part - 1)])
          << "part " << part << ": \"" << s << "\" (before the command \"" << before[static_cast<std::size_t>(part - 1)]
          << "\"), now \"" << fresh[static_cast<std::size_t>(part - 1)] << "\"";
    }
    // The save runs last, after the screen checks, and its read-back must hold only current
    // synthetic values.
    expectSavedSyntheticsCalculatedFromTheProfilesAsTheyAre();
  }
}

}  // namespace
}  // namespace shelltest
