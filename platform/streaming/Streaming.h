#pragma once
// Form descriptions: the text format (lexer, parser), the reader and writer, the class registry
// and the published-property tables that classes declare (each room registers its own). Uses
// only the run-time library; knows no control, data set or form.

#include "EFormError.h"
#include "FormSyntax.h"
#include "PropertyTables.h"
#include "TClassInfo.h"
#include "TClassRegistry.h"
#include "TFormClass.h"
#include "TFormParser.h"
#include "TFormReader.h"
#include "TFormWriter.h"
