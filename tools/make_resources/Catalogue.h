#pragma once
// The pictures the generator draws, typed in as data: each picture's name (its file is the
// name with ".png"), its size in pixels, and the function that draws it. A mask has no
// drawer: it is made from the outline of the pictures it serves (black where any of them
// shows, white elsewhere), so mask and pictures always match.
#include <QtCore/QSizeF>

#include <vector>

class QPainter;

using Drawer = void (*)(QPainter &p, const QSizeF &size);

struct PictureSpec {
    const char *name;
    int width;
    int height;
    Drawer draw;         // null for a mask
    const char *masksOf; // for a mask: the pictures it serves, separated by commas
};

const std::vector<PictureSpec> &catalogue();

// The drawers, by group.
namespace draw {
// grid and custom controls
void headerbackground(QPainter &, const QSizeF &);
void greenCheckmark(QPainter &, const QSizeF &);
void whiteCheckmark(QPainter &, const QSizeF &);
void greenUnCheckmark(QPainter &, const QSizeF &);
void whiteCheckmarklight(QPainter &, const QSizeF &);
void nulpic(QPainter &, const QSizeF &);
void bookmark(QPainter &, const QSizeF &);
void footerbarbg(QPainter &, const QSizeF &);
void footerdivider(QPainter &, const QSizeF &);
void footerPopupleft(QPainter &, const QSizeF &);
void footerpopupright(QPainter &, const QSizeF &);
void footerpopupbg(QPainter &, const QSizeF &);
void dimple(QPainter &, const QSizeF &);
void sheetbottomrail(QPainter &, const QSizeF &);
void disclose(QPainter &, const QSizeF &);
void undisclose(QPainter &, const QSizeF &);
void resizerhorpic(QPainter &, const QSizeF &);
void resizervertpic(QPainter &, const QSizeF &);
// toolbar
void menudbpopuplite(QPainter &, const QSizeF &);
void contentmenubutton(QPainter &, const QSizeF &);
void viewsmenubutton(QPainter &, const QSizeF &);
void customquerymenubutton(QPainter &, const QSizeF &);
void structuremenubutton1(QPainter &, const QSizeF &);
void triggermenubutton(QPainter &, const QSizeF &);
void acommiton(QPainter &, const QSizeF &);
void acommitoff(QPainter &, const QSizeF &);
void starttx(QPainter &, const QSizeF &);
void rollback(QPainter &, const QSizeF &);
void commit(QPainter &, const QSizeF &);
// search rows
void addparameter(QPainter &, const QSizeF &);
void addparameterdown(QPainter &, const QSizeF &);
void subtractparameter(QPainter &, const QSizeF &);
void subtractparameterdown(QPainter &, const QSizeF &);
void comboboxpopup(QPainter &, const QSizeF &);
void comboboxpopupdown(QPainter &, const QSizeF &);
void combobox_yos(QPainter &, const QSizeF &);
void combobox_yosdown(QPainter &, const QSizeF &);
void comboboxdeactivated_yos(QPainter &, const QSizeF &);
void comboboxpopupwin(QPainter &, const QSizeF &);
void comboboxpopupdisabled(QPainter &, const QSizeF &);
void comboboxpopupgray(QPainter &, const QSizeF &);
// footer icons and main window buttons
void footeraddrecord(QPainter &, const QSizeF &);
void footerdeleterecord(QPainter &, const QSizeF &);
void footerduplicate(QPainter &, const QSizeF &);
void footerrefresh(QPainter &, const QSizeF &);
void footersummation(QPainter &, const QSizeF &);
void footerresizecolumns(QPainter &, const QSizeF &);
void footerlimitcols(QPainter &, const QSizeF &);
void footershowallcols(QPainter &, const QSizeF &);
void footersort(QPainter &, const QSizeF &);
void footerglobal(QPainter &, const QSizeF &);
void footerclipboard(QPainter &, const QSizeF &);
void footerview(QPainter &, const QSizeF &);
void footeremptytable(QPainter &, const QSizeF &);
void footerundo(QPainter &, const QSizeF &);
void footerredo(QPainter &, const QSizeF &);
void refreshtablessmall(QPainter &, const QSizeF &);
void refreshtablessmalldown(QPainter &, const QSizeF &);
void showcreatetable(QPainter &, const QSizeF &);
void showcreatetabledown(QPainter &, const QSizeF &);
void showcreatetableinactive(QPainter &, const QSizeF &);
void reservedwords(QPainter &, const QSizeF &);
void reservedwordsdown(QPainter &, const QSizeF &);
void reservedwordsinactive(QPainter &, const QSizeF &);
void contentwprejudice(QPainter &, const QSizeF &);
void contentwithprejudicedown(QPainter &, const QSizeF &);
void refreshtables(QPainter &, const QSizeF &);
void refreshtablesdown(QPainter &, const QSizeF &);
void refreshindex(QPainter &, const QSizeF &);
void refreshindexdown(QPainter &, const QSizeF &);
void tableicon(QPainter &, const QSizeF &);
void selectiongradient(QPainter &, const QSizeF &);
void scrollbarslowerright(QPainter &, const QSizeF &);
void ApertureTabs(QPainter &, const QSizeF &);
// dialogs and other windows
void addrow(QPainter &, const QSizeF &);
void duprow(QPainter &, const QSizeF &);
void deleterow(QPainter &, const QSizeF &);
void checkallnew(QPainter &, const QSizeF &);
void uncheckallnew(QPainter &, const QSizeF &);
void checkallnewwin(QPainter &, const QSizeF &);
void uncheckallnewwin(QPainter &, const QSizeF &);
void resizer(QPainter &, const QSizeF &);
void WINRESIZER(QPainter &, const QSizeF &);
void helpbanner(QPainter &, const QSizeF &);
void logo(QPainter &, const QSizeF &);
void aboutback(QPainter &, const QSizeF &);
} // namespace draw
