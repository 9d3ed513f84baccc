/*
 * Pins the template data to expected values written out here: sizes, control counts, cell ids, Tab
 * order and the differences between the two grid pages. The tests read the templates through the
 * lookup functions, so a deliberate layout change has to be made here as well as in the builders.
 */
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace keypane;

namespace {

std::vector<int> tabStopIds(const DialogTemplate& t)
{
    std::vector<int> result;
    for (const ControlTemplate& c : t.controls) {
        if (c.styles & style::TabStop)
            result.push_back(c.id);
    }
    return result;
}

struct TemplateShape {
    int id;
    int cx, cy, pointSize;
    size_t controls;
};

} // namespace

TEST(DialogTemplates, SizesFontsAndControlCounts)
{
    const TemplateShape shapes[] = {
        {102, 401, 337, 9, 1},  {129, 451, 345, 8, 99}, {131, 448, 335, 8, 1},
        {132, 451, 345, 8, 99}, {134, 451, 337, 8, 30}, {136, 452, 338, 8, 13},
    };
    for (const TemplateShape& s : shapes) {
        SCOPED_TRACE(s.id);
        const DialogTemplate& t = dialogTemplate(s.id);
        EXPECT_EQ(t.cx, s.cx);
        EXPECT_EQ(t.cy, s.cy);
        EXPECT_EQ(t.pointSize, s.pointSize);
        EXPECT_EQ(t.fontName, "MS Shell Dlg");
        EXPECT_EQ(t.controls.size(), s.controls);
        std::set<int> ids;
        for (const ControlTemplate& c : t.controls) {
            // Controls without an id all share kNone and would count as duplicates, so they are
            // left out of the set.
            if (c.id != ids::kNone) {
                EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id " << c.id;
            }
        }
    }
    EXPECT_EQ(findDialogTemplate(999), nullptr);
    EXPECT_EQ(dialogTemplate(102).caption, "Tavik Code");
}

// Ids run as 1081 + index, ending at 1081 + 71 = 1152, except at index 18: 1099 belongs to the
// clear button, so CC takes 1153. Code that derives an id by adding the index would therefore miss
// CC.
TEST(DialogTemplates, CellIdsFollowGridOrderWithCCAt1153)
{
    EXPECT_EQ(ids::kCellIds.front(), 1081);
    EXPECT_EQ(ids::kCellIds[7], 1088); // AH, the end of row A
    EXPECT_EQ(ids::kCellIds[17], 1098);
    EXPECT_EQ(ids::kCellIds[18], 1153); // CC
    EXPECT_EQ(ids::kCellIds[19], 1100);
    EXPECT_EQ(ids::kCellIds.back(), 1152);
    for (int i = 0; i < ids::kCellCount; ++i)
        EXPECT_EQ(ids::cellIndex(ids::cellId(i)), i);
    // These are the neighbours below and above the cell range, the gap at 1099, the action button,
    // and the -1 of controls without an id.
    for (int notCell : {1080, 1099, 1153 + 1, 1001, -1})
        EXPECT_EQ(ids::cellIndex(notCell), -1) << notCell;
}

// The Tab key follows the template's tab stops, so these orders are what the user meets.
TEST(DialogTemplates, TabStopOrder)
{
    std::vector<int> grid = {1075, 1077, 1001, 1076};
    for (int i = 1; i < ids::kCellCount; ++i)
        grid.push_back(ids::cellId(i));
    // AA closes the run of cells and is followed by the clear and copy buttons.
    grid.insert(grid.end(), {1081, 1099, 1002});
    EXPECT_EQ(tabStopIds(dialogTemplate(129)), grid);
    EXPECT_EQ(tabStopIds(dialogTemplate(132)), grid);

    const std::vector<int> tools = {1157, 1158, 1159, 1160, 1075, 1076, 1163,
                                    1164, 1001, 1165, 1166, 1167, 1168, 1169};
    EXPECT_EQ(tabStopIds(dialogTemplate(134)), tools);
}

TEST(DialogTemplates, GridPagesDifferOnlyInTheirLabelsAndCopyButton)
{
    const DialogTemplate& encrypt = dialogTemplate(129);
    const DialogTemplate& decrypt = dialogTemplate(132);
    int differences = 0;
    for (size_t i = 0; i < encrypt.controls.size(); ++i) {
        const ControlTemplate& a = encrypt.controls[i];
        const ControlTemplate& b = decrypt.controls[i];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.kind, b.kind);
        // A control counts once however many of its properties differ, so the total is a number of
        // controls.
        if (a.text != b.text || a.x != b.x || a.y != b.y || a.cx != b.cx || a.cy != b.cy)
            ++differences;
    }
    // action button text, the text box's label, eight column letters, the copy button's y
    EXPECT_EQ(differences, 11);
}

TEST(DialogTemplates, CellsAreCentredSingleLineEditsWithoutDigitStyle)
{
    for (int templateId : {129, 132}) {
        for (const ControlTemplate& c : dialogTemplate(templateId).controls) {
            // Labels have the id -1, for which cellIndex also gives -1, so they are skipped along
            // with the buttons and the larger edits.
            if (ids::cellIndex(c.id) < 0)
                continue;
            EXPECT_EQ(c.kind, ControlKind::Edit);
            EXPECT_TRUE(c.styles & style::Center);
            EXPECT_FALSE(c.styles & (style::Multiline | style::Number));
            EXPECT_EQ(c.cx, 37);
            EXPECT_EQ(c.cy, 12);
        }
    }
    const ControlTemplate& rune = dialogTemplate(129).controls.front();
    EXPECT_EQ(rune.id, ids::kRuneBox);
    EXPECT_TRUE(rune.styles & style::Multiline);
    EXPECT_TRUE(rune.styles & style::Number);
}
