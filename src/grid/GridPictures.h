#pragma once
// The pictures the grid draws (the header band, the content grid's bookmark strip, the NULL
// marker, the check marks), taken once when the grid is made, so that no paint finds one
// missing: the pictures load on first use, and a paint that came before them or while a
// picture file could not be read found none and ended part-way. A picture whose file cannot be
// read is stood in for by one drawn here, at the size the Resources folder's picture has.
#include "platform/ui/Picture.h"

class GridPictures {
public:
    // Takes every picture now; the stand-ins are made for those that cannot be read.
    GridPictures();

    const platform::Picture &headerband() const { return *headerband_; }
    const platform::Picture &bookmark() const { return *bookmark_; }
    const platform::Picture &nullmarker() const { return *nullmarker_; }
    // The check box of a cell: ticked or not, in green or in white (on the selection).
    const platform::Picture &checkmark(bool checked, bool white) const;

private:
    platform::PicturePtr headerband_;
    platform::PicturePtr bookmark_;
    platform::PicturePtr nullmarker_;
    platform::PicturePtr greenchecked_;
    platform::PicturePtr whitechecked_;
    platform::PicturePtr greenunchecked_;
    platform::PicturePtr whiteunchecked_;
};
