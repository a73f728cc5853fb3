#pragma once
#include <QtCore/QByteArray>

// The success sound: a short bell-like "ding", as a complete 16-bit mono WAV file.
QByteArray synthesiseDing();
