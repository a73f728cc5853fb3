#pragma once
// The steps of journeys through the single-record view: opened by a click at the left end of a
// grid row, a field's editor found by the field's label, text typed at the end of a value, and
// Update pressed.
#include "editors/FormDataTextArea.h"
#include "editors/SINGLERECORDVIEW.h"
#include "grid/listboxcanvasClass.h"
#include "journeys/Journey.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

class SingleRecordJourney : public Journey {
protected:
    // A note store as its own application writes it: a trigger calls a function only that
    // application defines.
    static QString ownFunctionNotes()
    {
        return QStringLiteral("PRAGMA user_version = 3; PRAGMA application_id = 42;\n"
                              "CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, slug TEXT);\n"
                              "CREATE TRIGGER notes_slug AFTER UPDATE OF title ON notes BEGIN\n"
                              "  UPDATE notes SET slug = app_slugify(new.title) WHERE id = new.id;\nEND;\n"
                              "INSERT INTO notes VALUES (1, 'One', 'one'), (2, 'Two', 'two');\n");
    }
    // `name` made by the sqlite3 program from `sql`, then opened in the program; `file` is its path.
    TABLEBROWSER &openMadeBySqlite3(const QString &name, const QString &sql)
    {
        file = path(name);
        return Journey::openMadeBySqlite3(file, sql.toUtf8());
    }

    // The single-record view opened by a click at the left end of the row; null when none shows.
    static SINGLERECORDVIEW *openForm(listboxcanvasClass &grid, int64_t row)
    {
        click(&grid, QPoint(4, int(grid.rowtop(row) + grid.defaultrowheight / 2)));
        SINGLERECORDVIEW *form = nullptr;
        waitFor([&] { return (form = shownWindow<SINGLERECORDVIEW>()) != nullptr; }, 3000);
        return form;
    }
    // The editor of the form's field row named `name`.
    static FormDataTextArea *field(SINGLERECORDVIEW &form, const QString &name)
    {
        for (int k = 1; k <= form.fieldcount; ++k)
            if (form.Label1At(k) && form.Label1At(k)->Text() == name)
                return form.Editor(k);
        return nullptr;
    }
    // A click into the field, then `text` typed at the end of its value.
    static void typeAtEnd(FormDataTextArea *editor, const QString &text)
    {
        ASSERT_TRUE(editor);
        click(editor->textEdit()->viewport());
        key(Qt::Key_End, Qt::ControlModifier);
        type(text);
    }
    static void pressUpdate(SINGLERECORDVIEW &form)
    {
        click(form.PushButton3().button());
        settle(200);
    }

    QString file;
};
