// Every test starts and ends with the program's run-long records as at
// program start, whatever the tests before it left there, so the order of
// the tests cannot matter. Registered once for the whole test program.
// These are the records that stay one instance for the whole run (the pen,
// clip and series state of the graph layer, the interrupt flag, the
// interpolation routines' remembered intervals, the random deviates, the
// transforms, the check results, LMODELERR, the kernel vectors, the
// inversion records, the colour-fill legend title and the prompts' places)
// and the test switches of the calculation and the database file; all other
// state belongs to the caller that passes it in.
#include "WBRKLib/Plotxy.h"
#include "WBRKLib/SeriesPlot.h"
#include "WBRKLib/Tables.h"
#include "WBRKLib/UserMessages.h"
#include "WBRKLib/WorldTransforms.h"
#include "dbfile/RecordIO.h"
#include "dialogs/prompts/Prompts.h"
#include "display/DisplayCommon.h"
#include "engine/EdgeKernel.h"
#include "engine/ForwardCalc.h"
#include "engine/InversionRecords.h"
#include "engine/ModelError.h"
#include "store/ModelChecks.h"
#include "store/ProfileTransforms.h"
#include "store/RandomDeviates.h"

#include <gtest/gtest.h>

namespace {

using namespace korveld;

void resetSharedState() {
  resetPenState();
  resetClipState();
  resetSeriesPlotState();
  LKILL(1);  // the interrupt flag cleared
  ResetInterpolationIntervals();
  ResetRandomDeviates();
  SharedTransforms() = ProfileTransforms{};
  SharedModelCheck() = ModelCheckResult{};
  SharedSegmentCrossing() = SegmentCrossing{};
  LMODELERR = false;
  SharedKernelVectors() = KernelVectors{};
  SetForwardThreads(0);
  SharedInversionSteps() = InversionSteps{};
  ResetPropertyTitle();
  SetDatabaseWriteLimit(-1);
  SetDatabasePermissionsEnforced(false);
  SharedPromptPlaces() = PromptPlaces{};
}

class SharedStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { resetSharedState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { resetSharedState(); }
};

[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
  return true;
}();

}  // namespace
