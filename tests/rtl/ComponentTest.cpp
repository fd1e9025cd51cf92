/*
 * Checks the rules components live by: who frees whom, who is told, which names are allowed, and
 * how loading, scope guards, UTF-8 conversion and bound events behave. Small component classes
 * write what happens to them into the global lists Log and Notices, which the tests compare with
 * the expected order. Because the lists are shared, a test that uses one clears it first.
 */
#include "Rtl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<String> Log;

class TLogged : public TComponent {
public:
    // The name is set after the base constructor, which is where the component joins its owner. An
    // owner therefore hears of the insertion while the name is still empty.
    TLogged(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(S(AName)); }
    ~TLogged() override { Log.push_back(Name()); }
};

class TReferrer : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Target = nullptr;
    // Asks C to tell this component when it is freed. Without that, an outsider with another owner
    // would keep a dangling Target.
    void Watch(TComponent* C) { Target = C; C->FreeNotification(this); }

protected:
    // Clears the reference just when the freed component is the watched one. Other components'
    // removals arrive here too and must leave Target alone.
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
    // Has no owner, so it shares none with the target, and the test has to delete it itself.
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
    // Names are compared without regard to case, so "dbgrid1" clashes with "DBGrid1". The next
    // name fails because it starts with a digit. After both refusals b is still unnamed.
    EXPECT_THROW(b->SetName(u"dbgrid1"), EInvalidOperation);
    EXPECT_THROW(b->SetName(u"1Grid"), EInvalidOperation);
    EXPECT_EQ(owner.FindComponent(u"DBGRID1"), a);
    EXPECT_EQ(b->Name(), u"");
}

TEST(ScopeGuard, RestoresOnExceptionAndKeepsTheFirstError)
{
    int enabled = 0;
    try {
        // The guard's action throws while the first exception is unwinding the stack. If its
        // destructor let that second error out, C++ would end the program, so it has to be dropped
        // there.
        TScopeGuard restore([&] { ++enabled; throw EConvertError(u"second"); });
        throw EDatabaseError(u"first");
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), u"first");
    }
    EXPECT_EQ(enabled, 1);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xff escape.
    EXPECT_EQ(UTF8ToString("a\xff" "b"), u"a\uFFFDb");
    // These are the first two bytes of a three-byte sequence. Each becomes its own replacement
    // character.
    EXPECT_EQ(UTF8ToString("\xe2\x82"), u"\uFFFD\uFFFD");
    EXPECT_EQ(StringToUTF8(u"급여 \U0001F600"), "급여 \xF0\x9F\x98\x80");
}

namespace {

// Records every notice a component hears as "Listener:op:Subject".
std::vector<std::string> Notices;

class TListener : public TComponent {
public:
    using Inherited = TComponent;
    TListener(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(S(AName)); }
    ~TListener() override
    {
        // Records whether the component already knew it was being destroyed when its own
        // destructor body ran.
        Log.push_back(Name() + (ComponentState().Contains(csDestroying) ? u":destroying" : u":alive"));
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        Inherited::Notification(AComponent, Operation);
        // A listener that is itself being destroyed records nothing, so an owner's teardown
        // doesn't fill the list.
        if (!ComponentState().Contains(csDestroying))
            Notices.push_back(StringToUTF8(Name()) + (Operation == opInsert ? ":ins:" : ":rem:") + StringToUTF8(AComponent->Name()));
    }
};

} // namespace

TEST(ComponentNotification, FreeNoticesGoToWatchersNewestFirstThenToTheOwnerAndSiblings)
{
    Notices.clear();
    TListener form(nullptr, "Form");
    auto* source = new TListener(&form, "Source");
    auto* grid = new TListener(&form, "Grid");
    TListener outsiderA(nullptr, "OutA");
    TListener outsiderB(nullptr, "OutB");
    // Names come after the insertion; an override that calls Inherited first hears after its own
    // components.
    EXPECT_EQ(Notices, (std::vector<std::string>{"Form:ins:", "Source:ins:", "Form:ins:"}));
    source->FreeNotification(&outsiderA);
    source->FreeNotification(&outsiderB);
    source->FreeNotification(&outsiderB); // asked twice, told once
    Notices.clear();
    delete source;
    // The outsiders come first, the latest to ask leading. Grid comes before Form because Form's
    // override calls Inherited, which passes the notice to its components, before recording its
    // own.
    EXPECT_EQ(Notices, (std::vector<std::string>{"OutB:rem:Source", "OutA:rem:Source", "Grid:rem:Source", "Form:rem:Source"}));
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), grid);
    EXPECT_THROW(form.Components(1), EListError);
}

