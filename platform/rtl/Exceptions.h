#pragma once
// The run-time library's exception family. Misuse and bad input throw these at the boundary,
// saying what and where; the message loop reports what escapes a handler.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <exception>
#include <string>

// The base of the run-time library's exceptions: a message that says what went wrong and where.
class TICKROW_API Exception : public std::exception {
public:
    explicit Exception(String Message);
    const String& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    String FMessage;
    std::string FUtf8;
};

#define TICKROW_EXCEPTION(Name, Base)          \
    class TICKROW_API Name : public Base {     \
    public:                                    \
        using Base::Base;                      \
    }

TICKROW_EXCEPTION(EConvertError, Exception);
TICKROW_EXCEPTION(EListError, Exception);
TICKROW_EXCEPTION(EDatabaseError, Exception);
TICKROW_EXCEPTION(EInvalidOperation, Exception);
TICKROW_EXCEPTION(EInvalidPointer, Exception);
TICKROW_EXCEPTION(EReadError, Exception);
TICKROW_EXCEPTION(EWriteError, Exception);
TICKROW_EXCEPTION(EOutOfResources, Exception);
// Silent: the message loop swallows it without a report.
TICKROW_EXCEPTION(EAbort, Exception);

#undef TICKROW_EXCEPTION

// Throws EListError "List index out of bounds (Index)" unless 0 <= Index < Count.
TICKROW_API void CheckListIndex(long long Index, long long Count);

// An internal invariant: stays on in every build, throws std::logic_error naming the place.
[[noreturn]] TICKROW_API void AssertionFailed(const char* Expression, const char* File, int Line);
#define TICKROW_ASSERT(expr) ((expr) ? (void)0 : AssertionFailed(#expr, __FILE__, __LINE__))
