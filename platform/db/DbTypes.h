#pragma once
// Enumerations and small value types shared by the data-access classes.

#include "Events.h"
#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

#include <cstdio>
#include <functional>
#include <type_traits>
#include <variant>

// Data sets and links answer EOF(), as the platform spells it, while C's EOF stays usable: the
// C library's macro "(-1)" would turn every such call into "(-1)()", so EOF stands instead for
// one name that is both the member (ds->EOF() calls TDataSet::TickrowEOF) and, outside those
// classes, a constant with the C library's value (c == EOF compares with -1). <cstdio> is
// included first, so a later #include of it keeps this definition; "#ifdef EOF" still holds.
inline constexpr int TickrowEOF = EOF;
#undef EOF
#define EOF TickrowEOF

class TDataSet;
class TField;

// Ordered: code asks whether a state is "below dsInsert".
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftFixedWideChar,
    ftWideMemo
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

// What a data set tells its data sources and links.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deFocusControl,
    deDisabledStateChange
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const String& Text)>;

// One stored value as the engine keeps it: null, a whole number, a floating number (dates
// and times too), a Boolean or text.
using TFieldValue = std::variant<std::monostate, long long, double, bool, String>;

inline bool IsNullValue(const TFieldValue& V) { return std::holds_alternative<std::monostate>(V); }

// The name of a field type as messages and the stored format spell it ("Integer").
TICKROW_API String FieldTypeName(TFieldType Type);
// ftDate, ftTime and ftDateTime.
TICKROW_API bool IsDateTimeType(TFieldType Type);
// The kind of TFieldValue alternative a field type stores (index into the variant).
TICKROW_API std::size_t StorageIndexOf(TFieldType Type);

// The alternatives of TFieldValue by index, as StorageIndexOf and TFieldValue::index() answer.
namespace StorageIndex {
inline constexpr std::size_t Null = 0;
inline constexpr std::size_t Integer = 1;
inline constexpr std::size_t Float = 2;   // dates and times too
inline constexpr std::size_t Boolean = 3;
inline constexpr std::size_t Text = 4;
} // namespace StorageIndex

static_assert(std::is_same_v<std::variant_alternative_t<StorageIndex::Null, TFieldValue>, std::monostate>);
static_assert(std::is_same_v<std::variant_alternative_t<StorageIndex::Integer, TFieldValue>, long long>);
static_assert(std::is_same_v<std::variant_alternative_t<StorageIndex::Float, TFieldValue>, double>);
static_assert(std::is_same_v<std::variant_alternative_t<StorageIndex::Boolean, TFieldValue>, bool>);
static_assert(std::is_same_v<std::variant_alternative_t<StorageIndex::Text, TFieldValue>, String>);
