#pragma once
// What the content load's completion needs of the Content page: fitting the grid's columns once
// a load's rows are all in it. The page stands a floor above the tasks, so the completion
// reaches it through this interface, which the window's Content page object implements.
class ContentView {
public:
    // After a load, where the preferences say so, the page fits the grid's columns.
    virtual void fitColumnsAfterLoad() = 0;

protected:
    ~ContentView() = default;
};
