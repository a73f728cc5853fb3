/*
 * Builds the main window's toolbar from a constant table. The constructor first adds the database
 * item, then makes one item per table row and stores its pointer in the member that the row names.
 * PageButton later maps a page number to one of those stored pointers.
 */
#include "mainwindow/Toolbar1.h"

#include "resources/Pictures.h"

#include <array>

namespace {
using Style = platform::ToolItem::Style;

// One row of the table. `slot` is a pointer to member, so a row can say which field of the toolbar
// receives the item it describes.
struct ToolItemSpec {
    platform::ToolItem *Toolbar1::*slot;
    const char *name;
    const char *caption;
    Style style;
    bool enabled;
    platform::PicturePtr (*icon)(); // null for none
};

// The items in display order. The gaps carry the caption "Untitled" and no icon.
const std::array<ToolItemSpec, 11> kItemsAfterDatabase{{
    {&Toolbar1::ToolItem11, "ToolItem11", "Untitled", Style::Space, true, nullptr},
    {&Toolbar1::ContentButton, "ContentButton", "Content", Style::Toggle, true, &contentmenubutton},
    {&Toolbar1::ViewsButton, "ViewsButton", "Views", Style::Toggle, true, &viewsmenubutton},
    {&Toolbar1::CustomQueryButton, "CustomQueryButton", "SQL Query", Style::Toggle, true, &customquerymenubutton},
    {&Toolbar1::StructureButton, "StructureButton", "Structure", Style::Toggle, true, &structuremenubutton1},
    {&Toolbar1::TriggerButton, "TriggerButton", "Triggers", Style::Toggle, true, &triggermenubutton},
    {&Toolbar1::ToolItem1, "ToolItem1", "Untitled", Style::FlexibleSpace, true, nullptr},
    {&Toolbar1::AutoCommitButton, "AutoCommitButton", "AutoCommit", Style::Push, true, &acommiton},
    {&Toolbar1::BeginButton, "BeginButton", "BEGIN", Style::Push, false, &starttx},
    {&Toolbar1::RollBackButton, "RollBackButton", "ROLLBACK", Style::Push, false, &rollback},
    {&Toolbar1::CommitButton, "CommitButton", "COMMIT", Style::Push, false, &commit},
}};

// Gaps are created without a name, so `spec.name` reaches the toolbar for buttons only; the window
// recognises a pressed button by that name.
platform::ToolItem &addItem(Toolbar1 &bar, const ToolItemSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    const QString caption = QString::fromLatin1(spec.caption);
    platform::ToolItem &item = spec.style == Style::Space           ? bar.AddSpace()
                               : spec.style == Style::FlexibleSpace ? bar.AddFlexibleSpace()
                                                                    : bar.AddButton(name, caption, nullptr, spec.style);
    item.setCaption(caption);
    // Gap rows have a null function pointer, which must not be called.
    if (spec.icon)
        item.setIcon(spec.icon());
    // The table's starting values match the window's autocommit state: AutoCommit enabled, the
    // other three transaction buttons disabled.
    item.setEnabled(spec.enabled);
    item.setHelpTag(QString());
    return item;
}
} // namespace

Toolbar1::Toolbar1()
{
    // The Database item always exists: the window puts its database popup into it.
    ToolItem10 = &AddComboBox(QStringLiteral("ToolItem10"), QStringLiteral("Database"), popupMinWidth, popupMaxWidth,
                              popupHeight);
    ToolItem10->setIcon(menudbpopuplite());
    ToolItem10->setHelpTag(QString());
    for (const ToolItemSpec &spec : kItemsAfterDatabase)
        this->*spec.slot = &addItem(*this, spec);
}

// Gives null for a page outside 0 to 4: PageButton(2) is the SQL Query button, PageButton(5) and
// PageButton(-1) are null.
platform::ToolItem *Toolbar1::PageButton(int page) const
{
    // This order must stay the same as the page button names the window matches presses against.
    const std::array buttons{ContentButton, ViewsButton, CustomQueryButton, StructureButton, TriggerButton};
    return page >= 0 && page < int(buttons.size()) ? buttons[page] : nullptr;
}
