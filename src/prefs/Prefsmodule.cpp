// The settings' initial values, the place of the preferences file, and the seams through which
// the preferences store reaches the application shell.
#include "prefs/Prefsmodule.h"

#include "platform/system/SpecialFolder.h"

namespace Prefsmodule {

namespace {
// Empty until setapplicationdataoverride assigns through the returned reference; prefsfolder takes
// empty to mean the platform's folder.
QString &applicationdataoverride()
{
    static QString path;
    return path;
}
} // namespace

// Repeats the initial values declared in the header, so a default changed in one place must change
// in both.
void resetsettings()
{
    openfilesasautomcommit = true;
    lastwinleft = lastwintop = winleft = wintop = 0;
    openfilenavsheet = true;
    defaultencoding.clear();
    defaulttab = 0;
    querylimit = 500;
    ContentTextFont.clear();
    ContentTextSize = 0;
    ContentRowHeight = 18;
    EditTextContentInSepEditor = false;
    BooleanFieldFormat = QStringLiteral("TRUE,FALSE");
    decimalPlacesForNonmonetaryNumbers = 4;
    newtabledefaultrow = QStringLiteral("serial|integer||||Primary Key|Autoincrement");
    loadrecsimmediately = limitqueryresult = false;
    loadmostrecentrecords = automanageColumnWidths = true;
    numberofqueriestostore = 20;
    openwindowtolast = dontding = false;
    defaultcontentbutton.clear();
    defaultcomparator.clear();
    lastdirectory.clear();
    customquerytextsize = 11;
    // Each list restarts with its placeholder, so Ubound() is 0 and the first Append lands at
    // index 1, where the loops begin.
    recentitems = {platform::FolderItem()};
    connections = {ConnectionClassRef()};
    customqueryfavs = {QString()};
    last20queries = {QString()};
    defaultconnection.clear();
    openfirstwindowtofavorite = false;
    prefsversion = 0;
    decimalPlacesFormat.clear();
    usesmallpopuparrows = false;
    lusernamepword.clear();
    username.clear();
}

void setapplicationdataoverride(const QString &path)
{
    finishsavingpreferences();
    applicationdataoverride() = path;
}

platform::FolderItem prefsfolder()
{
    // Worked out afresh on each call, so a changed override takes effect at once.
    const platform::FolderItem appdata = applicationdataoverride().isEmpty()
                                             ? platform::SpecialFolder::ApplicationData()
                                             : platform::FolderItem(applicationdataoverride());
    if (!appdata.IsValid())
        return {};
    // Nothing is created here: savepreferences recognises a first save by this folder not existing
    // yet.
    return appdata.Child(QString::fromLatin1(bundleidentifier));
}

platform::FolderItem prefsfile()
{
    const platform::FolderItem folder = prefsfolder();
    if (!folder.IsValid())
        return {};
    return folder.Child(QString::fromLatin1(prefsfilename));
}

// One shared object for the whole run; callers test a hook before calling it, since an empty
// std::function throws.
MenuHooks &menuhooks()
{
    static MenuHooks hooks;
    return hooks;
}

// QS_VERSION must expand to a string literal; the number read back from this text selects the
// reader at the next start.
QString longversion() { return QStringLiteral(QS_VERSION); }

} // namespace Prefsmodule
