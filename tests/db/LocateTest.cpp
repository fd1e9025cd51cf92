// Locate ignoring case matches user text by the rules of the language in effect.

#include "DbTestSupport.h"
#include "TextLocale.h"

#include <gtest/gtest.h>

namespace {

class LocateInLocale : public ::testing::Test {
protected:
    LocateInLocale()
    {
        Data.FieldDefs().Add(u"Id", ftInteger);
        Data.FieldDefs().Add(u"City", ftString, 20);
        Data.SetDefaultOrder(u"Id");
        Data.CreateDataSet();
        int id = 0;
        for (const char* city : {"Istanbul", "istanbul", "Ängelholm", "Émile"}) {
            Data.Append();
            Data.FieldByName(u"Id")->SetAsInteger(++id);
            Data.FieldByName(u"City")->SetAsString(S(city));
            Data.Post();
        }
    }
    ~LocateInLocale() override { SetTextLocale(""); }

    // The Id of the record found from the first one, or 0.
    long long Find(const char* City)
    {
        Data.First();
        if (!Data.Locate(u"City", TVariant(S(City)), TLocateOptions{loCaseInsensitive}))
            return 0;
        return Data.FieldByName(u"Id")->AsInteger();
    }

    TClientDataSet Data{nullptr};
};

TEST_F(LocateInLocale, CaseIsIgnoredAsTheLanguageCasesLetters)
{
    struct TCase {
        const char* Locale;
        const char* Wanted;
        long long Expected;
    } cases[] = {
        {"en_US", "istanbul", 1},   // the first of the two
        {"tr_TR", "istanbul", 2},   // I is the capital of dotless ı, not of i
        {"tr_TR", "İSTANBUL", 2},
        {"tr_TR", "ISTANBUL", 1},
        {"en_US", "İSTANBUL", 0},   // a dotted capital is an accented I
        {"de_DE", "ÄNGELHOLM", 3},
        {"de_DE", "angelholm", 0},  // accents still count
        {"sv_SE", "émile", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Wanted);
        SetTextLocale(c.Locale);
        EXPECT_EQ(Find(c.Wanted), c.Expected);
    }
}

} // namespace
