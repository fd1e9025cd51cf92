#pragma once
// Between the engines' values and the data set's: field types from declared column types,
// dates as ISO text ("2026-12-21", "2026-12-21 10:30:00.25"), Booleans as numbers or words,
// decimals as their digits.

#include "DbTypes.h"
#include "TickrowExport.h"

// The field type and width that a column's declared type maps to.
struct TICKROW_API TSqlFieldType {
    TFieldType Type = ftString;
    // Characters for string fields, from "varchar(20)", digits after the point for decimals,
    // from "numeric(12,2)"; 0 when the declaration gives none.
    int Size = 0;
    // Digits of a decimal, from "numeric(12,2)"; 0: as many as a value has.
    int Precision = 0;
};

// SQLite's affinity rules, widened by the names PostgreSQL uses.
TICKROW_API TSqlFieldType FieldTypeFromDeclared(const String& Declared);

// Raw engine value -> the value a field of Type stores. A value the type cannot hold exactly
// (text that is no date, infinity, a year BC, 2.7 or 1e300 for a whole number,
// NaN for a decimal) becomes the engine's text, and FromEngine answers false: the data set
// shows such a value as it came and takes no write into it.
TICKROW_API bool FromEngine(const TFieldValue& Raw, TFieldType Type, TFieldValue& Value);
// The same where every value is known to fit (counts); one that does not reads as null.
TICKROW_API TFieldValue FromEngine(const TFieldValue& Raw, TFieldType Type);
// A field's value -> what is bound for the engine: dates and times as ISO text with the years
// in four digits and the fraction of a second to the microsecond, decimals as their digits.
TICKROW_API TFieldValue ToEngine(const TFieldValue& Value, TFieldType Type);
// The zone that ends a time as the engine wrote it ("+02", "Z"); empty when none does. A
// changed time is written back with the zone its row had.
TICKROW_API String TimeZoneOf(const TFieldValue& Raw);
// The engine's text of a raw value, for messages and for values shown as they came.
TICKROW_API String EngineText(const TFieldValue& Raw);

// Key order as the engines sort with a binary collation: null first, then numbers by value,
// then text by code point.
TICKROW_API int CompareKeys(const TFieldValue& A, const TFieldValue& B);
