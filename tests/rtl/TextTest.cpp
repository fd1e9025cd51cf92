/*
 * Compares and case-maps text in several scripts, and splits semicolon lists of names. The
 * comparison cases are rows of one table, written in UTF-8 and converted by S, and each row is
 * checked forwards, backwards and for equality. The list tests share one position variable between
 * calls to ExtractFieldName, which reads it and moves it on, so they check the position as well as
 * the name.
 */
#include "Exceptions.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the table does not depend on how large the result
// is.
int Sign(int v) { return (v > 0) - (v < 0); }

struct TCompareCase {
    const char* A;
    const char* B;
    int Expected; // sign
};

const TCompareCase CompareCases[] = {
    {"ÄBC", "äbc", 0},
    {"Straße", "STRASSE", 1},          // ß sorts with ss, told apart as an accent is
    {"ПРИВЕТ", "привет", 0},           // Cyrillic
    {"ΣΊΣΥΦΟΣ", "σίσυφος", 0},         // Greek, final sigma included
    {"ǅemal", "ǆEMAL", 0},             // a title-case digraph
    {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", 0}, // Deseret, outside the 16-bit plane
    {"abc", "ABD", -1},
    {"abd", "ABC", 1},
    {"ab", "ABC", -1},
    {"", "", 0},
    {"", "a", -1},
    {"Émile", "émile", 0},
    {"Émile", "Emile", 1},             // case is ignored, accents are not
    {"김철수", "김철수", 0},
    {"김철수", "김철호", -1},
};

} // namespace

TEST(AnsiCompareText, IgnoresCaseInEveryScript)
{
    for (const auto& c : CompareCases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(Sign(AnsiCompareText(S(c.A), S(c.B))), c.Expected);
        EXPECT_EQ(Sign(AnsiCompareText(S(c.B), S(c.A))), -c.Expected) << "the order is antisymmetric";
        EXPECT_EQ(AnsiSameText(S(c.A), S(c.B)), c.Expected == 0);
    }
}

TEST(AnsiCompareText, DoesNotDependOnTheProcessLocale)
{
    // A program that never calls setlocale runs in "C"; folding must still know Ä.
    const char* before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(before, nullptr);
    // The text setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes.
    const std::string saved = before;
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(AnsiCompareText(S("ÄÖÜ"), S("äöü")), 0);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AnsiCompareText, BrokenSurrogatesCompareAsTheyAre)
{
    // A high surrogate with no low one after it: the letter before it still folds, and the stray
    // unit still counts as a difference.
    const String lone = u"a\xD800";
    EXPECT_EQ(AnsiCompareText(lone, u"A\xD800"), 0);
    EXPECT_NE(AnsiCompareText(lone, u"a"), 0);
}

TEST(CaseMapping, AnsiVersionsMapEveryScriptPlainOnesOnlyAscii)
{
    EXPECT_EQ(AnsiUpperCase(S("äbc ПРИвет σ")), S("ÄBC ПРИВЕТ Σ"));
    EXPECT_EQ(AnsiLowerCase(S("ÄBC ПРИвет Σ")), S("äbc привет σ"));
    // This letter takes two 16-bit units, so mapping unit by unit would leave it unchanged.
    EXPECT_EQ(AnsiUpperCase(S("\xF0\x90\x90\xA8")), S("\xF0\x90\x90\x80"));
    EXPECT_EQ(UpperCase(S("äbc")), S("äBC"));
    EXPECT_EQ(CompareText(S("ÄBC"), S("äbc")) == 0, false);
    EXPECT_TRUE(SameText(u"Salary", u"SALARY"));
    EXPECT_GT(AnsiCompareStr(u"ABC", u"abc"), 0) << "the language rules put the small letters first";
}

TEST(ExtractFieldName, WalksASemicolonList)
{
    const String fields = u"EmpNo; FirstName ;LastName;;Salary;";
    std::vector<String> names;
    std::vector<int> positions;
    int pos = 1;
    // Positions count from 1. The semicolon after EmpNo is the sixth character, so the first call
    // leaves 7; the last semicolon is the 35th and final one, so the position becomes 36 and the
    // loop ends without an extra empty name.
    while (pos <= static_cast<int>(fields.size())) {
        names.push_back(ExtractFieldName(fields, pos));
        positions.push_back(pos);
    }
    EXPECT_EQ(names, (std::vector<String>{u"EmpNo", u"FirstName", u"LastName", u"", u"Salary"}));
    EXPECT_EQ(positions, (std::vector<int>{7, 19, 28, 29, 36}));
}

TEST(ExtractFieldName, EdgesOfTheText)
{
    int pos = 1;
    EXPECT_EQ(ExtractFieldName(u"Salary", pos), u"Salary");
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(ExtractFieldName(u"Salary", pos), u"");
    EXPECT_EQ(pos, 7) << "past the end the position stays";
    pos = 1;
    EXPECT_EQ(ExtractFieldName(u"", pos), u"");
    EXPECT_EQ(pos, 1);
    // Zero lies before the first character; the call throws and leaves the caller's position as it
    // was.
    pos = 0;
    EXPECT_THROW(ExtractFieldName(u"A;B", pos), EListError);
    EXPECT_EQ(pos, 0);
}
