/*
 * Wraps a combo box whose entries are filled and selected by title, and turns a user's choice into
 * a call on the window, which does the switching. Combo and window are held by weak pointers, so
 * once the combo is gone the list calls do nothing or answer empty.
 */
#include "mainwindow/MyToolbarPopup.h"

#include "sqltext/SqlVocabulary.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>

MyToolbarPopup::MyToolbarPopup(QComboBox *combo, TABLEBROWSER *window) : parentwindow(window), combo_(combo)
{
    // The activated signal fires on a user's choice only, so filling the list or selecting by
    // title from code never switches the database.
    if (combo_)
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) { Event_Action(); });
}

void MyToolbarPopup::removeAllItems()
{
    if (combo_)
        combo_->clear();
}

void MyToolbarPopup::addItemWithTitle(const QString &title)
{
    if (!combo_)
        return;
    const int existing = combo_->findText(title, Qt::MatchExactly);
    if (existing >= 0)
        combo_->removeItem(existing);
    combo_->addItem(title);
}

void MyToolbarPopup::selectItemWithTitle(const QString &title)
{
    if (!combo_)
        return;
    const int index = combo_->findText(title, Qt::MatchExactly);
    // An unknown title leaves the current selection as it was.
    if (index >= 0)
        combo_->setCurrentIndex(index);
}

QString MyToolbarPopup::selectedTitle() const
{
    return combo_ && combo_->currentIndex() >= 0 ? combo_->currentText() : QString();
}

int MyToolbarPopup::count() const { return combo_ ? combo_->count() : 0; }

QString MyToolbarPopup::titleAt(int index) const { return combo_ ? combo_->itemText(index) : QString(); }

QString MyToolbarPopup::useDatabaseStatement(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!RichTextModule::nameiscomplex(name) && plain.match(name).hasMatch())
        return QStringLiteral("USE DATABASE ") + name;
    QString inner = name;
    // Doubling keeps an inner quote from ending the literal: my'db gives USE DATABASE 'my''db'.
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("USE DATABASE '") + inner + QLatin1Char('\'');
}

// A server window switches its connection to the chosen database; a window on a local file
// readies itself again.
void MyToolbarPopup::Event_Action()
{
    TABLEBROWSER *window = parentwindow;
    if (!combo_ || combo_->currentIndex() < 0 || !window || !window->mySuperDb)
        return;
    const QString title = selectedTitle();
    // Choosing the shown entry again also arrives here; a title differing from the current
    // database only in case counts as the same, so nothing reconnects.
    if (title.compare(window->mySuperDb->databasename(), Qt::CaseInsensitive) == 0)
        return;
    if (window->AMConnectedtoServer)
        window->switchserverdatabase(title);
    else
        window->opentheconnection();
}
