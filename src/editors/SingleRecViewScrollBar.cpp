/*
 * Constructs the single-record view's scroll bar as a plain platform scroll bar.
 */
#include "editors/SingleRecViewScrollBar.h"

SingleRecViewScrollBar::SingleRecViewScrollBar(QWidget *parent) : platform::ScrollBar(parent) {}
