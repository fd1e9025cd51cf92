#pragma once
// The zelCheckRadio unit: the owner-drawn three-state check box (TZelCustomCheckBox, TZelCheckBox)
// and its state type. Uses the controls layer, and streaming for its form-description tables.

#include "TZelCheckBox.h"
#include "TZelCheckBoxState.h"
#include "TZelCustomCheckBox.h"
