#pragma once
// The runtime's Clipboard: text in and out, through the UI service so that tests see it.
#include <QtCore/QString>

namespace platform {

class Clipboard {
public:
    QString Text() const;
    void setText(const QString &text);
    bool TextAvailable() const { return !Text().isEmpty(); }
};

} // namespace platform
