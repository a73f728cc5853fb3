/*
 * Counts what would be shown and answers each question with Cancel.
 */
#include "SilentUI.h"

SilentUI &SilentUI::install()
{
    auto service = std::make_unique<SilentUI>();
    // Taken before the move below, which leaves `service` null.
    SilentUI &installed = *service;
    platform::installUI(std::move(service));
    return installed;
}

void SilentUI::MsgBox(const QString &) { ++messages; }

platform::MsgBoxAnswer SilentUI::Ask(const QString &, int)
{
    ++messages;
    return platform::MsgBoxAnswer::Cancel;
}
