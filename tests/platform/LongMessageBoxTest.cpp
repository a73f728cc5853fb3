// The production message box with a text that names many objects (a refusal listing every view
// a change would break): the whole text stays readable on the screen, in a detail area that
// scrolls, and the box with its buttons fits on the screen.
#include "platform/ui/QtUI.h"
#include "support/QStringPrinting.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(LongMessageBox, ALongRefusalShowsItsWholeTextInAScrollingAreaAndFitsOnTheScreen)
{
    QString text = QStringLiteral("The table cannot be deleted: ");
    for (int view = 1; view <= 80; ++view)
        text += QStringLiteral("\nerror in view report_%1: no such table: main.settings;").arg(view);
    platform::QtUI ui;
    QString detail;
    QString shortText;
    bool fits = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box, 0))
            return;
        poll.stop();
        QTest::qWait(100);
        shortText = box->text();
        for (QTextEdit *area : box->findChildren<QTextEdit *>())
            if (area->isVisible())
                detail = area->toPlainText();
        fits = box->frameGeometry().height() <= box->screen()->availableGeometry().height();
        box->accept();
    });
    poll.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(10000);
    ui.MsgBox(text);
    EXPECT_EQ(detail, text);
    EXPECT_TRUE(shortText.startsWith(QStringLiteral("The table cannot be deleted:"))) << shortText.toStdString();
    EXPECT_TRUE(fits);
}

} // namespace
