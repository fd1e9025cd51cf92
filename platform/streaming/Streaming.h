#pragma once
// Form descriptions: the text format (lexer, parser), the reader and writer, the class registry,
// the published-property tables that components declare, and the tables of the platform's classes
// below the forms. Uses grids and every layer below them; knows no form.

#include "EFormError.h"
#include "FormSyntax.h"
#include "PlatformProperties.h"
#include "PropertyTables.h"
#include "TClassInfo.h"
#include "TClassRegistry.h"
#include "TFormClass.h"
#include "TFormParser.h"
#include "TFormReader.h"
#include "TFormWriter.h"
