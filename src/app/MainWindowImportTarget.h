#pragma once
// The import wizard's view of a main window (importexport/ImportTarget.h), made by the import
// command for the window it runs on. It follows the window without keeping it alive.
#include "importexport/ImportTarget.h"

#include <QtCore/QPointer>

class MainWindowBase;

class MainWindowImportTarget : public ImportTarget {
public:
    explicit MainWindowImportTarget(MainWindowBase &window);
    // The view the wizard is opened with for `window`.
    static std::shared_ptr<ImportTarget> of(MainWindowBase &window)
    {
        return std::make_shared<MainWindowImportTarget>(window);
    }

    platform::Window *window() const override;
    std::shared_ptr<SuperDatabaseClass> database() const override;
    void workStarted() override;
    void workEnded() override;
    bool openTransaction() override;
    void transactionEnded() override;
    void showText(const QString &text) override;

private:
    QPointer<MainWindowBase> window_;
};
