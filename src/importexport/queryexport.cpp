#include "importexport/queryexport.h"

#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "importexport/DelimitedTextWriter.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"

#include <QtWidgets/QComboBox>
#include <algorithm>

namespace {
const DialogFrame kFrame{"Export Options", 374, 260, false, true};

struct LabelRow {
    const char *name;
    const char *text;
    int top;
};
const LabelRow kLabels[] = {
    {"Label1", "Fields terminated by:", 114},
    {"Label2", "Fields enclosed by:", 143},
    {"Label3", "Lines terminated by:", 172},
};
} // namespace

queryexport::queryexport()
{
    applyFrame(kFrame);
    CreateControls();
    Open();
}

void queryexport::CreateControls()
{
    auto &okay = newButton(QStringLiteral("PushButton3"), {265, 226, 89, 20, 0}, QStringLiteral("Okay"));
    okay.setLocks(false, false, true, true);
    okay.Action = platform::Bind(this, &queryexport::PushButton3_Action);
    okay.setDefault(true);
    auto &cancel = newButton(QStringLiteral("PushButton4"), {161, 226, 89, 20, 1}, QStringLiteral("Cancel"));
    cancel.setLocks(false, false, true, true);
    cancel.Action = platform::Bind(this, &queryexport::PushButton4_Action);
    cancel.setCancel(true);
    auto &group = NewControl<platform::GroupBox>(QStringLiteral("GroupBox1"));
    group.setBounds(18, 14, 338, 194);
    group.setCaption(QStringLiteral("Export Specs"));
    group.setLocks(true, true, true, true);
    auto newCheck = [this](const char *name, const char *caption, int top, bool on) {
        auto &box = NewControl<platform::CheckBox>(QString::fromLatin1(name));
        box.setBounds(30, top, 270, 20);
        box.setCaption(QString::fromLatin1(caption));
        box.setTextSize(12);
        box.setValue(on);
    };
    newCheck("CheckBox2", "Include Fieldnames as first record", 82, true);
    for (const LabelRow &row : kLabels) {
        auto &label = NewControl<platform::Label>(QString::fromLatin1(row.name));
        label.setBounds(30, row.top, 141, 20);
        label.setText(QString::fromLatin1(row.text));
    }
    newCombo(QStringLiteral("ComboBox1"), 182, 114, {QStringLiteral(","), QStringLiteral(";"), QStringLiteral("\\t")});
    newCombo(QStringLiteral("ComboBox2"), 182, 142, {QStringLiteral("\""), QString()});
    newCombo(QStringLiteral("ComboBox3"), 182, 171,
             {QStringLiteral("\\n"), QStringLiteral("\\r\\n"), QStringLiteral("\\r")});
    newCheck("CheckBox1", "Escape special characters in field data", 50, false);
    auto &escape = newCombo(QStringLiteral("ComboBox4"), 280, 48, {QStringLiteral("\\")});
    // Beside its check box's caption, which may be wider here than its place.
    escape.setLeft(std::max(escape.Left(), CheckBox1().CaptionRight() + 6));
    applyTabOrder();
}

platform::PopupMenu &queryexport::newCombo(const QString &name, int left, int top, const QStringList &entries)
{
    auto &box = NewControl<platform::PopupMenu>(name);
    box.setBounds(left, top, 64, 21);
    box.comboBox()->setEditable(true);
    box.AddRows(entries);
    box.setListIndex(0);
    return box;
}

platform::PushButton &queryexport::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &queryexport::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}
platform::GroupBox &queryexport::GroupBox1() const
{
    return ControlAs<platform::GroupBox>(QStringLiteral("GroupBox1"));
}
platform::CheckBox &queryexport::CheckBox2() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox2"));
}
platform::CheckBox &queryexport::CheckBox1() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox1"));
}
platform::PopupMenu &queryexport::ComboBox1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("ComboBox1"));
}
platform::PopupMenu &queryexport::ComboBox2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("ComboBox2"));
}
platform::PopupMenu &queryexport::ComboBox3() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("ComboBox3"));
}
platform::PopupMenu &queryexport::ComboBox4() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("ComboBox4"));
}

QString queryexport::comboText(const platform::PopupMenu &box) { return box.comboBox()->currentText(); }

void queryexport::setComboText(platform::PopupMenu &box, const QString &text) { box.comboBox()->setEditText(text); }

void queryexport::showFormatOf(const QString &outputType)
{
    const DelimitedTextWriter::Format format = DelimitedTextWriter::formatFor(outputType);
    setComboText(ComboBox1(), format.separator == QChar(9) ? QStringLiteral("\\t") : QString(format.separator));
    setComboText(ComboBox2(), format.csv ? QStringLiteral("\"") : QString());
    ComboBox1().setEnabled(false);
    ComboBox2().setEnabled(false);
}

QString queryexport::lineTerminatorFor(const QString &text)
{
    if (text.compare(QLatin1String("\\n"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\n");
    if (text.compare(QLatin1String("\\r\\n"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\r\n");
    if (text.compare(QLatin1String("\\r"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\r");
    return QString();
}

void queryexport::PushButton3_Action(platform::PushButton &)
{
    auto options = std::make_shared<ExportClass>();
    options->includefieldnames = CheckBox2().Value();
    options->escapespecials = CheckBox1().Value();
    options->escapeCharacter = comboText(ComboBox4());
    options->FieldTerminator = comboText(ComboBox1());
    options->FieldEnclosure = comboText(ComboBox2());
    options->LineTerminator = lineTerminatorFor(comboText(ComboBox3()));
    ImportExportModule::currentexport = options;
    DialogAnswer answer;
    answer.modalresponse = true;
    answerAndClose(answer);
}

void queryexport::PushButton4_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

void queryexport::Event_Open() { parentwindow = Module1::pwindow; }
