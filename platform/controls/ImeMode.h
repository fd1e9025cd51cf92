#pragma once
// How an edit asks the desktop's input method to behave while it has the focus, and the name
// of the input method it asks for. Kept here, below the edits and the grids' editors, so that
// every control that offers text input shares one definition.

#include "UnicodeString.h"

enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel, imHanguel };

using TImeName = String;
