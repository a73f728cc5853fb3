// The help window's topic model: loading it from the help text, the author's edits (New, New
// Sub, dragging a row, editing a text) and writing it back as a help file.
#include "help/HelpWindow.h"

#include "core/Module1.h"
#include "dialogs/InputApprovalModal.h"
#include "help/HelpFileFormat.h"
#include "help/SQLitehelpfile.h"
#include "platform/ui/ScreenFit.h"
#include "platform/system/AtomicWriter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

void HelpWindow::propagatetopics()
{
    try {
        const HelpFileFormat::Topics parsed = HelpFileFormat::parse(SQLitehelpfile());
        for (const QString &title : parsed.topics) {
            topics << title;
            ListBox1().AddRow(title);
        }
        contents << parsed.contents;
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("propagatehelptopics Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("propagatehelptopics Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("propagatehelptopics Type Mismatch"));
    }
}

// The file is written whole to a temporary file that replaces the old one only after a
// complete write, so a save that stops leaves the previous help file as it was.
void HelpWindow::savehelpfile()
{
    QString text;
    try {
        text = HelpFileFormat::write(topics, contents);
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("savehelpfile Out Of Bounds"));
        return;
    }
    if (savefolder.isEmpty() || !QFileInfo(savefolder).isDir()) {
        platform::ui().MsgBox(QStringLiteral("savehelpfile Nil Object"));
        return;
    }
    QSaveFile file(QDir(savefolder).filePath(QStringLiteral("SQLitehelpfile.txt")));
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || !platform::commitAtomicWriter(file, file.write(bytes) != bytes.size()))
        platform::ui().MsgBox(QStringLiteral("Failed to create the new help file"));
}

void HelpWindow::addTopic(const QString &prompt, const QString &indent)
{
    InputApprovalModal dialog;
    dialog.StaticText1().setText(prompt);
    ScreenFit::setOwner(dialog, this, ScreenFit::Role::Sheet);
    dialog.ShowModal();
    if (!Module1::modalresponse)
        return;
    Module1::modalresponse = false;
    const QString row = indent + Module1::dialoguetext;
    ListBox1().AddRow(row);
    topics << row;
    contents << QString();
    ListBox1().setListIndex(ListBox1().LastIndex());
    EditField1().setText(QString());
}

void HelpWindow::PushButton4_Action(platform::PushButton &)
{
    addTopic(QStringLiteral("What would you like to name this topic?"), QString());
}

void HelpWindow::PushButton3_Action(platform::PushButton &)
{
    addTopic(QStringLiteral("What would you like to name this subtopic?"), HelpFileFormat::subtopicIndent());
}

bool HelpWindow::ListBox1_DragReorderRows(platform::Listbox &, int newPosition, int)
{
    if (clickedrow < 0 || clickedrow >= topics.size() || clickedrow >= contents.size())
        throw platform::OutOfBoundsException();
    const QString title = topics.takeAt(clickedrow);
    const QString text = contents.takeAt(clickedrow);
    topics.insert(newPosition, title);
    contents.insert(newPosition, text);
    return false;
}

void HelpWindow::EditField1_TextChange(platform::TextArea &field)
{
    if (dontupdatecontents)
        return;
    const int row = ListBox1().ListIndex();
    if (row < 0)
        return;
    QString text = field.Text();
    text.replace(QChar(10), QChar(13));
    while (contents.size() <= row)
        contents << QString();
    contents[row] = text;
}
