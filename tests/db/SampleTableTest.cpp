/*
 * Loads the sample employee table and pins it down by value: field layout, totals, extremes,
 * nulls, ties and the text it is stored as. Each test builds its own TSampleTable and reads it
 * through DataSet, moving the cursor with First and Next, by record number or with Locate, so the
 * cursor has to be placed before a field is read. Some figures asserted here carry over into the
 * storage tests, such as the 42 records and EmpNo 52 being record 20.
 */
#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(SampleTable, LoadsTheFortyTwoEmployeesInEmpNoOrder)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ASSERT_EQ(ds.RecordCount(), 42);
    // Asserted rather than expected, because the loop below indexes fields 0 to 5 and must not run
    // on a shorter list.
    ASSERT_EQ(ds.FieldCount(), 6);
    const char16_t* names[] = {u"EmpNo", u"LastName", u"FirstName", u"PhoneExt", u"HireDate", u"Salary"};
    const TFieldType types[] = {ftInteger, ftString, ftString, ftString, ftDateTime, ftFloat};
    // The three string fields carry a width in characters; the other types report 0.
    const int sizes[] = {0, 20, 15, 4, 0, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ds.Fields()[i]->FieldName(), names[i]);
        EXPECT_EQ(ds.Fields()[i]->DataType(), types[i]);
        EXPECT_EQ(ds.Fields()[i]->Size(), sizes[i]);
        EXPECT_FALSE(ds.Fields()[i]->Required());
    }
    EXPECT_EQ(ds.DefaultOrder(), u"EmpNo");
    EXPECT_EQ(ds.PrimaryKey(), u"EmpNo");
    EXPECT_EQ(ds.LCID(), 1033);

    double sum = 0;
    // Starting at 0 makes the first comparison demand a positive EmpNo, and the strict comparison
    // also rules out duplicates.
    long long previous = 0;
    std::vector<long long> nullPhones;
    double minSalary = 1e300, maxSalary = 0;
    long long minAt = 0, maxAt = 0;
    int visited = 0;
    for (ds.First(); !ds.EOF(); ds.Next()) {
        ++visited;
        long long emp = t.EmpNo();
        EXPECT_GT(emp, previous);
        previous = emp;
        double salary = ds.FieldByName(u"Salary")->AsFloat();
        sum += salary;
        // On a tie the strict comparisons keep the first employee. The start values 1e300 and 0
        // let the first record set both extremes.
        if (salary < minSalary) { minSalary = salary; minAt = emp; }
        if (salary > maxSalary) { maxSalary = salary; maxAt = emp; }
        if (ds.FieldByName(u"PhoneExt")->IsNull())
            nullPhones.push_back(emp);
        String last = ds.FieldByName(u"LastName")->AsString();
        String first = ds.FieldByName(u"FirstName")->AsString();
        EXPECT_FALSE(last.empty());
        EXPECT_FALSE(first.empty());
        EXPECT_LE(last.size(), 20u);
        EXPECT_LE(first.size(), 15u);
        // A hire date has no time of day: cutting the time off with DateOf must leave it
        // unchanged.
        EXPECT_EQ(ds.FieldByName(u"HireDate")->AsDateTime(), DateOf(ds.FieldByName(u"HireDate")->AsDateTime()));
    }
    EXPECT_EQ(visited, 42);
    // Formatted with invariant settings, so the decimal point does not depend on the global
    // FormatSettings.
    EXPECT_EQ(FloatToStr(sum, TFormatSettings::Invariant()), u"1386202.2925");
    EXPECT_EQ(minSalary, 4500);
    EXPECT_EQ(minAt, 52);
    EXPECT_EQ(maxSalary, 55500);
    EXPECT_EQ(maxAt, 4);
    EXPECT_EQ(nullPhones, (std::vector<long long>{72, 134, 141}));
}

TEST(SampleTable, RecordNumberTwentyIsEmpNo52AndFractionsShowAsWritten)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(20);
    EXPECT_EQ(t.EmpNo(), 52);
    EXPECT_EQ(ds.RecNo(), 20);

    TFormatSettingsGuard restore;
    // The expected texts use a decimal point, so the global settings are replaced here. The guard
    // has to be constructed first, while the earlier settings are still in place.
    FormatSettings = TFormatSettings::Invariant();
    struct {
        long long EmpNo;
        const char16_t* Salary;
    } fractions[] = {{11, u"33292.9375"}, {14, u"34482.625"}, {28, u"34482.8"}, {45, u"33292.94"}, {136, u"30588.99"}};
    for (auto& f : fractions) {
        SCOPED_TRACE(f.EmpNo);
        ASSERT_TRUE(ds.Locate(u"EmpNo", TVariant(f.EmpNo)));
        EXPECT_EQ(ds.FieldByName(u"Salary")->DisplayText(), f.Salary);
    }
}

TEST(SampleTable, EqualValuesAndHireDatesOutOfEmpNoOrder)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    // Walks the whole table and collects matching employees in table order. The field is looked up
    // once and follows the cursor from record to record. Nulls are skipped before the comparison,
    // and the cursor is left at EOF.
    auto empNosWhere = [&](const char16_t* Field, const TVariant& Value) {
        std::vector<long long> found;
        TField* f = ds.FieldByName(Field);
        for (ds.First(); !ds.EOF(); ds.Next())
            if (!f->IsNull() && f->AsVariant() == Value)
                found.push_back(t.EmpNo());
        return found;
    };
    EXPECT_EQ(empNosWhere(u"HireDate", TVariant::FromDateTime(EncodeDate(1988, 12, 28))), (std::vector<long long>{2, 4}));
    EXPECT_EQ(empNosWhere(u"HireDate", TVariant::FromDateTime(EncodeDate(1991, 4, 25))), (std::vector<long long>{36, 37}));
    EXPECT_EQ(empNosWhere(u"HireDate", TVariant::FromDateTime(EncodeDate(1992, 6, 1))), (std::vector<long long>{83, 85}));
    EXPECT_EQ(empNosWhere(u"HireDate", TVariant::FromDateTime(EncodeDate(1993, 2, 4))), (std::vector<long long>{109, 110}));
    EXPECT_EQ(empNosWhere(u"PhoneExt", TVariant(u"22")), (std::vector<long long>{5, 110}));
    EXPECT_EQ(empNosWhere(u"Salary", TVariant(25050.0)), (std::vector<long long>{8, 9, 20}));
    EXPECT_EQ(empNosWhere(u"Salary", TVariant(45332.0)), (std::vector<long long>{12, 71}));
    EXPECT_EQ(empNosWhere(u"Salary", TVariant(35699.0)), (std::vector<long long>{72, 85, 144}));

    // Employee 20 was hired before 11, 12, 14 and 15, so ordering by HireDate gives another
    // sequence than ordering by EmpNo.
    ASSERT_TRUE(ds.Locate(u"EmpNo", TVariant(20)));
    TDateTime hired20 = ds.FieldByName(u"HireDate")->AsDateTime();
    for (long long emp : {11, 12, 14, 15}) {
        ASSERT_TRUE(ds.Locate(u"EmpNo", TVariant(emp)));
        EXPECT_LT(hired20, ds.FieldByName(u"HireDate")->AsDateTime()) << emp;
    }
}

TEST(SampleTable, StoredFormRoundTripsByteForByte)
{
    TSampleTable t;
    // Tests that need to see an untouched table compare with this same text, so they depend on
    // this equality.
    EXPECT_EQ(t.DataSet->DataAsText(), SampleEmployeeData());
}
