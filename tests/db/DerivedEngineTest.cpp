// A data set derived from the in-memory one: where it answers an engine read its own way,
// every read of records reaches it, also the loops' reads in place; where it keeps them all,
// it reads as the plain data set does.

#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Hides the last record.
class TShortDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;

protected:
    long long EngineRecordCount() const override { return TClientDataSet::EngineRecordCount() - 1; }
};

// Answers every number one more than stored.
class TRaisedDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;

protected:
    bool EngineNumber(long long Pos, int FieldIndex, double& Value) const override
    {
        if (!TClientDataSet::EngineNumber(Pos, FieldIndex, Value))
            return false;
        Value += 1;
        return true;
    }
};

// Knows no record by its bookmark.
class TForgetfulDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;

protected:
    long long EnginePositionOf(const TBookmark&) const override { return -1; }
};

class TKeepingDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
};

template <class T>
std::unique_ptr<TClientDataSet> Opened()
{
    auto data = std::make_unique<T>(nullptr);
    data->SetData(SampleEmployeeData());
    data->Open();
    return data;
}

// The loop a program makes: to each record by its bookmark, its salary read.
double SalaryTotal(TClientDataSet& Data, const std::vector<TBookmark>& Marks)
{
    double total = 0;
    Data.DisableControls();
    for (const TBookmark& mark : Marks) {
        Data.GotoBookmark(mark);
        total += Data.FieldByName(u"Salary")->AsFloat();
    }
    Data.EnableControls();
    return total;
}

std::vector<TBookmark> AllBookmarks(TClientDataSet& Data)
{
    std::vector<TBookmark> marks;
    for (Data.First(); !Data.EOF(); Data.Next())
        marks.push_back(Data.GetBookmark());
    return marks;
}

} // namespace

TEST(DerivedEngine, EachOverriddenReadIsAskedAndAKeepingClassReadsAsThePlainOne)
{
    auto plain = Opened<TClientDataSet>();
    const std::vector<TBookmark> marks = AllBookmarks(*plain);
    const double total = SalaryTotal(*plain, marks);

    auto keeping = Opened<TKeepingDataSet>();
    EXPECT_EQ(keeping->RecordCount(), plain->RecordCount());
    EXPECT_DOUBLE_EQ(SalaryTotal(*keeping, AllBookmarks(*keeping)), total);

    auto shortened = Opened<TShortDataSet>();
    EXPECT_EQ(shortened->RecordCount(), plain->RecordCount() - 1);
    EXPECT_EQ(AllBookmarks(*shortened).size(), marks.size() - 1);

    auto raised = Opened<TRaisedDataSet>();
    const std::vector<TBookmark> raisedMarks = AllBookmarks(*raised);
    EXPECT_DOUBLE_EQ(SalaryTotal(*raised, raisedMarks), total + static_cast<double>(raisedMarks.size()));

    auto forgetful = Opened<TForgetfulDataSet>();
    const TBookmark first = forgetful->GetBookmark();
    EXPECT_THROW(forgetful->GotoBookmark(first), EDatabaseError);
}
