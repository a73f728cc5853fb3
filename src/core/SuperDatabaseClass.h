#pragma once
// The database facade of one main window. It owns no connection: every call looks at its
// window and forwards to the window's active handle (the server connection of a server
// window, else the local database), applying the window's implicit-transaction rule on the
// way. Callers run a statement, then read errorcode/errormessage.
//
// Thread use: the window's features call it on the UI thread and from background tasks.
// Each statement and the capture of its outcome run under one mutex; the toolbar switch that
// an implicit BEGIN requests is posted to the UI thread.
#include "platform/RecordSet.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <mutex>

class TABLEBROWSER;
namespace platform {
class DatabaseRecord;
class FolderItem;
} // namespace platform

class SuperDatabaseClass {
public:
    int64_t port = 0;
    QString host;
    QString username;
    QString password;
    // The main window that owns the facade.
    QPointer<TABLEBROWSER> parentwindow;
    // Turns the commit, rollback and insert error boxes into a beep... (see insertrecord).
    bool SuppressErrors = false;

    bool AUTOCOMMIT() const { return mAUTOCOMMIT; }
    void setAUTOCOMMIT(bool value);

    platform::RecordSetRef SQLSelect(const QString &statement);
    void SQLExecute(const QString &statement);
    int64_t errorcode();
    QString errormessage();
    bool connect();
    platform::RecordSetRef fieldschema(const QString &table);
    bool Createdatabasefile();
    void insertrecord(const QString &table, const platform::DatabaseRecord &record);
    platform::RecordSetRef tableschema();
    void close();
    void commit();
    int64_t LastRowID(const QString &table);
    void rollback();
    void encrypt(const QString &key);
    void decrypt();
    QString databasename();
    QString version();
    QString Databasefile();

private:
    bool mAUTOCOMMIT = false;
    std::recursive_mutex mutex_;
};
