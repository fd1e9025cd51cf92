#pragma once
// Application object, forms, modal loops and message boxes, and form descriptions (format,
// reader, writer, class registry with published-property tables). Uses every platform layer
// below it: rtl, db, graphics, controls and grids.

#include "Dialogs.h"
#include "EFormError.h"
#include "FormSyntax.h"
#include "PlatformProperties.h"
#include "PropertyTables.h"
#include "TApplication.h"
#include "TClassInfo.h"
#include "TClassRegistry.h"
#include "TForm.h"
#include "TFormClass.h"
#include "TFormParser.h"
#include "TFormReader.h"
#include "TFormWriter.h"
#include "TMessageForm.h"
