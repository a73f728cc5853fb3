#pragma once
// The completion of a view run: on the UI thread, after the thread's SELECT, reports the error
// line, builds the result's column model and the columns of ListBox6, adds one row per record
// (values shown by the views page's Boolean, numeric and plain rules), writes the record count
// with the query and display times, fits the columns and hides the busy wheel.
//
// A completion whose run a newer run replaced, or whose window has closed, is skipped.
#include "tasks/CompletionTimerThreadRB.h"

class FieldSchemaClass;
class ViewEditorListbox;
class ViewsPage;

class SHOWVIEWCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // The microsecond clock when this run's query was started: the query time is this run's own,
    // never measured from another page's or another view's start.
    double querystartmicro = 0;

protected:
    void Event_Run() override;

private:
    void showResult(ViewsPage &page, const platform::TextEncoding &encoding);
    static std::shared_ptr<FieldSchemaClass> columnModel(const platform::RecordSet &records);
    static void setUpColumns(ViewEditorListbox &list, const platform::RecordSet &records);
    static void addRecord(ViewEditorListbox &list, const platform::RecordSet &records, const FieldSchemaClass &model,
                          const platform::TextEncoding &encoding);
};
