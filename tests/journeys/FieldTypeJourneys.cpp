// Field type journeys: a type added as one row of the type table is offered by the field grid's
// Type popup and written by a table rebuild as the table says (a plain type without a length).
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/ColumnClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/sqlite/FieldTypes.h"
#include "support/SqlFixture.h"

namespace {

using platform::FieldTypeTable::AddedRowForTests;
using platform::FieldTypeTable::NotNullGroup;

class FieldTypeJourney : public Journey {};

TEST_F(FieldTypeJourney, ATypeAddedToTheTableIsOfferedAndWrittenWithoutALength)
{
    const AddedRowForTests geometry({"Geometry", "Geometry", 8, "", platform::FieldTypes::LongVarBinary, true, true,
                                     NotNullGroup::TextAndBinary, false, false, false, nullptr});
    const QString file = path(QStringLiteral("places.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE places(id INTEGER PRIMARY KEY, shape TEXT);"
                                         "INSERT INTO places VALUES (1, 'square');"));
    ui().openFiles.push_back(file);
    launch();
    TABLEBROWSER &window = front();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("places"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.cell(1, 0), QStringLiteral("shape"));

    // The type is chosen from the popup; the Length cell then opens and gets a length.
    clickCell(fields, 1, 0);
    settle(700);
    ui().popupChoices.push_back(QStringLiteral("Geometry"));
    const int64_t right = fields.xPosFromEditColumn(1) + platform::deref(fields.column[1]).widthactual;
    click(&fields, QPoint(int(right - 4), int(fields.rowtop(1) + fields.defaultrowheight / 2)));
    settle(300);
    type(QStringLiteral("12"));
    key(Qt::Key_Return);

    ASSERT_FALSE(ui().popupMenus.isEmpty());
    EXPECT_EQ(ui().popupMenus.last().mid(ui().popupMenus.last().size() - 2),
              QStringList({QStringLiteral("-"), QStringLiteral("Geometry")}));
    ASSERT_TRUE(
        waitFor([&] { return FileCheck::createText(file, QStringLiteral("places")).contains(u"Geometry"); }, 5000))
        << FileCheck::createText(file, QStringLiteral("places")).toStdString() << " / "
        << ui().messages.join(u'|').toStdString();
    settle(500);
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("places")),
              QStringLiteral("CREATE TABLE places(id INTEGER PRIMARY KEY, shape Geometry)"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM places")), QStringList({QStringLiteral("1|square")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
