// Print Selection and its export form: the boxes show the print flags, OK
// stores them and tells whether a listing was chosen, nothing chosen counts
// as Cancel, and Cancel keeps the flags.
#include "dialogs/PrintSelection.h"

#include "kit/KitCore.h"
#include "store/Settings.h"
#include "support/ScriptFixture.h"

#include <string>
#include <vector>

using namespace korveld;

namespace {

enum { Dialog = 109, ExportDialog = 273, Graphic = 1058, Data = 1051, Regional = 1257, Bodies = 1259, Ok = 1, Cancel = 2 };

class PrintSelection : public ScriptTest {
protected:
  Settings S;
  bool list = false;
  int cancel = 99;

  // The user leaves the four boxes as ON says and presses BUTTON, in the
  // print dialog or, with EXPORT, in the export one.
  void choose(int button, const std::string& on, bool exportForm = false) {
    const int dialog = exportForm ? ExportDialog : Dialog;
    script->answerDialog(dialog, button, [on, dialog] {
      const int boxes[] = {Graphic, Data, Regional, Bodies};
      for (int k = 0; k < 4; ++k) kit::script::setFieldText(dialog, boxes[k], on[static_cast<std::size_t>(k)] == '1' ? "1" : "0");
    });
    SelectPrintItems(S, list, exportForm, cancel);
  }
};

TEST_F(PrintSelection, ShowsTheFlags) {
  int shown[4] = {-1, -1, -1, -1};
  S.LPREG = true;
  script->answerDialog(Dialog, Ok, [&] {
    WDialogSelect(Dialog);
    WDialogGetCheckBox(Graphic, shown[0]);
    WDialogGetCheckBox(Data, shown[1]);
    WDialogGetCheckBox(Regional, shown[2]);
    WDialogGetCheckBox(Bodies, shown[3]);
  });
  SelectPrintItems(S, list, false, cancel);
  EXPECT_EQ(shown[0], 1);
  EXPECT_EQ(shown[1], 1);
  EXPECT_EQ(shown[2], 1);
  EXPECT_EQ(shown[3], 0);
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(list);
}

TEST_F(PrintSelection, OkStoresTheChoicesAndNothingChosenCountsAsCancel) {
  struct Case {
    const char* on;  // graphic, data, regional, bodies
    bool list;
    int cancel;
  } cases[] = {
      {"1000", false, 0}, {"0100", true, 0}, {"0010", true, 0}, {"0001", true, 0}, {"1111", true, 0}, {"0000", false, -1},
  };
  for (bool exportForm : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(exportForm ? "export" : "print");
      list = !c.list;
      choose(Ok, c.on, exportForm);
      EXPECT_EQ(list, c.list) << c.on;
      EXPECT_EQ(cancel, c.cancel) << c.on;
      EXPECT_EQ(S.LPGRAPH, c.on[0] == '1') << c.on;
      EXPECT_EQ(S.LPBODS, c.on[3] == '1') << c.on;
    }
}

TEST_F(PrintSelection, TheExportFormAsksInExportSelection) {
  std::string title;
  S.LPBODS = true;
  int bodies = -1;
  script->answerDialog(ExportDialog, Cancel, [&] {
    title = kit::findDialog(ExportDialog)->title;
    WDialogSelect(ExportDialog);
    WDialogGetCheckBox(Bodies, bodies);
  });
  SelectPrintItems(S, list, true, cancel);
  EXPECT_EQ(title, "Export Selection");
  EXPECT_EQ(bodies, 1);
  EXPECT_EQ(cancel, -1);
  EXPECT_EQ(script->modalDialogs, std::vector<int>{ExportDialog});
  EXPECT_EQ(kit::findDialog(ExportDialog), nullptr);  // unloaded
}

TEST_F(PrintSelection, CancelKeepsTheFlags) {
  choose(Cancel, "0011");
  EXPECT_EQ(cancel, -1);
  EXPECT_TRUE(S.LPGRAPH);
  EXPECT_TRUE(S.LPDATA);
  EXPECT_FALSE(S.LPREG);
  EXPECT_FALSE(S.LPBODS);
}

}  // namespace
