#pragma once
// What the content load's completion and the record writes need of the Content page: fitting
// the grid's columns once a load's rows are all in it, reading the shown rows again. The page stands a floor above the tasks, so the completion
// reaches it through this interface, which the window's Content page object implements.
class ContentView {
public:
    // After a load, where the preferences say so, the page fits the grid's columns.
    virtual void fitColumnsAfterLoad() = 0;
    // The rows shown are read again with the last search: a write changed rows besides its own.
    virtual void rereadShownRows() = 0;

protected:
    ~ContentView() = default;
};
