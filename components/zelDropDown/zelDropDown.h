#pragma once
// Unit zelDropDown: the base of pop-up windows that drop under an edit-like owner control and
// talk to it through combo-box messages. Uses the controls layer only.

#include "TDropDownWindow.h"
