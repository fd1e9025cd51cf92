/*
 * Covers what a TVariant holds, what it converts to and when two of them are equal. Conversions
 * either give a value or raise EConvertError, and the messages are compared in full because they
 * name the value and the wanted type. Float and date texts go through the global FormatSettings,
 * so the one test that changes those settings does so under a guard.
 */
#include "Exceptions.h"
#include "FormatSettingsGuard.h"
#include "TVariant.h"

#include <gtest/gtest.h>

TEST(Variant, KindsAndConversions)
{
    EXPECT_EQ(TVariant().VarType(), TVarType::Empty);
    EXPECT_TRUE(TVariant::Null().IsNull());
    EXPECT_TRUE(VarIsNull(TVariant::Null()));
    // Empty and Null are separate states: Empty converts to an empty string, while AsString on
    // Null raises. VarToStr is the call that turns Null into empty text.
    EXPECT_FALSE(VarIsNull(TVariant()));
    EXPECT_EQ(TVariant(true).VarType(), TVarType::Boolean);
    EXPECT_EQ(TVariant(5).VarType(), TVarType::Integer);
    EXPECT_EQ(TVariant(5LL).VarType(), TVarType::Integer);
    EXPECT_EQ(TVariant(2.5).VarType(), TVarType::Float);
    EXPECT_EQ(TVariant(u"x").VarType(), TVarType::String);
    EXPECT_EQ(TVariant::FromDateTime(EncodeDate(2026, 1, 2)).VarType(), TVarType::DateTime);

    EXPECT_EQ(TVariant(u"42").AsInteger(), 42);
    // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(TVariant(2.5).AsInteger(), 2) << "half to even";
    EXPECT_EQ(TVariant(3.5).AsInteger(), 4);
    EXPECT_EQ(TVariant(66585.8775).AsString(), u"66585.8775");
    EXPECT_EQ(TVariant(u"1.5").AsFloat(), 1.5);
    EXPECT_EQ(TVariant(true).AsString(), u"True");
    EXPECT_TRUE(TVariant(u"true").AsBoolean());
    EXPECT_FALSE(TVariant(u"0").AsBoolean());
    EXPECT_EQ(TVariant(true).AsInteger(), 1);
    EXPECT_EQ(TVariant().AsString(), u"");
    EXPECT_EQ(TVariant::FromDateTime(EncodeDate(2026, 1, 2)).AsString(), u"1/2/2026");
    EXPECT_EQ(TVariant(u"1/2/2026").AsDateTime(), EncodeDate(2026, 1, 2));
    EXPECT_EQ(VarToStr(TVariant::Null()), u"");
}

TEST(Variant, FloatTextFollowsTheSettings)
{
    TFormatSettingsGuard restore;
    FormatSettings = CommaSettings();
    EXPECT_EQ(TVariant(1386202.2925).AsString(), u"1386202,2925");
    EXPECT_EQ(TVariant(u"2,5").AsFloat(), 2.5);
}

TEST(Variant, ImpossibleConversionsRaiseNamingTheValue)
{
    // The value's form in the message depends on its kind: text is quoted, a float is followed by
    // its type, and Null stands in brackets. 1e300 is a valid float but far beyond any integer
    // type.
    struct {
        TVariant Value;
        const char16_t* Message;
    } cases[] = {
        {TVariant::Null(), u"Could not convert variant (Null) into type Integer"},
        {TVariant(u"abc"), u"Could not convert variant 'abc' into type Integer"},
        {TVariant(1e300), u"Could not convert variant 1E300 (Float) into type Integer"},
    };
    for (const auto& c : cases) {
        try {
            c.Value.AsInteger();
            // ADD_FAILURE does not return, so the remaining rows still run.
            ADD_FAILURE() << StringToUTF8(c.Message);
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_THROW(TVariant::Null().AsString(), EConvertError);
    EXPECT_THROW(TVariant::Null().AsFloat(), EConvertError);
    EXPECT_THROW(TVariant(u"maybe").AsBoolean(), EConvertError);
    // The shape of a date is not enough; month 13 and day 45 are refused.
    EXPECT_THROW(TVariant(u"13/45/2026").AsDateTime(), EConvertError);
    EXPECT_THROW(TVariant(true).AsDateTime(), EConvertError);
}

TEST(Variant, Equality)
{
    // Integers and floats compare by value, but text never equals a number here, even when it
    // would convert to one.
    EXPECT_EQ(TVariant(1), TVariant(1.0));
    EXPECT_EQ(TVariant::Null(), TVariant::Null());
    EXPECT_FALSE(TVariant::Null() == TVariant());
    EXPECT_FALSE(TVariant(u"1") == TVariant(1));
    EXPECT_FALSE(TVariant(0) == TVariant::Null());
    EXPECT_EQ(TVariant(u"a"), TVariant(String(u"a")));
    EXPECT_FALSE(TVariant(u"a") == TVariant(u"A"));
    // 9007199254740993 is 2^53 + 1, which a double rounds to 2^53; compared as doubles, the two
    // would look equal.
    EXPECT_EQ(TVariant(9007199254740993LL) == TVariant(9007199254740992LL), false) << "integers compare exactly";
}