TEST(ComponentNotification, RemovedFreeNotificationIsNotTold)
{
    Notices.clear();
    TListener watcher(nullptr, "Watcher");
    auto* target = new TListener(nullptr, "Target");
    target->FreeNotification(&watcher);
    // The watch was set up by calling the target but is ended by calling the watcher, so the link
    // has to be undone on both sides.
    watcher.RemoveFreeNotification(target);
    delete target;
    EXPECT_TRUE(Notices.empty());
}

TEST(ComponentOwnership, OwnedComponentsKnowTheyAreBeingDestroyed)
{
    Log.clear();
    {
        TListener form(nullptr, "Form");
        auto* panel = new TListener(&form, "Panel");
        new TListener(panel, "Button");
        new TListener(&form, "Label");
    }
    // Form's destructor body runs before it is marked, hence "alive". Its components are marked
    // before they are freed, newest first, and the mark reaches Button through Panel, whose body
    // runs before Button goes.
    EXPECT_EQ(Log, (std::vector<String>{u"Form:alive", u"Label:destroying", u"Panel:destroying", u"Button:destroying"}));
}

TEST(ComponentOwnership, ChangingOwnerMovesTheComponentOrRefusesWithoutChange)
{
    TComponent a(nullptr), b(nullptr);
    auto* x = new TComponent(&a);
    x->SetName(u"Edit1");
    auto* clash = new TComponent(&b);
    clash->SetName(u"Edit1");
    // Owner b already has an "Edit1", so the move is refused until that one is renamed.
    EXPECT_THROW(b.InsertComponent(x), EInvalidOperation);
    EXPECT_EQ(x->Owner(), &a) << "a refused move leaves the component where it was";
    EXPECT_EQ(a.ComponentCount(), 1);
    clash->SetName(u"Edit2");
    b.InsertComponent(x);
    EXPECT_EQ(x->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    // The moved component goes to the end of b's list, behind the renamed one at index 0.
    EXPECT_EQ(x->ComponentIndex(), 1);
    auto* child = new TComponent(x);
    // x owns child, so child owning x would close a circle in which each would have to free the
    // other.
    EXPECT_THROW(child->InsertComponent(x), EInvalidOperation) << "no ownership cycles";
    EXPECT_THROW(x->InsertComponent(x), EInvalidOperation);
    EXPECT_EQ(x->Owner(), &b);
}

TEST(ComponentLoading, LoadingStateAndLoaded)
{
    struct TLoadable : TComponent {
        using TComponent::TComponent;
        int LoadedCalls = 0;
        void Loaded() override
        {
            TComponent::Loaded();
            ++LoadedCalls;
        }
    } c(nullptr);
    c.BeginLoading();
    EXPECT_TRUE(c.ComponentState().Contains(csLoading));
    EXPECT_TRUE(c.ComponentState().Contains(csReading));
    c.EndReading();
    EXPECT_FALSE(c.ComponentState().Contains(csReading));
    // Ends the loading state and reaches the override once, as LoadedCalls shows.
    CallLoaded(c);
    EXPECT_FALSE(c.ComponentState().Contains(csLoading));
    EXPECT_EQ(c.LoadedCalls, 1);
}

TEST(Events, BindCallsTheMethodOfTheBoundObject)
{
    struct TForm : TComponent {
        using TComponent::TComponent;
        std::vector<TObject*> Clicks;
        void ButtonClick(TObject* Sender) { Clicks.push_back(Sender); }
        int Twice(int V) const { return 2 * V; }
    } form(nullptr);
    TComponent button(nullptr);
    TNotifyEvent onClick = Bind(&form, &TForm::ButtonClick);
    onClick(&button);
    EXPECT_EQ(form.Clicks, (std::vector<TObject*>{&button}));
    // The const pointer makes Bind work with a const object and a const method, and the result
    // carries arguments and return value: 21 gives 42.
    std::function<int(int)> twice = Bind(static_cast<const TForm*>(&form), &TForm::Twice);
    EXPECT_EQ(twice(21), 42);
    TNotifyEvent unassigned;
    EXPECT_FALSE(unassigned);
}
