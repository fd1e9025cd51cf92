/*
 * Declares a font, a collection item, a panel and a form whose members stand for the property
 * kinds a form text can hold. The panel carries plain values, a nested object, a reference, a
 * collection, binary data and an event. Tests read or write a form made of these and then look at
 * the panel's recorded state and the event log. Initial values here are repeated as defaults in
 * the registration, so the two have to change together.
 */
#pragma once
// Small classes with one published property of each kind, for the reader and writer tests.

#include "Forms.h"
#include "Rtl.h"
#include "TCollection.h"

#include <vector>

// The registration lists the names in this same order, so a new value needs its name at the same
// position there. The options below follow the same rule.
enum TTestKind { tkPlain, tkFancy, tkOdd };
enum TTestOption { toBold, toItalic, toBlink };
using TTestOptions = TSet<TTestOption>;

// Collects events from all panels in the order they happen.
struct TTestLog {
    static std::vector<String>& Events();
};

// Published as a nested object, so its values appear under the panel's property, as in Font.Name.
class TTestFont : public TPersistent {
public:
    String Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }

private:
    String FName = u"Tahoma";
    // Equals the registered default, so an untouched font has no height to write.
    int FHeight = -11;
};

class TTestItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    String FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value) { FFieldName = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }

private:
    String FFieldName;
    int FWidth = 64;
};

// Most setters just store their value. SetLeft and SetLink do more, and they together with Loaded
// are what the tests observe.
class TTestPanel : public TComponent {
public:
    using Inherited = TComponent;
    explicit TTestPanel(TComponent* AOwner);
    ~TTestPanel() override;

    int Left() const { return FLeft; }
    void SetLeft(int Value);
    String Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TTestKind Kind() const { return FKind; }
    void SetKind(TTestKind Value) { FKind = Value; }
    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions Value) { FOptions = Value; }
    unsigned Color() const { return FColor; }
    void SetColor(unsigned Value) { FColor = Value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    // Returns the panel's own object by reference, so reading changes it in place and no setter is
    // needed. Items works the same way.
    TTestFont& Font() { return FFont; }
    TTestPanel* Link() const { return FLink; }
    void SetLink(TTestPanel* Value);
    TCollection& Items() { return FItems; }
    const std::vector<std::uint8_t>& Data() const { return FData; }
    void SetData(const std::vector<std::uint8_t>& Value) { FData = Value; }
    std::vector<String> Lines() const { return FLines; }
    void SetLines(const std::vector<String>& Value) { FLines = Value; }

    // A public field, because the event property is registered with a pointer to the member
    // itself.
    TNotifyEvent OnClick;

    // What the panel saw while its properties were set, and when Loaded ran.
    bool SawReadingState = false;
    // Not owned, and not cleared when the target is freed, unlike FLink.
    TTestPanel* LinkAtLoaded = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    int FLeft = 0;
    String FCaption;
    bool FVisible = true;
    TTestKind FKind = tkPlain;
    TTestOptions FOptions{toBold};
    unsigned FColor = 0xFF00000F;
    double FRatio = 1.0;
    TTestFont FFont;
    // Not owned. SetLink asks the target for a free notification, and Notification clears the
    // pointer when it comes.
    TTestPanel* FLink = nullptr;
    // Has no initialiser here because the constructor has to supply the function that makes the
    // items.
    TCollection FItems;
    std::vector<std::uint8_t> FData;
    std::vector<String> FLines;
};

// A unit of its own that declares a class of the same short name.
namespace TestUnit {
// Adds no members. It exists as a separate type so that it can be registered with its own storing
// rule for Visible.
class TTestPanel : public ::TTestPanel {
public:
    using Inherited = ::TTestPanel;
    using Inherited::Inherited;
};
} // namespace TestUnit

// The pointers are matched to objects by the names declared in Class(), and stay null if nothing
// sets them.
class TTestForm : public TComponent {
public:
    using TComponent::TComponent;
    TTestPanel* Panel1 = nullptr;
    TTestPanel* Panel2 = nullptr;
    TestUnit::TTestPanel* Special1 = nullptr;
    int Clicks = 0;
    TObject* LastSender = nullptr;
    void Panel1Click(TObject* Sender) { ++Clicks; LastSender = Sender; }
    // Declared as a method beside Panel1Click but takes an int instead of a sender, so it does not
    // fit a notify event.
    void WrongSignature(int) {}

    static const TFormClass& Class();
};

void RegisterTestClasses();
