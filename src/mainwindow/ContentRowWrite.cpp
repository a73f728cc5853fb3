#include "mainwindow/ContentRowWrite.h"

#include <utility>

namespace {
ContentRowWrite::Write &installed()
{
    static ContentRowWrite::Write write;
    return write;
}
} // namespace

void ContentRowWrite::install(Write write) { installed() = std::move(write); }

bool ContentRowWrite::start(MainWindowBase &window, int64_t row, Then then)
{
    if (!installed())
        return false;
    installed()(window, row, std::move(then));
    return true;
}
