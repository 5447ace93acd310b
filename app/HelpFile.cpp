/*
 * Cuts KitSystemString word 0, trailing spaces trimmed, after its last slash and appends
 * KORVELD.html to form the help page's path.
 */
#include "app/HelpFile.h"

#include "kit/Kit.h"

namespace korveld {

std::string HelpFilePath() {
  std::string program;
  KitSystemString(0, program);
  while (!program.empty() && program.back() == ' ') program.pop_back();
  const std::size_t slash = program.find_last_of('/');
  // No slash, such as an empty string, gives the bare file name.
  if (slash == std::string::npos) return "KORVELD.html";
  return program.substr(0, slash + 1) + "KORVELD.html";
}

}  // namespace korveld
