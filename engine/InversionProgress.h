// The progress dialog of the inversion (152 "Inversion Progress....") and the
// poll between forward calculations, with the redraws the inversion asks of
// the display.
//
// Progress is written only into a dialog the multi-step driver opened; a
// single step run on its own (no dialog) computes the same and writes
// nothing.
#pragma once

#include "WBRKLib/Conventions.h"
#include "WBRKLib/GraphFrame.h"
#include "kit/DialogPlace.h"

#include <functional>
#include <string_view>

namespace korveld {

struct Profile;

// What the inversion asks of the profile window between its calculations.
// The engine does not draw panes itself; the caller passes these (any may be
// empty: nothing is drawn).
struct InversionDisplay {
  // The model section as the model stands now: PlotSection of SECTPANE with
  // the profile's labels and unit codes, a full drawing.
  std::function<void(GraphFrame& SECTPANE, Profile& PROF)> section;
  // The data graph with the current synthetic values: PLOT_Prof(DATAPANE,
  // PROF, false).
  std::function<void(GraphFrame& DATAPANE, Profile& PROF)> dataGraph;
  // Both panes after a poll took an expose or resize message: PlotModelPane
  // and PlotDataPane of the profile.
  std::function<void(Profile& PROF, GraphFrame& DATAPANE)> panes;
};

// The dialog and its fields.
inline constexpr int PROGRESS_DIALOG = 152;
inline constexpr int PROGRESS_STAGE = 1017;      // text: stage of the step
inline constexpr int PROGRESS_BAR = 1018;        // progress bar, percent
inline constexpr int PROGRESS_RMS = 1019;        // misfit of the last forward calculation
inline constexpr int PROGRESS_ITERATION = 1020;  // text: "Iteration i of n"
inline constexpr int PROGRESS_BEST = 1027;       // best misfit of the step so far
inline constexpr int PROGRESS_CANCEL = 2;        // the "CANCEL" button

// The progress dialog of one multi-step run: the driver owns it for the
// length of the run and lends it to the steps. Only an open one writes; a
// closed one (a single step run on its own) writes nothing, so the step
// never fills fields of whatever other dialog is current. Writes go to
// dialog 152 whatever another routine made current in between.
class InversionProgress {
 public:
  // Loads dialog 152, writes "Starting Inversion" and an empty bar and shows
  // it at PLACE, modeless with every other window disabled.
  void open(const DialogPlace& PLACE);
  // Keeps the dialog's place in PLACE and hides it; later writes do nothing.
  // Nothing when the dialog is not open.
  void close(DialogPlace& PLACE);
  bool shown() const { return shown_; }

  void text(int field, std::string_view text) const;
  void bar(int percent) const;
  void misfit(int field, REAL value) const;  // format "(F8.3)"

 private:
  bool select() const;
  bool shown_ = false;
};

// One poll of the interrupt flag (it takes at most one message and never
// waits). An expose or resize taken by it redraws the panes; any other
// message it takes is dropped. True once the user pressed a push button (the
// Cancel button), until the flag is reset.
bool InversionPoll(Profile& PROF, GraphFrame& DATAPANE, const InversionDisplay& DISPLAY);

}  // namespace korveld
