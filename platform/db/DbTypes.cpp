/*
 * Sorts field types by name, by the TFieldValue alternative that stores them, and by whether they
 * are dates or times. Types not listed answer "Unknown", 0 and false.
 */
#include "DbTypes.h"

String FieldTypeName(TFieldType Type)
{
    switch (Type) {
    case ftString: return u"String";
    case ftSmallint: return u"Smallint";
    case ftInteger: return u"Integer";
    case ftWord: return u"Word";
    case ftBoolean: return u"Boolean";
    case ftFloat: return u"Float";
    case ftCurrency: return u"Currency";
    case ftDate: return u"Date";
    case ftTime: return u"Time";
    case ftDateTime: return u"DateTime";
    case ftAutoInc: return u"AutoInc";
    case ftMemo: return u"Memo";
    case ftWideString: return u"WideString";
    case ftLargeint: return u"Largeint";
    case ftFMTBcd: return u"FMTBcd";
    case ftWideMemo: return u"WideMemo";
    default: return u"Unknown";
    }
}

// The numbers are positions in the TFieldValue variant and must agree with the StorageIndex
// constants; DataPacket.cpp switches on them to choose how a cell is read.
std::size_t StorageIndexOf(TFieldType Type)
{
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return 1;
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return 2;
    case ftBoolean:
        return 3;
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftFMTBcd: // its digits, exact
        return 4;
    // The same index as null: such a type has no alternative to hold a value.
    default:
        return 0;
    }
}

bool IsDateTimeType(TFieldType Type)
{
    return Type == ftDate || Type == ftTime || Type == ftDateTime;
}
