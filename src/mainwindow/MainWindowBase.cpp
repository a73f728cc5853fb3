#include "mainwindow/MainWindowBase.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/ContentGridAnswers.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TableNameLists.h"

MainWindowBase::MainWindowBase() = default;

MainWindowBase::~MainWindowBase() = default;

// The lists are the Structure page's; NilObjectException for a window made without it.
void MainWindowBase::propagatetablenames()
{
    MainWindowPage::ownedBy<TableNameLists>(*this, MainWindowPage::Structure).propagatetablenames();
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
