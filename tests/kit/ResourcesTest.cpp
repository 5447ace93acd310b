// Every resource file parses, and the references between resources hold.
#include "kit/Resources.h"
#include "resources/Identifiers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace kit::res;
using korveld::CMD_IMPORT_DATA;

namespace {

// Visits items depth first, each item before its children, so items nested in popups at any depth
// reach FN.
void eachItem(const std::vector<MenuItem>& items, const std::function<void(const MenuItem&)>& fn) {
  for (const MenuItem& it : items) {
    fn(it);
    eachItem(it.children, fn);
  }
}

}  // namespace

TEST(Resources, EveryFileParses) {
  // Each error recorded while parsing the embedded library becomes its own test failure.
  for (const std::string& e : libraryErrors()) ADD_FAILURE() << e;
  std::size_t n = 0;
  // The count comes back through N; with no files there would be no errors either, so the error
  // check above would pass without this one.
  embeddedFiles(n);
  EXPECT_GT(n, 0u);
}

TEST(Resources, ParserReportsFileAndLine) {
  Library lib;
  std::vector<std::string> errors;
  EXPECT_FALSE(lib.parse("dialogs/D0001.dlg", "[Dialog]\nid = 1\n[Fields]\n5 wobble text=\"x\"\n", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "dialogs/D0001.dlg:4: unknown field kind wobble");

  errors.clear();
  // Covers escaped quotes in a title, a # comment after a quoted value, a # inside quoted text
  // kept as text, flag words, at=x,y,w,h, a range whose * leaves the maximum unset, and a colour
  // line.
  EXPECT_TRUE(lib.parse("dialogs/D0002.dlg",
                        "[Dialog]\nid = 2\ntitle = \"Two \\\"words\\\"\"  # comment\nsize = 10, 20\n"
                        "[Fields]\n1117 text readonly right at=6,8,236,14\n1 button text=\"&OK # not a comment\" default at=1,2,3,4\n"
                        "[Ranges]\n1117 = 0.001, *\n[Colours]\n1117 = 256 256 256 255 255 128\n",
                        errors))
      << errors[0];
  const DialogTemplate* d = lib.dialog(2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title, "Two \"words\"");
  ASSERT_EQ(d->fields.size(), 2u);
  EXPECT_TRUE(d->fields[0].readonly && d->fields[0].right);
  EXPECT_EQ(d->fields[1].text, "&OK # not a comment");
  EXPECT_TRUE(d->fields[1].isDefault);
  EXPECT_EQ(d->fields[1].at.w, 3);
  EXPECT_TRUE(d->ranges.at(1117).hasMin);
  EXPECT_FALSE(d->ranges.at(1117).hasMax);
  // The last three colour numbers fill back, so back[2] is the sixth number, 128.
  EXPECT_EQ(d->colours.at(1117).back[2], 128);

  errors.clear();
  // Indentation nests items under the popup above: &File holds Open, the - separator and &New,
  // giving three children, while the unindented Help is the second top-level item.
  EXPECT_TRUE(lib.parse("menus/M1.mnu",
                        "[Menu]\nid = 1\nkind = bar\n[Items]\npopup \"&File\" id=50002\n  item 50028 \"&Open\"\n  -\n"
                        "  popup \"&New\" id=50003\n    item 50095 \"&Clear Data\" checked\nitem 50057 \"Help\"\n"
                        "[Help]\n50028 = \"Open a database\"\n",
                        errors));
  const MenuTemplate* m = lib.menu(1);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->items.size(), 2u);
  ASSERT_EQ(m->items[0].children.size(), 3u);
  EXPECT_EQ(m->items[0].children[2].children[0].id, 50095);
  EXPECT_TRUE(m->items[0].children[2].children[0].checked);
  // A [Help] entry maps a command id to its help text.
  EXPECT_EQ(lib.help(50028), "Open a database");
}

TEST(Resources, CrossReferencesHold) {
  const Library& lib = library();
  std::set<int> commands;
  // Every nonzero item id, at any depth in any menu, counts as a command for the toolbar check
  // below.
  for (const auto& [id, m] : lib.menus) eachItem(m.items, [&](const MenuItem& it) { if (it.id) commands.insert(it.id); });

  for (const auto& [id, d] : lib.dialogs) {
    SCOPED_TRACE(d.file);
    // The id must appear in the file name, as id 1 does in dialogs/D0001.dlg.
    EXPECT_EQ(d.file.find(std::to_string(id)) != std::string::npos, true) << "file name and id differ";
    std::set<int> ids;
    for (const FieldTemplate& f : d.fields) {
      // Id 0 may repeat; any other field id must be unique within its dialog.
      if (f.id != 0) {
        EXPECT_TRUE(ids.insert(f.id).second) << "field " << f.id << " twice";
      }
      if (f.kind == FieldKind::Radio) {
        // A radio's group names a field of the same dialog, and that field must itself be a radio.
        const FieldTemplate* first = d.field(f.group);
        ASSERT_NE(first, nullptr) << "radio " << f.id << " names group " << f.group;
        EXPECT_EQ(first->kind, FieldKind::Radio);
      }
      if (f.kind == FieldKind::Grid) {
        ASSERT_TRUE(d.grids.count(f.id)) << "grid " << f.id << " has no layout";
        // A grid's layout is another dialog in the library, and it must be of kind GridLayout.
        const DialogTemplate* layout = lib.dialog(d.grids.at(f.id).layout);
        ASSERT_NE(layout, nullptr) << "layout " << d.grids.at(f.id).layout;
        EXPECT_EQ(layout->kind, DialogTemplate::Kind::GridLayout);
        // Row numbers are the program's: never typed into, passed over by Tab.
        if (!layout->columns.empty() && layout->columns.front().heading == "No.") {
          EXPECT_TRUE(layout->columns.front().readonly) << "layout " << layout->id;
        }
      }
      // Each page a field lists must be a dialog of kind Page.
      for (int page : f.pages) {
        const DialogTemplate* p = lib.dialog(page);
        ASSERT_NE(p, nullptr) << "page " << page;
        EXPECT_EQ(p->kind, DialogTemplate::Kind::Page);
      }
      // A nonzero in names the field that encloses this one, which must be a group box.
      if (f.in != 0) {
        EXPECT_TRUE(d.field(f.in) && d.field(f.in)->kind == FieldKind::GroupBox) << "in=" << f.in;
      }
    }
    // Field ids listed in [Checks], [Ranges] and [Formats] must each name a field of the dialog.
    for (int c : d.checks) EXPECT_TRUE(d.field(c)) << "[Checks] " << c;
    for (const auto& [fid, r] : d.ranges) EXPECT_TRUE(d.field(fid)) << "[Ranges] " << fid;
    for (const auto& [fid, f] : d.formats) EXPECT_TRUE(d.field(fid)) << "[Formats] " << fid;
  }
  for (const auto& [id, tb] : lib.toolbars) {
    for (const ToolbarButton& b : tb.buttons) {
      if (b.id == 0) continue;
      // Import Data (CMD_IMPORT_DATA) is a toolbar command only: it opens the import pop-up.
      EXPECT_TRUE(commands.count(b.id) || b.id == CMD_IMPORT_DATA) << "toolbar " << id << " button " << b.id << " repeats no menu item";
      // Each button needs an icon and a nonempty string under its id, which serves as its tool
      // tip.
      EXPECT_NE(lib.icon(b.icon), nullptr) << "icon " << b.icon;
      EXPECT_FALSE(lib.string(b.id).empty()) << "tool tip of " << b.id;
    }
  }
}
