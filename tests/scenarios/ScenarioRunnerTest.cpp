// Runs every scenario file of this folder against the whole program on the
// scripted kit: each file is one parameterised test.
#include "KorveldSourceDir.h"
#include "app/KorveldMain.h"
#include "support/ScriptFixture.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Lists every file ending in ".scenario" in tests/scenarios under the source tree, sorted by path
// so that the tests come in the same order on every run.
std::vector<std::string> scenarioFiles() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(KORVELD_SOURCE_DIR) / "tests" / "scenarios"))
    if (e.path().extension() == ".scenario") out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

class ScenarioRun : public ScriptTest, public ::testing::WithParamInterface<std::string> {};

}  // namespace

// Loads the scenario into the scripted kit, then runs the whole program with only its name as
// argument and expects it to return 0; each failure the script recorded becomes its own test
// failure.
TEST_P(ScenarioRun, Passes) {
  std::string error;
  ASSERT_TRUE(kit::script::loadScenario(*script, GetParam(), error)) << error;
  char name[] = "korveld";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(KorveldMain(1, argv), 0);
  script->finish();
  for (const std::string& f : script->failures) ADD_FAILURE() << f;
  EXPECT_TRUE(script->scriptDone()) << "the program ended before the script";
}

// Names each test after its file's stem, with every character that is not a letter or digit turned
// into '_', as test names need: "open-map.v2.scenario" gives "open_map_v2".
INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioRun, ::testing::ValuesIn(scenarioFiles()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = fs::path(i.param).stem().string();
                           std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return n;
                         });
