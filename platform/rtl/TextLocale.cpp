// User text by the rules of a language, through ICU: a collator per strength for the locale
// in effect, made once per thread and made again when the locale changes.

#include "TextLocale.h"

#include "Exceptions.h"
#include "StrCat.h"
#include "SysUtils.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

std::mutex LocaleLock;
std::string ChosenLocale;          // guarded by LocaleLock; "" when the user's is in effect
// Raised by each SetTextLocale. It starts at 1 while a thread's TRules starts at 0, so the first
// use on every thread opens the collators.
std::atomic<unsigned> LocaleGeneration{1};

// "de_DE.UTF-8@euro" -> "de_DE"; C and POSIX -> the root rules.
std::string IcuName(std::string Name)
{
    Name = Name.substr(0, Name.find_first_of(".@"));
    return Name == "C" || Name == "POSIX" ? std::string() : Name;
}

std::string UserLocale()
{
    // The first variable that is set and not empty decides, even when it yields the root rules:
    // LC_ALL=C returns "" without a look at LANG.
    for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return IcuName(v);
    return {};
}

struct TCollatorClose {
    void operator()(UCollator* C) const { ucol_close(C); }
};
using TCollator = std::unique_ptr<UCollator, TCollatorClose>;

TCollator OpenCollator(const std::string& Locale, UColAttributeValue Strength)
{
    UErrorCode status = U_ZERO_ERROR;
    // Owned before the status is checked, so the throw below leaks nothing.
    TCollator c(ucol_open(Locale.c_str(), &status));
    if (U_FAILURE(status))
        throw EConvertError(UTF8ToString(StrCat("The text rules of locale '", Locale, "' cannot be loaded: ", u_errorName(status))));
    ucol_setStrength(c.get(), Strength);
    return c;
}

// This thread's collators for the locale in effect.
struct TRules {
    unsigned Generation = 0;
    std::string Locale;
    TCollator IgnoringCase;   // secondary strength: letters and accents count, case does not
    TCollator KeepingCase;    // tertiary strength
};

TRules& Rules()
{
    thread_local TRules rules;
    // Read before the locale name. If another thread changes the locale in between, the number
    // stored is already out of date and the next call loads again; read afterwards, it could mark
    // old rules as current.
    const unsigned generation = LocaleGeneration.load(std::memory_order_acquire);
    if (rules.Generation != generation) {
        std::string locale = TextLocale();
        rules.IgnoringCase = OpenCollator(locale, UCOL_SECONDARY);
        rules.KeepingCase = OpenCollator(locale, UCOL_TERTIARY);
        rules.Locale = std::move(locale);
        // Stored last: if opening a collator throws, the old number stays and the next call tries
        // again.
        rules.Generation = generation;
    }
    return rules;
}

int Collate(const UCollator* C, const String& A, const String& B)
{
    // Lengths are passed explicitly, so a zero unit inside a text does not end it.
    const UCollationResult r = ucol_strcoll(C, reinterpret_cast<const UChar*>(A.data()), static_cast<int32_t>(A.size()),
                                            reinterpret_cast<const UChar*>(B.data()), static_cast<int32_t>(B.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// Cased text can be longer than its source, as "ß" becomes "SS", so the buffer starts with 8 spare
// units. On overflow ICU returns the length needed, and the second attempt gets exactly that.
// Filling the buffer completely is only a warning to ICU, which U_FAILURE does not count.
template <typename F>
String MapCase(const String& Text, F Map)
{
    const std::string locale = Rules().Locale;
    String out(Text.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = Map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(Text.data()), static_cast<int32_t>(Text.size()),
                              locale.c_str(), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(n), u'\0');
            continue;
        }
        if (U_FAILURE(status))
            throw EConvertError(UTF8ToString(StrCat("The text cannot be cased by the rules of '", locale, "': ", u_errorName(status))));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    throw EConvertError(u"The cased text did not fit the size the text rules asked for");
}

} // namespace

std::string TextLocale()
{
    {
        const std::lock_guard lock(LocaleLock);
        if (!ChosenLocale.empty())
            return ChosenLocale;
    }
    return UserLocale();
}

void SetTextLocale(const std::string& Name)
{
    {
        const std::lock_guard lock(LocaleLock);
        // Stored before the generation is raised, so a thread that sees the new number also finds
        // the new name. No collator is opened here; each thread does that at its next use.
        ChosenLocale = IcuName(Name);
    }
    LocaleGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::string AnsiSortKey(const String& Text, bool IgnoreCase)
{
    TRules& rules = Rules();
    const UCollator* c = IgnoreCase ? rules.IgnoringCase.get() : rules.KeepingCase.get();
    std::string key(Text.size() * 2 + 8, '\0');
    for (;;) {
        // ICU returns the full size of the key, final zero included, even when the buffer is too
        // small; the loop then repeats with a buffer of that size.
        const int32_t n = ucol_getSortKey(c, reinterpret_cast<const UChar*>(Text.data()), static_cast<int32_t>(Text.size()),
                                          reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (n <= static_cast<int32_t>(key.size())) {
            // The key ends with a zero byte, which the order needs no more of.
            key.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
            return key;
        }
        key.assign(static_cast<std::size_t>(n), '\0');
    }
}

int AnsiCompareText(const String& A, const String& B)
{
    return Collate(Rules().IgnoringCase.get(), A, B);
}

bool AnsiSameText(const String& A, const String& B)
{
    return AnsiCompareText(A, B) == 0;
}

int AnsiCompareStr(const String& A, const String& B)
{
    // Code units break a tie, so the result is 0 only for identical texts, which is why
    // AnsiSameStr can compare them directly without a collator.
    if (const int c = Collate(Rules().KeepingCase.get(), A, B); c != 0)
        return c;
    // Texts the rules cannot tell apart (ignorable characters) still differ.
    return A < B ? -1 : A == B ? 0 : 1;
}

bool AnsiSameStr(const String& A, const String& B)
{
    return A == B;
}

String AnsiUpperCase(const String& Text)
{
    // The mapping follows the locale: under Turkish rules "i" becomes a dotted capital.
    return MapCase(Text, u_strToUpper);
}

String AnsiLowerCase(const String& Text)
{
    return MapCase(Text, u_strToLower);
}
