#pragma once
// Asks for the encryption key of a database file in the input sheet, with masked entry.
// The key is taken out of the dialog globals at once (it never stays in a global) and handed
// to the caller, who uses it and forgets it.
#include <QtCore/QString>

#include <optional>

namespace platform {
class Window;
}

class DatabaseKeyPrompt {
public:
    // The two prompts: the plain one, and the one for a file whose opening failed in a way
    // that may mean encryption.
    static QString plainPrompt();
    static QString mayBeEncryptedPrompt();

    // Shows the prompt as a sheet of `within` (application-modal when null), headed by the
    // name of the file the key is for: several windows may ask at once, and a prompt shown on
    // its own says nothing else of its file. No value when the user cancelled; otherwise the
    // key as typed (possibly empty). modalresponse is False afterwards in either case. The
    // process is not dumpable from the moment the prompt opens, for good.
    static std::optional<QString> ask(const QString &prompt, const QString &filePath, platform::Window *within);
    // The prompt's text: the file's name on a line of its own, then `prompt` (only `prompt`
    // for no file).
    static QString textFor(const QString &prompt, const QString &filePath);
    // The prompt's title: the file's name ("Encryption Key" for no file).
    static QString titleFor(const QString &filePath);
};
