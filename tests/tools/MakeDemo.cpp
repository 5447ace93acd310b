// korveld_make_demo: writes the demo database (support/DemoDatabase.h) with
// the program's own database writer.
//
//   korveld_make_demo [PATH]        PATH defaults to examples/demo.KRV
//
// Built only by tests/tools/CMakeLists.txt; in the unit-test build, which
// gathers every source of the test folders, this file compiles to nothing.
#if defined(KORVELD_MAKE_DEMO_TOOL)

#include "kit/script/ScriptBackend.h"
#include "support/DemoDatabase.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "examples/demo.KRV";
  try {
    // Headless: the writer's messages (there are none on success) would go to
    // the script, which fails the run instead of waiting for an answer.
    kit::script::installScript();
    const korveld::INTEGER status = demo::WriteDemoDatabase(path);
    if (status != 0) {
      std::fprintf(stderr, "korveld_make_demo: cannot write %s\n", path.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korveld_make_demo: %s\n", e.what());
    return 1;
  }
  std::printf("%s written\n", path.c_str());
  return 0;
}

#endif
