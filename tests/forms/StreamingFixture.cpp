/*
 * Implements the test panel's logging setters and link handling, and registers the fixture's
 * classes with their published properties. Reading a form calls the setters and then Loaded, and
 * both leave entries in one shared event log that shows the order. TTestForm::Class() registers
 * the classes before it builds the form's own description, so a caller that starts there needs no
 * setup call.
 */
#include "StreamingFixture.h"

// One list for the whole process, created on first use. Nothing here empties it, so events of an
// earlier test stay until a caller clears them.
std::vector<String>& TTestLog::Events()
{
    static std::vector<String> events;
    return events;
}

// The collection is handed a function that makes its items, so a new entry becomes a TTestItem.
TTestPanel::TTestPanel(TComponent* AOwner)
    : TComponent(AOwner), FItems([](TCollection* C) -> TCollectionItem* { return new TTestItem(C); })
{
    // No name is logged because the component has none yet while it is being constructed.
    TTestLog::Events().push_back(u"create");
}

TTestPanel::~TTestPanel() = default;

// The state and the event are recorded before the range check, so a refused value still leaves
// both behind while FLeft keeps its old value. -1000 is accepted and -1001 throws.
void TTestPanel::SetLeft(int Value)
{
    SawReadingState = ComponentState().Contains(csReading) && ComponentState().Contains(csLoading);
    TTestLog::Events().push_back(u"Left " + Name());
    if (Value < -1000)
        throw EInvalidOperation(u"Left too small");
    FLeft = Value;
}

// Moves the free notification from the old target to the new one. Null clears the link.
void TTestPanel::SetLink(TTestPanel* Value)
{
    if (Value == FLink)
        return;
    if (FLink)
        FLink->RemoveFreeNotification(this);
    FLink = Value;
    if (FLink)
        FLink->FreeNotification(this);
}

// Drops the link when its target goes away, so FLink does not dangle. The field is cleared
// directly because the target is already on its way out.
void TTestPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLink)
        FLink = nullptr;
}

// Keeps the link as it stands at this moment, which shows whether a forward reference was resolved
// in time. The suffix " reading" appears if csReading is still set.
void TTestPanel::Loaded()
{
    Inherited::Loaded();
    LinkAtLoaded = FLink;
    TTestLog::Events().push_back(u"Loaded " + Name() + (ComponentState().Contains(csReading) ? u" reading" : u""));
}

const TFormClass& TTestForm::Class()
{
    RegisterTestClasses();
    static const auto cls = TFormClassOf<TTestForm>(u"TTestForm")
                                .DeclareField(u"Panel1", &TTestForm::Panel1)
                                .DeclareField(u"Panel2", &TTestForm::Panel2)
                                .DeclareField(u"Special1", &TTestForm::Special1)
                                .DeclareMethod(u"Panel1Click", &TTestForm::Panel1Click)
                                .DeclareMethod(u"WrongSignature", &TTestForm::WrongSignature);
    return cls;
}

// The work sits in the initialiser of a static local, so it runs once however often this is
// called.
void RegisterTestClasses()
{
    [[maybe_unused]] static const bool done = [] {
        // The last argument of these entries is the default value and has to match what a new
        // object holds.
        RegisterClass<TTestFont>({
            StrProp<TTestFont>(u"Name", &TTestFont::Name, &TTestFont::SetName, u"Tahoma"),
            IntProp<TTestFont>(u"Height", &TTestFont::Height, &TTestFont::SetHeight, -11),
        });
        RegisterClass<TTestItem>({
            StrProp<TTestItem>(u"FieldName", &TTestItem::FieldName, &TTestItem::SetFieldName, u""),
            IntProp<TTestItem>(u"Width", &TTestItem::Width, &TTestItem::SetWidth, 64),
        });
        RegisterClass<TTestPanel, TComponent>({
            IntProp<TTestPanel>(u"Left", &TTestPanel::Left, &TTestPanel::SetLeft, 0),
            StrProp<TTestPanel>(u"Caption", &TTestPanel::Caption, &TTestPanel::SetCaption, u""),
            BoolProp<TTestPanel>(u"Visible", &TTestPanel::Visible, &TTestPanel::SetVisible, true),
            EnumProp<TTestPanel>(u"Kind", u"TTestKind", &TTestPanel::Kind, &TTestPanel::SetKind, {u"tkPlain", u"tkFancy", u"tkOdd"}, tkPlain),
            SetProp<TTestPanel>(u"Options", u"TTestOptions", &TTestPanel::Options, &TTestPanel::SetOptions,
                                {u"toBold", u"toItalic", u"toBlink"}, TTestOptions{toBold}),
            ColorProp<TTestPanel>(u"Color", &TTestPanel::Color, &TTestPanel::SetColor,
                                  {{u"clBtnFace", 0xFF00000F}, {u"clWindowText", 0xFF000008}, {u"clRed", 0x0000FF}}, 0xFF00000F),
            FloatProp<TTestPanel>(u"Ratio", &TTestPanel::Ratio, &TTestPanel::SetRatio, 1.0),
            ObjectProp<TTestPanel>(u"Font", &TTestPanel::Font),
            RefProp<TTestPanel, TTestPanel>(u"Link", &TTestPanel::Link, &TTestPanel::SetLink),
            CollectionProp<TTestPanel>(u"Items", &TTestPanel::Items),
            BinaryProp<TTestPanel>(u"Data", &TTestPanel::Data, &TTestPanel::SetData),
            StringsProp<TTestPanel>(u"Lines", &TTestPanel::Lines, &TTestPanel::SetLines),
            EventProp<TTestPanel>(u"OnClick", &TTestPanel::OnClick),
        });
        // Stored only when it differs from the class default True, like a grid's check boxes.
        RegisterClass<TestUnit::TTestPanel, TTestPanel>({
            BoolProp<TestUnit::TTestPanel>(u"Visible", &TTestPanel::Visible, &TTestPanel::SetVisible, true)
                .WithStored([](TPersistent& P) { return !dynamic_cast<TTestPanel&>(P).Visible(); }),
        });
        // The form publishes nothing of its own, hence the empty list.
        RegisterClass<TTestForm, TComponent>({});
        return true;
    }();
}
