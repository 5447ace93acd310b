#include "KorveldSourceDir.h"
#include "app/HelpFile.h"

#include "kit/KitCore.h"
#include "resources/Identifiers.h"
#include "support/ScriptFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

using namespace korveld;

namespace {

using testfiles::contents;

// The page's words as a reader sees them: tags gone, the entities the page
// uses decoded, blanks collapsed, lower case.
std::string readableText(std::string page) {
  page = std::regex_replace(page, std::regex("<[^>]*>"), " ");
  for (auto [entity, c] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
    page = std::regex_replace(page, std::regex(entity), c);
  page = std::regex_replace(page, std::regex("\\s+"), " ");
  std::transform(page.begin(), page.end(), page.begin(), [](unsigned char c) { return std::tolower(c); });
  return page;
}

}  // namespace

class HelpFileTest : public ScriptTest {};

TEST_F(HelpFileTest, PathIsBesideTheProgram) {
  const std::string old = kit::state().programPath;
  kit::state().programPath = "/opt/korveld/bin/korveld";
  EXPECT_EQ(HelpFilePath(), "/opt/korveld/bin/KORVELD.html");
  kit::state().programPath = old;
}

// Every item of both menu bars (by its shown text) and every view key is
// explained on the page.
TEST_F(HelpFileTest, PageExplainsEveryMenuItemAndKey) {
  const std::string src = KORVELD_SOURCE_DIR;
  const std::string page = contents(src + "/resources/help/KORVELD.html");
  ASSERT_FALSE(page.empty());
  const std::string text = readableText(page);
  const std::regex itemLine(R"re(^\s*(?:item (\d+)|popup) "([^"]*)")re", std::regex::multiline);
  int items = 0;
  for (const char* menu : {"/resources/menus/M30004.mnu", "/resources/menus/M30008.mnu"}) {
    const std::string m = contents(src + menu);
    for (auto it = std::sregex_iterator(m.begin(), m.end(), itemLine); it != std::sregex_iterator(); ++it) {
      if ((*it)[1] == std::to_string(CMD_KEY_DATA)) continue;  // Key Data: removed from the menu when it is installed
      std::string shown = std::regex_replace((*it)[2].str(), std::regex("&"), "");
      std::replace(shown.begin(), shown.end(), '_', ' ');
      shown = std::regex_replace(shown, std::regex(" \\([A-Z]\\)$"), "");  // the key shown after a view switch
      std::string lower = readableText(shown);
      EXPECT_NE(text.find(lower), std::string::npos) << menu << ": " << shown;
      ++items;
    }
  }
  EXPECT_GT(items, 100);
  for (char key : std::string("BLFCIRVT"))
    EXPECT_NE(page.find(std::string("<kbd>") + key + "</kbd>"), std::string::npos) << key;
}
