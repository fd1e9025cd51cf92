#pragma once
// The graphics gallery: every frame control, edge and themed element, and some text, drawn
// in the classic, the themed and the dark look side by side, for a person to look at.

#include "TBitmap.h"

#include <memory>

std::unique_ptr<TBitmap> DrawGraphicsGallery();
