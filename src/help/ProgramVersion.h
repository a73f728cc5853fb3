#pragma once
// The program's version numbers, fixed by the build (major.minor.bug).
#include <QtCore/QString>

class ProgramVersion {
public:
    static int Major();
    static int Minor();
    static int Bug();
    // "4.1.3": the three numbers with a point between each.
    static QString dotted();
    // The feedback rows' form: a point after the major number only (2, 1, 3 give "2.13").
    static QString feedbackForm(int major, int minor, int bug);

private:
    static int part(int index);
};
