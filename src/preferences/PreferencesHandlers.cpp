// The handlers of the Preferences window's setting controls: each writes its setting of
// Prefsmodule as soon as its control changes. The ones marked "once open" do nothing while
// the window fills its controls (windowopen false), so loading writes nothing back.
#include "preferences/Preferences.h"

#include "preferences/PreferencesMainWindows.h"
#include "prefs/DefaultColumn.h"
#include "prefs/PrefsFieldChecks.h"
#include "prefs/PrefsFormat.h"
#include "prefs/Prefsmodule.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "platform/ui/UpDownArrows.h"

#include <cmath>

namespace {
// A numeric field's whole text as a number truncated toward zero.
int64_t truncated(const QString &text) { return int64_t(std::trunc(text.trimmed().toDouble())); }

// The chosen row's text, "-" for a separator (the popup's Text is empty on a separator row).
QString chosenRow(const platform::PopupMenu &popup)
{
    return popup.ListIndex() < 0 ? QString() : popup.List(popup.ListIndex());
}
} // namespace

// ---- General, search defaults, custom query ----

void Preferences::PopupMenu6_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen)
        return;
    Prefsmodule::openfilesasautomcommit = sender.ListIndex() == 0;
    Prefsmodule::savepreferences();
}

void Preferences::PopupMenu5_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen)
        return;
    Prefsmodule::defaulttab = sender.ListIndex();
    Prefsmodule::savepreferences();
}

void Preferences::PopupMenu1_Change(platform::PopupMenu &sender) // once open
{
    if (windowopen)
        Prefsmodule::defaultencoding = sender.Text();
}

void Preferences::PopupMenu3_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen)
        return;
    Prefsmodule::defaultcontentbutton = sender.Text();
    Prefsmodule::savepreferences();
}

void Preferences::PopupMenu4_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen)
        return;
    Prefsmodule::defaultcomparator = sender.Text();
    Prefsmodule::savepreferences();
}

void Preferences::CheckBox6_Action(platform::CheckBox &sender) { Prefsmodule::dontding = sender.Value(); }
void Preferences::CheckBox2_Action(platform::CheckBox &sender) { Prefsmodule::openfilenavsheet = sender.Value(); }
void Preferences::CheckBox1_Action(platform::CheckBox &sender) { Prefsmodule::openwindowtolast = sender.Value(); }

void Preferences::EditField2_TextChange(platform::TextField &sender)
{
    Prefsmodule::numberofqueriestostore = Prefsmodule::numbervalue(sender.Text());
}

// A size typed here reaches only the editors open now; the arrows store the setting.
void Preferences::EditField3_TextChange(platform::TextField &sender)
{
    if (DefaultColumn::isnumeric(sender.Text()))
        PreferencesMainWindows::setcustomquerytextsize(sender.Text().trimmed().toFloat());
}

void Preferences::UpDownArrows1_Up(platform::UpDownArrows &)
{
    const int64_t size = Prefsmodule::numbervalue(EditField3().Text()) + 1;
    if (size > Prefsmodule::querytextsizes.highest) {
        platform::ui().Beep();
        return;
    }
    EditField3().setText(QString::number(size));
    Prefsmodule::customquerytextsize = size;
}

// The arrows never take the size out of its range (8 and up).
void Preferences::UpDownArrows1_Down(platform::UpDownArrows &)
{
    const int64_t size = Prefsmodule::numbervalue(EditField3().Text());
    if (size <= Prefsmodule::querytextsizes.lowest) {
        platform::ui().Beep();
        return;
    }
    EditField3().setText(QString::number(size - 1));
    Prefsmodule::customquerytextsize = size - 1;
}

// ---- Auto-loading ----

void Preferences::CheckBox4_Action(platform::CheckBox &sender)
{
    Prefsmodule::limitqueryresult = sender.Value();
    CheckBox11().setEnabled(sender.Value());
}

void Preferences::CheckBox5_Action(platform::CheckBox &sender)
{
    Prefsmodule::loadrecsimmediately = sender.Value();
    if (sender.Value() && Prefsmodule::limitqueryresult)
        PreferencesMainWindows::showquerylimit(true, true, false);
}

