#pragma once
// The options of one export, as the user confirmed them in an export option window.
//
// tablenames keeps an empty placeholder at index 0; the chosen tables follow from index 1.
#include "platform/system/Array.h"

#include <QtCore/QString>

class ExportClass {
public:
    platform::Array<QString> tablenames{QString()};
    bool adddrop = false;
    bool addcreatetable = false;
    bool includecontents = false;
    bool showsummary = false;
    bool runexternally = false;
    bool escapespecials = false;
    bool includefieldnames = false;
    QString FieldTerminator = QStringLiteral(",");
    QString FieldEnclosure = QStringLiteral("\"");
    QString LineTerminator;
    QString escapeCharacter;
};
