// The real backend: Qt windows, widgets and events behind the kit core.
#pragma once

namespace kit::qt {

// Creates the QApplication (when there is none yet) and installs the Qt
// backend into the kit.
void install(int& argc, char** argv);

}  // namespace kit::qt
