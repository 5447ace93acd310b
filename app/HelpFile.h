// The program's help: an HTML page, KORVELD.html, installed beside the
// program (the build copies resources/help/KORVELD.html next to the korveld
// executable). Help > Contents opens it with KitHelpTopic(HelpFilePath());
// when the file is missing, or no web browser starts, the command says so
// and names the file.
#pragma once

#include <string>

namespace korveld {

// The folder of the running program (KitSystemString word 0) + "/KORVELD.html";
// just the file name when the program's folder is unknown.
std::string HelpFilePath();

}  // namespace korveld
