// The shipped help text describes this program: every menu command it names in quotes
// ("File > Open Database...") is an item of the program's menu bar at that place, and the
// shortcut it gives beside it, if any, is that item's own.
#include "BuildPaths.h"
#include "mainwindow/TableBrowserMenu.h"
#include "help/HelpFileFormat.h"
#include "support/QStringPrinting.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString shippedHelpText()
{
    QFile file(QStringLiteral(QS_SOURCE_DIR "/assets/SQLitehelpfile.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString withoutMnemonic(const char *caption) { return QString::fromLatin1(caption).remove(QLatin1Char('&')); }

// The row of the menu table reached by the captions of `path`, or null.
const TableBrowserMenu::Row *itemAt(const QStringList &path)
{
    QString parent;
    const TableBrowserMenu::Row *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (const TableBrowserMenu::Row &row : TableBrowserMenu::menuTable())
            if (QString::fromLatin1(row.parent) == parent && withoutMnemonic(row.caption) == caption) {
                found = &row;
                break;
            }
        if (!found)
            return nullptr;
        parent = QString::fromLatin1(found->name);
    }
    return found;
}

TEST(HelpText, EveryMenuCommandItNamesIsThereWithTheShortcutItGives)
{
    const QString text = shippedHelpText();
    ASSERT_FALSE(text.isEmpty());
    static const QRegularExpression named(QStringLiteral(R"re("([^"]+ > [^"]+)"(?: \((Ctrl\+\w+)\))?)re"));
    int commands = 0;
    for (auto match = named.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const QStringList path = found.captured(1).split(QStringLiteral(" > "));
        const TableBrowserMenu::Row *row = itemAt(path);
        ++commands;
        if (!row) {
            ADD_FAILURE() << "the help names " << found.captured(1).toStdString() << ", which the menus lack";
            continue;
        }
        if (!found.captured(2).isEmpty()) {
            EXPECT_EQ(QString::fromLatin1(row->shortcut).replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+")),
                      found.captured(2))
                << found.captured(1).toStdString();
        }
    }
    EXPECT_GT(commands, 10) << "the help names the menu commands in quotes";
}

TEST(HelpText, SpeaksOfTheKeysOfThisKeyboard)
{
    const QString text = shippedHelpText();
    for (const char *word : {"Command", "Cmd+", "Option", "Execute"})
        EXPECT_FALSE(text.contains(QLatin1String(word))) << word;
    for (const char *key : {"Ctrl+Return", "Delete", "Escape", "Shift+Tab"})
        EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
    const auto parsed = HelpFileFormat::parse(text);
    EXPECT_TRUE(parsed.topics.contains(QStringLiteral("Keys")));
}

} // namespace
