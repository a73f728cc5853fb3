#pragma once
// The help text, read from "SQLitehelpfile.txt" in the Resources folder at most once per run
// and kept: a missing folder or file leaves it empty and is not looked for again.
#include <QtCore/QString>

QString SQLitehelpfile();

namespace HelpTextCache {
// Forgets the kept text so that the next call reads the file again (tests only).
void resetForTests();
} // namespace HelpTextCache
