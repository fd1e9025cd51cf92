#include "Rtl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<String> Log;

class TLogged : public TComponent {
public:
    TLogged(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(S(AName)); }
    ~TLogged() override { Log.push_back(Name()); }
};

class TReferrer : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Target = nullptr;
    void Watch(TComponent* C) { Target = C; C->FreeNotification(this); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == Target)
            Target = nullptr;
    }
};

} // namespace

TEST(ComponentOwnership, OwnedComponentsAreFreedLastCreatedFirst)
{
    Log.clear();
    {
        TLogged owner(nullptr, "Form");
        new TLogged(&owner, "A");
        new TLogged(&owner, "B");
        new TLogged(&owner, "C");
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // The owner's own destructor body runs first, then its components go, newest first.
    EXPECT_EQ(Log, (std::vector<String>{u"Form", u"C", u"B", u"A"}));
}

TEST(ComponentOwnership, AReferenceToAFreedComponentIsCleared)
{
    TComponent owner(nullptr);
    auto* target = new TComponent(&owner);
    auto* referrer = new TReferrer(&owner);
    auto* outsider = new TReferrer(nullptr);
    referrer->Watch(target);
    outsider->Watch(target);
    delete target;
    EXPECT_EQ(referrer->Target, nullptr);
    EXPECT_EQ(outsider->Target, nullptr);
    delete outsider;
}

TEST(ComponentOwnership, NamesAreIdentifiersAndUniqueAmongSiblings)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName(u"DBGrid1");
    auto* b = new TComponent(&owner);
    EXPECT_THROW(b->SetName(u"dbgrid1"), EInvalidOperation);
    EXPECT_THROW(b->SetName(u"1Grid"), EInvalidOperation);
    EXPECT_EQ(owner.FindComponent(u"DBGRID1"), a);
    EXPECT_EQ(b->Name(), u"");
}

TEST(ScopeGuard, RestoresOnExceptionAndKeepsTheFirstError)
{
    int enabled = 0;
    try {
        TScopeGuard restore([&] { ++enabled; throw EConvertError(u"second"); });
        throw EDatabaseError(u"first");
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), u"first");
    }
    EXPECT_EQ(enabled, 1);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(UTF8ToString("a\xff" "b"), u"a\uFFFDb");
    EXPECT_EQ(UTF8ToString("\xe2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(StringToUTF8(u"급여 \U0001F600"), "급여 \xF0\x9F\x98\x80");
}
