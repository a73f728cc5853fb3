#pragma once
// The database popup in the main window's toolbar: the names of the databases the window can
// switch to (a server's databases, or the open file's name). Titles are unique: adding a title
// again moves it to the end. Choosing an entry switches the window's connection to it.
#include <QtCore/QPointer>
#include <QtCore/QString>

class QComboBox;
class TABLEBROWSER;

class MyToolbarPopup {
public:
    // `combo` is the combo box of the toolbar's "Database" item.
    MyToolbarPopup(QComboBox *combo, TABLEBROWSER *window);

    QPointer<TABLEBROWSER> parentwindow;

    void removeAllItems();
    void addItemWithTitle(const QString &title);
    void selectItemWithTitle(const QString &title);
    // The selected entry's title; empty when none is selected.
    QString selectedTitle() const;
    int count() const;
    QString titleAt(int index) const;

    // The user chose an entry (also the one already shown).
    void Event_Action();

    // The statement that switches a server connection to `name`: quoted, with inner quotes
    // doubled, unless the name is plain letters, digits and underscores and no SQL word.
    static QString useDatabaseStatement(const QString &name);

private:
    QPointer<QComboBox> combo_;
};
