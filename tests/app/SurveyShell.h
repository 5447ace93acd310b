// The shell started on the test survey: GRAV-100 current, its profile
// window (WIN) open.
#pragma once

#include "app/ShellFixture.h"

#include "support/TestSurvey.h"

namespace shelltest {

class SurveyShell : public Shell {
protected:
  void SetUp() override {
    Shell::SetUp();
    ASSERT_EQ(survey::writeSurvey((tempDir() / "survey.KRV").string()), 0);
    start({"survey.KRV"});
    ASSERT_EQ(app->ICURPROF, 1);
    ASSERT_EQ(app->WP.PNAME, "GRAV-100");
    ASSERT_GT(app->IWINPROF, 0);
    win = app->IWINPROF;
  }

  int win = 0;
};

}  // namespace shelltest