void Preferences::EditField1_TextChange(platform::TextField &sender)
{
    Prefsmodule::querylimit = Prefsmodule::numbervalue(sender.Text());
    PreferencesMainWindows::showquerylimit(Prefsmodule::limitqueryresult && Prefsmodule::loadrecsimmediately, true,
                                           true);
}

void Preferences::CheckBox13_Action(platform::CheckBox &sender)
{
    Prefsmodule::automanageColumnWidths = sender.Value();
}
void Preferences::CheckBox11_Action(platform::CheckBox &sender) { Prefsmodule::loadmostrecentrecords = sender.Value(); }

// ---- Grid appearance ----

void Preferences::CheckBox10_Action(platform::CheckBox &sender)
{
    Prefsmodule::EditTextContentInSepEditor = sender.Value();
}

void Preferences::PopupMenu9_Change(platform::PopupMenu &sender) // once open
{
    if (windowopen && sender.ListIndex() >= 0)
        Prefsmodule::ContentTextFont = sender.Text();
}

// A grid divides its height by the row height and draws text of size 0 and up, so values
// out of the ranges the file takes too are not stored (the field keeps what was typed).
void Preferences::TextSizeEdit_TextChange(platform::TextField &sender) // once open
{
    if (windowopen && DefaultColumn::isnumeric(sender.Text()) &&
        Prefsmodule::FieldChecks::iscontenttextsize(QString::number(truncated(sender.Text()))))
        Prefsmodule::ContentTextSize = truncated(sender.Text());
}

void Preferences::RowHeightEdit_TextChange(platform::TextField &sender) // once open
{
    if (windowopen && DefaultColumn::isnumeric(sender.Text()) &&
        Prefsmodule::FieldChecks::iscontentrowheight(QString::number(truncated(sender.Text()))))
        Prefsmodule::ContentRowHeight = truncated(sender.Text());
}

void Preferences::PopupMenu10_Change(platform::PopupMenu &sender) // once open
{
    if (!windowopen || sender.Text().compare(Prefsmodule::BooleanFieldFormat, Qt::CaseInsensitive) == 0)
        return;
    Prefsmodule::BooleanFieldFormat = sender.Text();
    ChangedBooleanFormat = true;
}

// ---- Default column of new tables ----

void Preferences::savecreatetablestring()
{
    if (fillingdefaultcolumn_)
        return;
    DefaultColumn::Fields f;
    f.name = EditField4().Text();
    f.type = PopupMenu7().Text();
    f.length = EditField5().Text();
    f.notnull = CheckBox7().Value();
    f.defaultvalue = EditField6().Text();
    f.primarykey = CheckBox8().Value();
    f.autoincrement = CheckBox9().Value();
    Prefsmodule::newtabledefaultrow = DefaultColumn::join(f);
}

void Preferences::EditField4_TextChange(platform::TextField &) { savecreatetablestring(); }

void Preferences::PopupMenu7_Change(platform::PopupMenu &sender)
{
    if (chosenRow(sender) == QLatin1String("-")) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("No."));
        sender.setListIndex(1); // "INTEGER"; its change stores the row
        return;
    }
    savecreatetablestring();
}

void Preferences::EditField5_LostFocus(platform::TextField &sender)
{
    if (!DefaultColumn::isnumeric(sender.Text()))
        return;
    if (DefaultColumn::takeslength(PopupMenu7().Text())) {
        savecreatetablestring();
        return;
    }
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("Use this only for a Varchar or a Text type."));
    sender.setText(QString());
}

void Preferences::CheckBox7_Action(platform::CheckBox &sender)
{
    if (sender.Value())
        if (const std::optional<QString> value =
                DefaultColumn::notnulldefault(PopupMenu7().Text(), EditField6().Text()))
            EditField6().setText(*value);
    savecreatetablestring();
}

void Preferences::EditField6_LostFocus(platform::TextField &) { savecreatetablestring(); }

void Preferences::CheckBox8_Action(platform::CheckBox &sender)
{
    if (!sender.Value())
        CheckBox9().setValue(false);
    savecreatetablestring();
}

void Preferences::CheckBox9_Action(platform::CheckBox &sender)
{
    if (sender.Value() && !CheckBox8().Value())
        sender.setValue(false);
    savecreatetablestring();
}
