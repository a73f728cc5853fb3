// Start-up of QuorSQLite.
#include "mainwindow/TABLEBROWSER.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorSQLite"));
    QApplication::setApplicationVersion(QStringLiteral(QS_VERSION));
    auto *window = new TABLEBROWSER;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setTitle(QStringLiteral("QuorSQLite"));
    window->resize(1070, 710);
    window->show();
    return app.exec();
}
