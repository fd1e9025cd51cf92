/*
 * Builds exception texts and throws for failed index and assertion checks.
 */
#include "Exceptions.h"

#include <stdexcept>

// FMessage is declared before FUtf8, so the conversion reads the stored text, not the moved-from
// parameter.
Exception::Exception(String Message) : FMessage(std::move(Message)), FUtf8(StringToUTF8(FMessage)) {}

void CheckListIndex(long long Index, long long Count)
{
    if (Index < 0 || Index >= Count)
        throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

void AssertionFailed(const char* Expression, const char* File, int Line)
{
    throw std::logic_error(std::string("assertion failed: ") + Expression + " at " + File + ":" + std::to_string(Line));
}
