#pragma once
// The program's own record of a database conversion (encrypt, decrypt) under way, kept in its
// data folder, so that the copy a killed conversion left beside its file is found and removed
// at the next start, whichever file the user opens then (or none at all).
//
// One record file per conversion names the original and its copy; the conversion holds an
// exclusive lock (flock) on the record for as long as it runs, and the system drops that lock
// when the process ends, however it ends. removeUnfinished takes every record whose lock it
// can get (its conversion no longer runs), deletes the copy it names, then the record.
//
//   idle --begin--> recorded (locked) --destructor--> idle (record gone)
//                      |--process killed--> left behind --removeUnfinished (next start)--> idle
#include <QtCore/QString>

namespace platform {

class ConversionRecord {
public:
    // The folder the records go to (created owner-only when needed); empty keeps no records.
    static void setFolder(const QString &folder);
    static QString folder();
    // Deletes the copies of the conversions that were recorded and are no longer running,
    // with their records.
    static void removeUnfinished();

    ConversionRecord() = default;
    // Removes the record: the conversion has ended and its copy is gone or in place.
    ~ConversionRecord();
    ConversionRecord(const ConversionRecord &) = delete;
    ConversionRecord &operator=(const ConversionRecord &) = delete;

    // Records a conversion of `original` into `copy` (beside it). False, with the reason in
    // error(), when a folder is set and the record cannot be written there.
    bool begin(const QString &original, const QString &copy);
    const QString &error() const { return error_; }

private:
    QString path_;
    int fd_ = -1;
    QString error_;
};

} // namespace platform
