/*
 * Builds the label under its parent, with home top 0 until set.
 */
#include "editors/ScrollingLabel.h"

ScrollingLabel::ScrollingLabel(QWidget *parent) : platform::Label(parent) {}
