#include "mainwindow/MainWindowBase.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/ContentGridAnswers.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TableNameLists.h"
#include "mainwindow/WindowReads.h"

MainWindowBase::MainWindowBase() = default;

MainWindowBase::~MainWindowBase() = default;

// The lists are the Structure page's; NilObjectException for a window made without it. The read
// is taken on the UI thread, split from its showing as the opening's reads are.
void MainWindowBase::propagatetablenames(std::function<void()> then)
{
    WindowReads::readThenShow(
        *this, QStringLiteral("the table list"),
        MainWindowPage::ownedBy<TableNameLists>(*this, MainWindowPage::Structure).readTableNames(), std::move(then));
}

// ---- the grids' questions about content rows ----------------------------------------------
// The Content page answers them; a window made without one answers as a plain grid owner.

namespace {
ContentGridAnswers *contentAnswers(const MainWindowBase &window)
{
    return dynamic_cast<ContentGridAnswers *>(window.pageAt(MainWindowPage::Content));
}
} // namespace

bool MainWindowBase::GridOwnerIsAddingARecord() const
{
    const ContentGridAnswers *answers = contentAnswers(*this);
    return answers && answers->isAddingARecord();
}

std::optional<GridCell> MainWindowBase::GridOwnerStoredValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    ContentGridAnswers *answers = contentAnswers(*this);
    return answers ? answers->storedValue(grid, row, col) : std::nullopt;
}

std::optional<GridCell> MainWindowBase::GridOwnerRefusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
{
    ContentGridAnswers *answers = contentAnswers(*this);
    return answers ? answers->refusedValue(grid, row, col) : std::nullopt;
}

void MainWindowBase::ShowRecordInSingleView(int64_t row)
{
    if (ContentGridAnswers *answers = contentAnswers(*this))
        answers->showRecordInSingleView(row);
}
