#pragma once
// Unit mask-format: the display mask a grid column lays over a cell's text. Pure text work on
// the run-time library's String; uses nothing else.

#include "FormatDisplayMask.h"
