#pragma once
// Every named picture of the program, typed in once as data. Each row names the picture (its
// accessor and, with ".png" appended, its file in the Resources folder; letters and case
// alike) and how its accessor builds it:
//   PLAIN(name)                 the picture as loaded (the mask pictures are of this kind)
//   TRANSPARENT(name)           loaded, then its transparency setting set to 1
//   MASKED(name, mask)          loaded, then combined with the picture of accessor `mask`
//   TRANSPARENT_MASKED(name, mask)  the transparency step, then the mask step
// Pictures.h turns the rows into the accessors' declarations, Pictures.cpp into their
// definitions and the catalogue that tests walk.
#define QS_PICTURE_LIST(PLAIN, TRANSPARENT, MASKED, TRANSPARENT_MASKED)                                                \
    /* the grid and the custom controls */                                                                             \
    PLAIN(headerbackground)                                                                                            \
    MASKED(greenCheckmark, greenCheckmarkmask)                                                                         \
    MASKED(whiteCheckmark, greenCheckmarkmask)                                                                         \
    MASKED(greenUnCheckmark, greenCheckmarkmask)                                                                       \
    MASKED(whiteCheckmarklight, greenCheckmarkmasklight)                                                               \
    PLAIN(greenCheckmarkmask)                                                                                          \
    PLAIN(greenCheckmarkmasklight)                                                                                     \
    PLAIN(nulpic)                                                                                                      \
    PLAIN(bookmark)                                                                                                    \
    PLAIN(footerbarbg)                                                                                                 \
    PLAIN(footerdivider)                                                                                               \
    PLAIN(footerPopupleft)                                                                                             \
    PLAIN(footerpopupright)                                                                                            \
    PLAIN(footerpopupbg)                                                                                               \
    PLAIN(dimple)                                                                                                      \
    PLAIN(sheetbottomrail)                                                                                             \
    MASKED(disclose, disclosemask)                                                                                     \
    MASKED(undisclose, undisclosemask)                                                                                 \
    PLAIN(disclosemask)                                                                                                \
    PLAIN(undisclosemask)                                                                                              \
    /* the cursors' pictures */                                                                                        \
    PLAIN(resizerhorpic)                                                                                               \
    PLAIN(resizervertpic)                                                                                              \
    /* the toolbar */                                                                                                  \
    MASKED(menudbpopuplite, menudbpopuplitemask)                                                                       \
    MASKED(contentmenubutton, contentmenubuttonmask)                                                                   \
    MASKED(viewsmenubutton, contentmenubuttonmask)                                                                     \
    MASKED(customquerymenubutton, customquerymenubuttonmask)                                                           \
    MASKED(structuremenubutton1, structuremenubuttonmask)                                                              \
    MASKED(triggermenubutton, triggermenubuttonmask)                                                                   \
    TRANSPARENT_MASKED(acommiton, acommitonmask)                                                                       \
    MASKED(acommitoff, acommitonmask)                                                                                  \
    MASKED(starttx, commitmask)                                                                                        \
    MASKED(rollback, commitmask)                                                                                       \
    MASKED(commit, commitmask)                                                                                         \
    PLAIN(menudbpopuplitemask)                                                                                         \
    PLAIN(contentmenubuttonmask)                                                                                       \
    PLAIN(customquerymenubuttonmask)                                                                                   \
    PLAIN(structuremenubuttonmask)                                                                                     \
    PLAIN(triggermenubuttonmask)                                                                                       \
    PLAIN(acommitonmask)                                                                                               \
    PLAIN(commitmask)                                                                                                  \
    /* the search rows */                                                                                              \
    MASKED(addparameter, parammask)                                                                                    \
    MASKED(addparameterdown, parammask)                                                                                \
    MASKED(subtractparameter, parammask)                                                                               \
    MASKED(subtractparameterdown, parammask)                                                                           \
    MASKED(comboboxpopup, comboboxpopupmask)                                                                           \
    MASKED(comboboxpopupdown, comboboxpopupmask)                                                                       \
    PLAIN(combobox_yos)                                                                                                \
    PLAIN(combobox_yosdown)                                                                                            \
    PLAIN(comboboxdeactivated_yos)                                                                                     \
    PLAIN(comboboxpopupwin)                                                                                            \
    TRANSPARENT(comboboxpopupdisabled)                                                                                 \
    MASKED(comboboxpopupgray, comboboxpopupgraymask)                                                                   \
    PLAIN(parammask)                                                                                                   \
    PLAIN(comboboxpopupmask)                                                                                           \
    PLAIN(comboboxpopupgraymask)                                                                                       \
    /* the main window's footers and buttons */                                                                        \
    PLAIN(footeraddrecord)                                                                                             \
    PLAIN(footerdeleterecord)                                                                                          \
    PLAIN(footerduplicate)                                                                                             \
    PLAIN(footerrefresh)                                                                                               \
    PLAIN(footersummation)                                                                                             \
    PLAIN(footerresizecolumns)                                                                                         \
    PLAIN(footerlimitcols)                                                                                             \
    PLAIN(footershowallcols)                                                                                           \
    PLAIN(footersort)                                                                                                  \
    MASKED(footerglobal, footerglobalmask)                                                                             \
    PLAIN(footerglobalmask)                                                                                            \
    PLAIN(footerclipboard)                                                                                             \
    PLAIN(footerview)                                                                                                  \
    PLAIN(footeremptytable)                                                                                            \
    PLAIN(footerundo)                                                                                                  \
    PLAIN(footerredo)                                                                                                  \
    TRANSPARENT(refreshtablessmall)                                                                                    \
    TRANSPARENT(refreshtablessmalldown)                                                                                \
    PLAIN(showcreatetable)                                                                                             \
    TRANSPARENT(showcreatetabledown)                                                                                   \
    PLAIN(showcreatetableinactive)                                                                                     \
    PLAIN(reservedwords)                                                                                               \
    TRANSPARENT(reservedwordsdown)                                                                                     \
    PLAIN(reservedwordsinactive)                                                                                       \
    TRANSPARENT(contentwprejudice)                                                                                     \
    TRANSPARENT(contentwithprejudicedown)                                                                              \
    TRANSPARENT(refreshtables)                                                                                         \
    TRANSPARENT(refreshtablesdown)                                                                                     \
    TRANSPARENT(refreshindex)                                                                                          \
    TRANSPARENT(refreshindexdown)                                                                                      \
    PLAIN(tableicon)                                                                                                   \
    PLAIN(selectiongradient)                                                                                           \
    PLAIN(scrollbarslowerright15)                                                                                      \
    PLAIN(scrollbarslowerright16)                                                                                      \
    PLAIN(ApertureTabs)                                                                                                \
    /* dialogs and other windows */                                                                                    \
    TRANSPARENT(addrow)                                                                                                \
    TRANSPARENT(duprow)                                                                                                \
    TRANSPARENT(deleterow)                                                                                             \
    PLAIN(checkallnew)                                                                                                 \
    PLAIN(uncheckallnew)                                                                                               \
    TRANSPARENT(checkallnewwin)                                                                                        \
    TRANSPARENT(uncheckallnewwin)                                                                                      \
    MASKED(resizer, resizermask)                                                                                       \
    PLAIN(resizermask)                                                                                                 \
    PLAIN(WINRESIZER)                                                                                                  \
    PLAIN(helpbanner)                                                                                                  \
    MASKED(logo64, logo64mask)                                                                                         \
    PLAIN(logo64mask)                                                                                                  \
    MASKED(litelogo128, litelogo128mask)                                                                               \
    PLAIN(litelogo128mask)                                                                                             \
    PLAIN(aboutback)
