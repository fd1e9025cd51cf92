#pragma once
// Between the engines' values and the data set's: field types from declared column types,
// dates as ISO text ("2026-12-21", "2026-12-21 10:30:00"), Booleans as numbers or words.

#include "DbTypes.h"
#include "TickrowExport.h"

// The field type and width that a column's declared type maps to.
struct TICKROW_API TSqlFieldType {
    TFieldType Type = ftString;
    // Characters for string fields, from "varchar(20)"; 0 when the declaration gives none.
    int Size = 0;
};

// SQLite's affinity rules, widened by the names PostgreSQL uses.
TICKROW_API TSqlFieldType FieldTypeFromDeclared(const String& Declared);

// Raw engine value -> the value a field of Type stores. Text that does not read as the type
// becomes Null, so a row an engine typed loosely still shows.
TICKROW_API TFieldValue FromEngine(const TFieldValue& Raw, TFieldType Type);
// A field's value -> what is bound for the engine.
TICKROW_API TFieldValue ToEngine(const TFieldValue& Value, TFieldType Type);

// Key order as the engines sort with a binary collation: null first, then numbers by value,
// then text by code point.
TICKROW_API int CompareKeys(const TFieldValue& A, const TFieldValue& B);
