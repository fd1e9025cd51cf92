#pragma once
// The spelling of values in the stored format (DataPacket.cpp): type names, dates, floats
// and escaped text, shared by the reader and the writer so both use one spelling.

#include "DbTypes.h"
#include "TFieldDefs.h"
#include "TickrowExport.h"

#include <string>
#include <string_view>

namespace DataPacketText {

constexpr std::string_view Magic = "TICKROW-DATA 1";
constexpr int MaxWidth = 32767;
constexpr int MaxFields = 4096;

// A field type and the word the stored format writes for it.
struct TICKROW_API TTypeName {
    TFieldType Type;
    std::string_view Name;
};

TICKROW_API extern const TTypeName Types[15];

TICKROW_API std::string_view TypeName(TFieldType Type);
TICKROW_API bool IsSized(TFieldType Type);
TICKROW_API void IntRange(TFieldType Type, long long& Min, long long& Max);

// A day number counted from 1899-12-30, as TDateTime counts them, and milliseconds of that day.
TICKROW_API double JoinDateTime(long long Day, long long Ms);

TICKROW_API std::string Escape(const String& Text);
TICKROW_API std::string FormatFloat(double Value);
// The one spelling of a value; EWriteError for a value the format cannot hold.
TICKROW_API std::string FormatValue(const TFieldDef& Def, const TFieldValue& V);

} // namespace DataPacketText
