// Handlers of the Content page's developer controls: the test-rows button and the hidden
// content-reload button.
#include "content/ContentPage.h"

#include "mainwindow/MainWindowBase.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "platform/ui/Canvas.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "resources/Pictures.h"

#include <QtCore/QRandomGenerator>

namespace {

constexpr int kTestRows = 10000;

// The first column of the schema that is not part of the primary key; empty when none.
QString firstNonKeyColumn(platform::RecordSet &schema)
{
    for (schema.MoveFirst(); !schema.EOF_(); schema.MoveNext())
        if (!schema.IdxField(3).BooleanValue())
            return schema.IdxField(1).StringValue();
    return QString();
}

} // namespace

void ContentPage::PushButton7_Open(platform::PushButton &sender)
{
    if (Module1::developermode)
        sender.setVisible(true);
}

void ContentPage::PushButton7_Action(platform::PushButton &)
{
    QRandomGenerator random(QRandomGenerator::global()->generate());
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    if (chooser.Text().compare(QLatin1String("Table name"), Qt::CaseInsensitive) == 0)
        return;
    const platform::RecordSetRef schema = window.mySuperDb->fieldschema(chooser.Text());
    if (!schema || schema->BOF() || schema->EOF_())
        return;
    const QString target = firstNonKeyColumn(*schema);
    // A table whose every column is in the key has no column to fill: every insert would fail.
    if (target.isEmpty())
        return;
    for (int i = 0; i < kTestRows; ++i) {
        platform::DatabaseRecord record;
        record.Column(target, QString::number(random.bounded(10001)));
        window.mySuperDb->insertrecord(chooser.Text(), record);
        // The facade has reported the failure; the next 9,999 would only repeat it.
        if (window.mySuperDb->errorcode() != 0)
            break;
    }
}

bool ContentPage::Canvas30_MouseDown(platform::Canvas &sender, int, int)
{
    sender.setBackdrop(contentwithprejudicedown());
    return true;
}

void ContentPage::Canvas30_MouseUp(platform::Canvas &sender, int, int)
{
    platform::Listbox &tables = window.ListBox3();
    const int selectedRow = tables.ListIndex();
    if (selectedRow >= 0) {
        window.TabPanel1().setValue(0);
        const QString name = tables.Cell(selectedRow, 1);
        auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int i = 0; i < chooser.ListCount(); ++i)
            if (chooser.List(i).compare(name, Qt::CaseInsensitive) == 0) {
                chooser.setListIndex(i);
                break;
            }
    }
    sender.setBackdrop(contentwprejudice());
}
