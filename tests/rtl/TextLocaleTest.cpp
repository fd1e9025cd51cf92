// User text by the rules of a language: the same words sort, match and case differently in
// different locales, while identifiers compare the same everywhere.

#include "ScopeGuard.h"
#include "SysUtils.h"
#include "TextLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The text locale belongs to the whole process, so the destructor resets it after each test,
// including one that stopped at a failure.
class InLocale : public ::testing::Test {
protected:
    void Use(const char* Locale) { SetTextLocale(Locale); }
    ~InLocale() override { SetTextLocale(""); }
};

// Sorts a copy, either by comparing the words directly or by comparing their sort keys, so that a
// test can demand the same order from both.
std::vector<String> Sorted(std::vector<String> Words, bool BySortKey)
{
    if (BySortKey)
        std::sort(Words.begin(), Words.end(),
                  [](const String& A, const String& B) { return AnsiSortKey(A, true) < AnsiSortKey(B, true); });
    else
        std::sort(Words.begin(), Words.end(), [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
    return Words;
}

std::vector<String> Words(std::initializer_list<const char*> Utf8)
{
    std::vector<String> out;
    for (const char* w : Utf8)
        out.push_back(S(w));
    return out;
}

TEST_F(InLocale, WordsSortAsEachLanguageOrdersThem)
{
    const std::vector<String> words = Words({"zebra", "Ängel", "apple", "Émile", "Bob", "Ada", "Zoe", "Öl", "Oslo"});
    struct TCase {
        const char* Locale;
        std::vector<String> Expected;
    } cases[] = {
        {"en_US", Words({"Ada", "Ängel", "apple", "Bob", "Émile", "Öl", "Oslo", "zebra", "Zoe"})},
        {"de_DE", Words({"Ada", "Ängel", "apple", "Bob", "Émile", "Öl", "Oslo", "zebra", "Zoe"})},
        {"sv_SE.UTF-8", Words({"Ada", "apple", "Bob", "Émile", "Oslo", "zebra", "Zoe", "Ängel", "Öl"})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale);
        Use(c.Locale);
        EXPECT_EQ(Sorted(words, false), c.Expected);
        EXPECT_EQ(Sorted(words, true), c.Expected) << "the sort keys order as the comparison does";
    }
}

TEST_F(InLocale, CaseMapsFullyAndByTheLanguage)
{
    // The ß row grows from six letters to seven, so mapping one character to one character cannot
    // pass. Turkish pairs i with İ and ı with I, hence the two rows for it.
    struct TCase {
        const char* Locale;
        const char* Text;
        const char* Upper;
        const char* Lower;
    } cases[] = {
        {"de_DE", "straße", "STRASSE", "straße"},
        {"en_US", "Istanbul", "ISTANBUL", "istanbul"},
        {"tr_TR", "Istanbul", "ISTANBUL", "ıstanbul"},
        {"tr_TR", "istanbul", "İSTANBUL", "istanbul"},
        {"sv_SE", "Ängel ΣΟΦΙΑ", "ÄNGEL ΣΟΦΙΑ", "ängel σοφια"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Text);
        Use(c.Locale);
        EXPECT_EQ(AnsiUpperCase(S(c.Text)), S(c.Upper));
        EXPECT_EQ(AnsiLowerCase(S(c.Text)), S(c.Lower));
    }
}

TEST_F(InLocale, IdentifiersCompareTheSameInEveryLanguage)
{
    Use("tr_TR");
    EXPECT_FALSE(AnsiSameText(u"ID", u"id")) << "in Turkish, I is the capital of dotless ı";
    EXPECT_TRUE(SameText(u"ID", u"id"));
    EXPECT_EQ(UpperCase(u"id"), u"ID");
    Use("de_DE");
    // Ä is U+00C4, above every ASCII letter, so it follows Z here, while the German rules place it
    // with A.
    EXPECT_GT(CompareText(S("Ängel"), u"Zoe"), 0) << "identifiers order by code, not by language";
    EXPECT_LT(AnsiCompareText(S("Ängel"), u"Zoe"), 0);
}

TEST_F(InLocale, TheUsersLocaleRulesUnlessOneIsSet)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the text getenv returned; from here on the pointer only
    // tells whether the variable was set.
    const std::string before = saved ? saved : "";
    // Runs even when a check throws. The environment is put back before the locale is reset, so
    // the reset sees the original value.
    TScopeGuard restore([&] {
        if (saved)
            setenv("LC_ALL", before.c_str(), 1);
        else
            unsetenv("LC_ALL");
        SetTextLocale("");
    });
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    SetTextLocale("");
    EXPECT_EQ(TextLocale(), "sv_SE");
    EXPECT_GT(AnsiCompareText(S("Ängel"), u"Zoe"), 0);
    // LC_ALL still names Swedish, so the German order below shows that a locale set explicitly
    // wins. The encoding and the modifier do not appear in the name TextLocale returns.
    Use("de_DE.UTF-8@euro");
    EXPECT_EQ(TextLocale(), "de_DE");
    EXPECT_LT(AnsiCompareText(S("Ängel"), u"Zoe"), 0);
}

} // namespace
