#include "content/ColumnSumRun.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

namespace {
// Work per slice: well under the 100 ms a user-interface step may take, checked every few rows.
constexpr qint64 kSliceMilliseconds = 30;
constexpr int64_t kRowsPerClockCheck = 512;
} // namespace

ColumnSumRun::ColumnSumRun(TABLEBROWSER &window, std::vector<int64_t> columns, Finish finish)
    : QObject(&window), window_(window), columns_(std::move(columns)), totals_(columns_.size()),
      finish_(std::move(finish))
{
    setObjectName(QStringLiteral("ColumnSumRun"));
}

bool ColumnSumRun::runningIn(const TABLEBROWSER &window)
{
    return window.findChild<ColumnSumRun *>(QStringLiteral("ColumnSumRun"), Qt::FindDirectChildrenOnly) != nullptr;
}

void ColumnSumRun::start()
{
    rows_ = window_.Contentlistbox().listcount();
    generation_ = window_.contentloadgeneration;
    setWheel(true);
    step();
}

void ColumnSumRun::step()
{
    if (!gridUnchanged()) {
        end();
        return;
    }
    listboxcanvasClass &grid = window_.Contentlistbox();
    QElapsedTimer clock;
    clock.start();
    while (next_ < rows_) {
        for (size_t i = 0; i < columns_.size(); ++i)
            totals_[i].add(grid.cell(next_, columns_[i]));
        ++next_;
        if (next_ % kRowsPerClockCheck == 0 && clock.elapsed() >= kSliceMilliseconds) {
            QTimer::singleShot(0, this, &ColumnSumRun::step);
            return;
        }
    }
    std::vector<QString> texts;
    for (const ColumnSums::Total &total : totals_)
        texts.push_back(total.text());
    const Finish finish = finish_;
    end();
    finish(texts);
}

bool ColumnSumRun::gridUnchanged() const
{
    return window_.contentloadgeneration == generation_ && window_.Contentlistbox().listcount() == rows_;
}

void ColumnSumRun::setWheel(bool visible)
{
    if (auto *wheel = window_.FindControl(QStringLiteral("ProgressWheel1"))) {
        wheel->setVisible(visible);
        wheel->repaint();
    }
}

// The run leaves the window's children at once, so that a new sum may start from `finish`.
void ColumnSumRun::end()
{
    setWheel(false);
    setParent(nullptr);
    deleteLater();
}
