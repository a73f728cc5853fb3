#pragma once
// Headers nearly every translation unit needs; precompiled once.
#include "pch_core.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>
