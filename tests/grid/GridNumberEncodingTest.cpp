// Numbers in the grid under a display encoding that is no ASCII superset (UTF-16): the encoding
// relabels texts only, so a number shows, edits and leaves the grid as its own digits and keeps
// its type, while a text's bytes are still read in that encoding.
#include "grid/CellTextCheck.h"
#include "grid/ColumnClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Window.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace {

const QByteArray kText("Gr\xC3\xBC\xC3\x9F"
                       "e");

QString utf16(const QByteArray &bytes) { return platform::Encodings::UTF16().toUnicode(bytes); }

class GridNumberEncoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window = new platform::Window;
        window->setContentSize(600, 300);
        grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        grid->setBounds(0, 20, 580, 260);
        grid->defaultrowheight = 18;
        field = &window->NewControl<listboxcanvaseditcell>(QStringLiteral("listbox1editcell"));
        grid->parentwindow = window;
        grid->activecell = field;
        field->parentlistbox = grid;
        grid->columncount = 4;
        for (int c = 0; c < 4; ++c) {
            auto record = std::make_shared<ColumnClass>();
            record->widthactual = 140;
            grid->column.Append(record);
            grid->heading.Append(QStringLiteral("c%1").arg(c));
        }
        grid->addrow(QString());
        grid->cells.Set(0, 0, GridCell::Integer(7));
        grid->cells.Set(0, 1, GridCell::Real(1261.3999999999999));
        grid->cells.Set(0, 2, GridCell::Real(1.7976931348623157e308));
        grid->cells.Set(0, 3, GridCell{kText, false});
        grid->setdisplayencoding(platform::Encodings::UTF16());
    }
    void TearDown() override { delete window; }

    platform::Window *window = nullptr;
    listboxcanvasClass *grid = nullptr;
    listboxcanvaseditcell *field = nullptr;
};

TEST_F(GridNumberEncoding, NumbersShowAndLeaveAsTheirDigitsWhileTextsAreRelabelled)
{
    ASSERT_FALSE(grid->codec().keepsAsciiNumbers());
    ASSERT_NE(utf16(kText), QString::fromUtf8(kText));
    struct Case {
        int64_t column;
        QString shown;
        QString value;
    } cases[] = {
        {0, "7", "7"},
        {1, "1261.3999999999999", "1261.3999999999999"},
        {2, "1.7976931348623157e+308", "1.7976931348623157e+308"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(grid->cell(0, c.column), c.shown);
        EXPECT_EQ(grid->drawntext(0, c.column), c.shown);
        EXPECT_EQ(grid->valuetext(0, c.column), c.value);
        EXPECT_EQ(grid->codec().text(grid->cellvalue(0, c.column)), c.shown);
        EXPECT_TRUE(grid->editableastext(0, c.column));
        EXPECT_TRUE(CellTextCheck::showsAsText(grid->codec(), grid->cellvalue(0, c.column)));
    }
    // The text beside them is its bytes read in the display encoding, as before.
    EXPECT_EQ(grid->cell(0, 3), utf16(kText));
    EXPECT_EQ(grid->valuetext(0, 3), utf16(kText));

    // A number put back as the text it shows, or as the value it is, keeps its type.
    grid->setcell(0, 0, QStringLiteral("7"));
    grid->setcell(0, 1, QStringLiteral("1261.3999999999999"));
    grid->setcellvalue(0, 2, grid->cellvalue(0, 2));
    EXPECT_EQ(grid->cells.Row(0).TypeOf(0), GridRow::Type::Integer);
    EXPECT_EQ(grid->cells.Row(0).Real(1), 1261.3999999999999);
    EXPECT_EQ(grid->cells.Row(0).Real(2), 1.7976931348623157e308);
    // A number typed is a text in the display encoding, like every typed value.
    grid->setcell(0, 0, QStringLiteral("8"));
    EXPECT_EQ(grid->cells.Bytes(0, 0).toByteArray(), platform::Encodings::UTF16().fromUnicode(QStringLiteral("8")));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("8"));
}

TEST_F(GridNumberEncoding, ARealOpenedInPlaceShowsItsFullDigitsAndComesBackUnchanged)
{
    window->Show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    grid->editcell(0, 1);
    EXPECT_EQ(field->textEdit()->toPlainText(), QStringLiteral("1261.3999999999999"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
    grid->hideTheEditcell();
    QApplication::processEvents();
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("1261.3999999999999"));
    EXPECT_EQ(grid->cells.Row(0).Real(1), 1261.3999999999999);
}

} // namespace
