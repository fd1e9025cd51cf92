// The published-property tables of the platform's classes below the forms, registered on the
// registry's first use (the form class registers itself, in the forms room). Defaults are the classes' own initial values, so that a written form keeps only
// what a designer changed.

#include "PlatformProperties.h"

#include "Controls.h"
#include "Db.h"
#include "Grids.h"
#include "StdCtrls.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TStrings.h"

namespace {

// Copies the strings out in index order. The getters of the list box's Items and the column's
// PickList use it to hand the property table a plain vector that is independent of the control's
// own list.
std::vector<String> Lines(const TStrings& S)
{
    std::vector<String> out;
    for (int i = 0; i < S.Count(); ++i)
        out.push_back(S.Strings(i));
    return out;
}

// The new strings are gathered in a separate list and handed over with a single Assign, so the
// target's old contents are replaced instead of being added to. An empty vector therefore empties
// the target.
void FillStrings(TStrings& Target, const std::vector<String>& Lines)
{
    TStringList list;
    for (const String& s : Lines)
        list.Add(s);
    Target.Assign(list);
}

// A design-time value the platform keeps no use for (a control's bounds before alignment):
// accepted when read, never written back.
template <typename T>
TPropInfo DesignOnlyInt(String Name)
{
    // The getter answers 0 and the setter drops its argument, so a number in a form is parsed and
    // then forgotten. The stored test is false for every object, which keeps the made-up 0 out of
    // written forms.
    return IntProp<T>(std::move(Name), [](T&) { return 0; }, [](T&, int) {}).WithStored([](TPersistent&) { return false; });
}

// A collection the platform does not implement; an empty one (`<>`) is accepted.
template <typename T>
TPropInfo EmptyCollection(String Name)
{
    // The callbacks describe a collection that stays empty: the count is 0 and clearing has
    // nothing to do. Trouble starts with the first item, where AddItem raises EReadError naming
    // the property. That lambda holds its own copy of Name because the descriptor is used long
    // after this function has returned.
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Collection;
    p.TypeName = u"collection";
    p.ItemCount = [](TPersistent&) { return 0; };
    p.Item = [](TPersistent&, int) -> TPersistent* { return nullptr; };
    p.AddItem = [Name](TPersistent&) -> TPersistent* { throw EReadError(Name + u" cannot hold items"); };
    p.ClearItems = [](TPersistent&) {};
    return p;
}

// Whether the colour is written depends on the column's AssignedValues, not on a comparison with a
// default. A colour that was set on purpose is thus kept even when it equals the one the column
// would show anyway. The reference cast throws std::bad_cast if the descriptor is used on an
// object that is not a TColumn.
TPropInfo OptionalColor(String Name, TColumnValue Flag, TColor (TColumn::*Get)() const, void (TColumn::*Set)(TColor))
{
    return ColorProp<TColumn>(std::move(Name), Get, Set).WithStored(
        [Flag](TPersistent& P) { return dynamic_cast<TColumn&>(P).AssignedValues().Contains(Flag); });
}

// Controls that keep their own colour: it is stored when it differs from the class's.
TPropInfo OwnColor(TColor Default)
{
    // The name is the same as in TControl's own table, where the entry is stored according to
    // ParentColor. Classes that use this one list OwnParentColor next to it, so the two entries
    // describe the same starting state.
    return ColorProp<TControl>(u"Color", &TControl::Color, &TControl::SetColor, Default);
}

TPropInfo CursorProp(TCursor Default)
{
    // An integer property underneath, then given a type name and the cursor identifiers so that
    // its value has a name such as crIBeam. The default is a parameter because it varies by class:
    // crDefault for TControl, crIBeam for TCustomEdit.
    auto p = IntProp<TControl>(u"Cursor", &TControl::Cursor, &TControl::SetCursor, Default);
    p.TypeName = u"TCursor";
    p.Constants = CursorIdents();
    return p;
}

// TControl lists ParentColor with default true. The classes with a colour of their own start with
// false, so for them it is true that counts as a change.
TPropInfo OwnParentColor()
{
    return BoolProp<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false);
}

// Names are passed without values, so their order has to be that of the enumerators. The same
// holds for the other name lists given to EnumProp and SetProp: a name inserted or moved here
// without the same change in the enum would shift the meaning of those after it.
const std::vector<String> AlignmentNames{u"taLeftJustify", u"taRightJustify", u"taCenter"};

// Classes are registered after the base they name, from TControl down to the concrete controls. An
// entry in a base's table is shared by its descendants; a descendant lists a property again when
// its own default differs. A new control belongs below its base here.
void RegisterControls(TClassRegistry& R)
{
    // The four bounds are given without a default, unlike the flags further down. Color and Font
    // carry a stored test in place of a default, since what decides about them is whether the
    // control follows its parent.
    RegisterClass<TControl, TComponent>(R, {
        IntProp<TControl>(u"Left", &TControl::Left, &TControl::SetLeft),
        IntProp<TControl>(u"Top", &TControl::Top, &TControl::SetTop),
        IntProp<TControl>(u"Width", &TControl::Width, &TControl::SetWidth),
        IntProp<TControl>(u"Height", &TControl::Height, &TControl::SetHeight),
        DesignOnlyInt<TControl>(u"ExplicitLeft"),
        DesignOnlyInt<TControl>(u"ExplicitTop"),
        DesignOnlyInt<TControl>(u"ExplicitWidth"),
        DesignOnlyInt<TControl>(u"ExplicitHeight"),
        EnumProp<TControl>(u"Align", u"TAlign", &TControl::Align, &TControl::SetAlign,
                           {u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient", u"alCustom"}, alNone),
        SetProp<TControl>(u"Anchors", u"TAnchors", &TControl::Anchors, &TControl::SetAnchors, {u"akLeft", u"akTop", u"akRight", u"akBottom"},
                          TAnchors{akLeft, akTop}),
        BoolProp<TControl>(u"AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false),
        BoolProp<TControl>(u"Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
        BoolProp<TControl>(u"Visible", &TControl::Visible, &TControl::SetVisible, true),
        ColorProp<TControl>(u"Color", &TControl::Color, &TControl::SetColor).WithStored([](TPersistent& P) {
            // A control that follows its parent's colour leaves Color out, so the form does not
            // pin down a colour that was merely inherited. Font does the same through ParentFont.
            return !dynamic_cast<TControl&>(P).ParentColor();
        }),
        BoolProp<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true),
        ObjectProp<TControl>(u"Font", &TControl::Font).WithStored([](TPersistent& P) { return !dynamic_cast<TControl&>(P).ParentFont(); }),
        BoolProp<TControl>(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true),
        StrProp<TControl>(u"Hint", &TControl::Hint, &TControl::SetHint, u""),
        BoolProp<TControl>(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false),
        BoolProp<TControl>(u"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true),
        CursorProp(crDefault),
        EventProp<TControl>(u"OnClick", &TControl::OnClick),
        EventProp<TControl>(u"OnDblClick", &TControl::OnDblClick),
        EventProp<TControl>(u"OnMouseDown", &TControl::OnMouseDown),
        EventProp<TControl>(u"OnMouseMove", &TControl::OnMouseMove),
        EventProp<TControl>(u"OnMouseUp", &TControl::OnMouseUp),
        EventProp<TControl>(u"OnMouseWheel", &TControl::OnMouseWheel),
        EventProp<TControl>(u"OnMouseWheelDown", &TControl::OnMouseWheelDown),
        EventProp<TControl>(u"OnMouseWheelUp", &TControl::OnMouseWheelUp),
        EventProp<TControl>(u"OnMouseEnter", &TControl::OnMouseEnter),
        EventProp<TControl>(u"OnMouseLeave", &TControl::OnMouseLeave),
        EventProp<TControl>(u"OnResize", &TControl::OnResize),
    });
    // TabStop is false at this level and is listed again with true by the button, edit, list box,
    // calendar and grid classes. The default has to match the class: if an edit kept the false
    // from here, a TabStop switched off by the designer would count as unchanged, be left out, and
    // come back as true. Event entries need just the accessor of the event, with no setter and no
    // default.
    RegisterClass<TWinControl, TControl>(R, {
        IntProp<TWinControl>(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false),
        BoolProp<TWinControl>(u"Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true),
        BoolProp<TWinControl>(u"ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true),
        EventProp<TWinControl>(u"OnEnter", &TWinControl::OnEnter),
        EventProp<TWinControl>(u"OnExit", &TWinControl::OnExit),
        EventProp<TWinControl>(u"OnKeyDown", &TWinControl::OnKeyDown),
        EventProp<TWinControl>(u"OnKeyPress", &TWinControl::OnKeyPress),
        EventProp<TWinControl>(u"OnKeyUp", &TWinControl::OnKeyUp),
    });
    // Adds no properties, but TCustomGrid names this class as its base, so it is a link in the
    // chain from the grids to TWinControl.
    RegisterClass<TCustomControl, TWinControl>(R, {});
    RegisterClass<TButton, TWinControl>(R, {
        StrProp<TButton>(u"Caption", &TButton::Caption, &TButton::SetCaption, u""),
        BoolProp<TButton>(u"Default", &TButton::Default, &TButton::SetDefault, false),
        BoolProp<TButton>(u"Cancel", &TButton::Cancel, &TButton::SetCancel, false),
        [] {
            // The lambda is called on the spot: the table needs a finished descriptor, and
            // Constants can be filled in only after IntProp has made it. With the identifiers
            // attached, the value can be matched to a name such as mrOk.
            auto p = IntProp<TButton>(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
            p.Constants = ModalResultIdents();
            return p;
        }(),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clBtnFace),
        OwnParentColor(),
    });
    // Shared by the edit and the list box, which both start as bsSingle. The list also holds the
    // sizeable, dialog and tool window styles, because it has to cover the enumeration in its
    // order, not just the styles that suit these controls.
    const std::vector<String> borderNames{u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"};
    // TabStop, Cursor, Color and ParentColor repeat names from TWinControl and TControl with the
    // values an edit starts with. Changing one of these initial values in the class calls for the
    // same change here; otherwise the new initial value would be written as a change and the old
    // one lost.
    RegisterClass<TCustomEdit, TWinControl>(R, {
        StrProp<TCustomEdit>(u"Text", &TCustomEdit::Text, &TCustomEdit::SetText, u""),
        BoolProp<TCustomEdit>(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false),
        IntProp<TCustomEdit>(u"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0),
        BoolProp<TCustomEdit>(u"AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true),
        BoolProp<TCustomEdit>(u"HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true),
        EnumProp<TCustomEdit>(u"BorderStyle", u"TBorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, borderNames, bsSingle),
        EnumProp<TCustomEdit>(u"CharCase", u"TEditCharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase,
                              {u"ecNormal", u"ecUpperCase", u"ecLowerCase"}, ecNormal),
        IntProp<TCustomEdit>(u"PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar, 0),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        EventProp<TCustomEdit>(u"OnChange", &TCustomEdit::OnChange),
        CursorProp(crIBeam),
        OwnColor(clWindow),
        OwnParentColor(),
    });
    // Has no properties beyond those of TCustomEdit. The entry is there so that the class can be
    // found under its own name.
    RegisterClass<TEdit, TCustomEdit>(R, {});
    RegisterClass<TCustomMaskEdit, TCustomEdit>(R, {
        StrProp<TCustomMaskEdit>(u"EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask, u""),
    });
    RegisterClass<TMaskEdit, TCustomMaskEdit>(R, {});
    // Items travels as a vector of strings: Lines copies it out of the control and FillStrings
    // replaces the control's list with it. ItemIndex has -1 as its default, the value for no
    // selected line, so a selected first line (0) counts as a change and is written.
    RegisterClass<TCustomListBox, TWinControl>(R, {
        StringsProp<TCustomListBox>(u"Items", [](TCustomListBox& L) { return Lines(*L.Items()); },
                                    [](TCustomListBox& L, const std::vector<String>& V) { FillStrings(*L.Items(), V); }),
        IntProp<TCustomListBox>(u"ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex, -1),
        BoolProp<TCustomListBox>(u"Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false),
        EnumProp<TCustomListBox>(u"BorderStyle", u"TBorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, borderNames,
                                 bsSingle),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clWindow),
        OwnParentColor(),
    });
    RegisterClass<TListBox, TCustomListBox>(R, {});
    // Date is given without a default. The calendar's model starts on the current day, so there is
    // no fixed value that could stand for an unchanged date.
    RegisterClass<TMonthCalendar, TWinControl>(R, {
        FloatProp<TMonthCalendar>(u"Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate),
        BoolProp<TMonthCalendar>(u"ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday, true),
        EventProp<TMonthCalendar>(u"OnChange", &TMonthCalendar::OnChange),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clWindow),
        OwnParentColor(),
    });
}

// TDataSource mentions TDataSet just as the type its reference may point to, so it can stand ahead
// of it. TClientDataSet comes after TDataSet, which it names as its base.
void RegisterData(TClassRegistry& R)
{
    RegisterClass<TDataSource, TComponent>(R, {
        RefProp<TDataSource, TDataSet>(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet),
        BoolProp<TDataSource>(u"Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled, true),
        BoolProp<TDataSource>(u"AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit, true),
        EventProp<TDataSource>(u"OnDataChange", &TDataSource::OnDataChange),
        EventProp<TDataSource>(u"OnStateChange", &TDataSource::OnStateChange),
        EventProp<TDataSource>(u"OnUpdateData", &TDataSource::OnUpdateData),
    });
    RegisterClass<TDataSet, TComponent>(R, {
        // Set while loading, the data set opens in Loaded.
        BoolProp<TDataSet>(u"Active", &TDataSet::Active, &TDataSet::SetActive, false),
        BoolProp<TDataSet>(u"ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly, false),
        EventProp<TDataSet>(u"BeforeOpen", &TDataSet::BeforeOpen),
        EventProp<TDataSet>(u"AfterOpen", &TDataSet::AfterOpen),
        EventProp<TDataSet>(u"BeforeClose", &TDataSet::BeforeClose),
        EventProp<TDataSet>(u"AfterClose", &TDataSet::AfterClose),
        EventProp<TDataSet>(u"BeforeInsert", &TDataSet::BeforeInsert),
        EventProp<TDataSet>(u"AfterInsert", &TDataSet::AfterInsert),
        EventProp<TDataSet>(u"BeforeEdit", &TDataSet::BeforeEdit),
        EventProp<TDataSet>(u"AfterEdit", &TDataSet::AfterEdit),
        EventProp<TDataSet>(u"BeforePost", &TDataSet::BeforePost),
        EventProp<TDataSet>(u"AfterPost", &TDataSet::AfterPost),
        EventProp<TDataSet>(u"BeforeCancel", &TDataSet::BeforeCancel),
        EventProp<TDataSet>(u"AfterCancel", &TDataSet::AfterCancel),
        EventProp<TDataSet>(u"BeforeDelete", &TDataSet::BeforeDelete),
        EventProp<TDataSet>(u"AfterDelete", &TDataSet::AfterDelete),
        EventProp<TDataSet>(u"BeforeScroll", &TDataSet::BeforeScroll),
        EventProp<TDataSet>(u"AfterScroll", &TDataSet::AfterScroll),
        EventProp<TDataSet>(u"OnNewRecord", &TDataSet::OnNewRecord),
        EventProp<TDataSet>(u"OnCalcFields", &TDataSet::OnCalcFields),
    });
    // Adds to TDataSet's table what a client data set has of its own. Aggregates and Params accept
    // an empty collection and fail on the first item; Data carries the table itself as text.
    RegisterClass<TClientDataSet, TDataSet>(R, {
        EmptyCollection<TClientDataSet>(u"Aggregates"),
        EmptyCollection<TClientDataSet>(u"Params"),
        // The stored table, one string per line of its text format.
        StringsProp<TClientDataSet>(
            u"Data",
            [](TClientDataSet& D) {
                std::vector<String> lines;
                // Decoded as a whole before it is split, so the search below works on UTF-16 text
                // and the lines come out as String values.
                const String text = UTF8ToString(D.DataAsText());
                std::size_t start = 0;
                // Splits at line feeds. For "a\nb\n" it adds "a" and moves start to 2, then adds
                // "b" and moves start to 4, the size, which ends the loop: a final line feed makes
                // no extra empty line. An empty line in the middle is kept as an empty string, and
                // an empty text gives an empty list.
                while (start < text.size()) {
                    auto nl = text.find(u'\n', start);
                    // A last line without a line feed runs to the end of the text. start then
                    // becomes size + 1, which ends the loop as well.
                    if (nl == String::npos)
                        nl = text.size();
                    lines.push_back(text.substr(start, nl - start));
                    start = nl + 1;
                }
                return lines;
            },
            [](TClientDataSet& D, const std::vector<String>& V) {
                // An empty list is a data set without a stored table.
                if (V.empty())
                    return;
                // The reverse of the split above. A line feed follows each line, the last one
                // included, so a text that lacked the final line feed comes back with one.
                String text;
                for (const String& line : V)
                    text += line + u"\n";
                // The table is handed over in one call as UTF-8, the encoding that the getter
                // decodes from DataAsText.
                D.SetData(StringToUTF8(text));
            }),
    });
}

// Registers titles and columns first, then the grids from TCustomGrid down. TColumnTitle and
// TColumn are registered without a base class, so their tables have to list whatever a form may
// set on them; nothing comes from TControl.
void RegisterGrids(TClassRegistry& R)
{
    // A title keeps no record here of which of its values were set. The stored tests go to the
    // column it belongs to and look for the matching flag: cvTitleCaption, cvTitleColor,
    // cvTitleAlignment or cvTitleFont. A new title property that follows this scheme needs a flag
    // of its own.
    RegisterClass<TColumnTitle>(R, {
        StrProp<TColumnTitle>(u"Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption).WithStored([](TPersistent& P) {
            // A title without a column has nobody to ask, so its caption counts as not stored. The
            // null test has to come first, before AssignedValues is called.
            auto* c = dynamic_cast<TColumnTitle&>(P).Column();
            return c && c->AssignedValues().Contains(cvTitleCaption);
        }),
        ColorProp<TColumnTitle>(u"Color", &TColumnTitle::Color, &TColumnTitle::SetColor).WithStored([](TPersistent& P) {
            auto* c = dynamic_cast<TColumnTitle&>(P).Column();
            return c && c->AssignedValues().Contains(cvTitleColor);
        }),
        EnumProp<TColumnTitle>(u"Alignment", u"TAlignment", &TColumnTitle::Alignment, &TColumnTitle::SetAlignment, AlignmentNames)
            .WithStored([](TPersistent& P) {
                auto* c = dynamic_cast<TColumnTitle&>(P).Column();
                return c && c->AssignedValues().Contains(cvTitleAlignment);
            }),
        ObjectProp<TColumnTitle>(u"Font", &TColumnTitle::Font).WithStored([](TPersistent& P) {
            // The flag decides about the font as a whole. Which of its properties are then worth
            // writing is a matter for TFont's own table.
            auto* c = dynamic_cast<TColumnTitle&>(P).Column();
            return c && c->AssignedValues().Contains(cvTitleFont);
        }),
    });
    // Makes the stored test for one column flag. Flag is captured by value because the returned
    // lambda stays in the property table after RegisterGrids has ended. It does not fit the title
    // entries above, since it casts the object itself to TColumn.
    auto assigned = [](TColumnValue Flag) {
        return [Flag](TPersistent& P) { return dynamic_cast<TColumn&>(P).AssignedValues().Contains(Flag); };
    };
    // Two ways of leaving out unchanged values meet here. FieldName, Visible, DropDownRows and
    // ButtonStyle are compared with a fixed default. Width, Color, Font, Alignment, ReadOnly,
    // ImeMode and ImeName have none and rely on AssignedValues, so a width that was set is written
    // whatever its number is. A property has to use the way that matches how the column keeps it.
    RegisterClass<TColumn>(R, {
        StrProp<TColumn>(u"FieldName", &TColumn::FieldName, &TColumn::SetFieldName, u""),
        ObjectProp<TColumn>(u"Title", &TColumn::Title),
        IntProp<TColumn>(u"Width", &TColumn::Width, &TColumn::SetWidth).WithStored(assigned(cvWidth)),
        OptionalColor(u"Color", cvColor, &TColumn::Color, &TColumn::SetColor),
        ObjectProp<TColumn>(u"Font", &TColumn::Font).WithStored(assigned(cvFont)),
        EnumProp<TColumn>(u"Alignment", u"TAlignment", &TColumn::Alignment, &TColumn::SetAlignment, AlignmentNames).WithStored(assigned(cvAlignment)),
        BoolProp<TColumn>(u"ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).WithStored(assigned(cvReadOnly)),
        BoolProp<TColumn>(u"Visible", &TColumn::Visible, &TColumn::SetVisible, true),
        StringsProp<TColumn>(u"PickList", [](TColumn& C) { return Lines(*C.PickList()); },
                             [](TColumn& C, const std::vector<String>& V) {
                                 // Builds a complete list and passes it to SetPickList, so the
                                 // change goes through the column's setter instead of into the
                                 // list it already holds, as FillStrings would do.
                                 TStringList list;
                                 for (const String& s : V)
                                     list.Add(s);
                                 C.SetPickList(list);
                             }),
        IntProp<TColumn>(u"DropDownRows", &TColumn::DropDownRows, &TColumn::SetDropDownRows, 7),
        EnumProp<TColumn>(u"ButtonStyle", u"TColumnButtonStyle", &TColumn::ButtonStyle, &TColumn::SetButtonStyle,
                          {u"cbsAuto", u"cbsEllipsis", u"cbsNone"}, cbsAuto),
        EnumProp<TColumn>(u"ImeMode", u"TImeMode", &TColumn::ImeMode, &TColumn::SetImeMode,
                          {u"imDisable", u"imClose", u"imOpen", u"imDontCare", u"imSAlpha", u"imAlpha", u"imHira", u"imSKata", u"imKata",
                           u"imChinese", u"imSHanguel", u"imHanguel"})
            .WithStored(assigned(cvImeMode)),
        StrProp<TColumn>(u"ImeName", &TColumn::ImeName, &TColumn::SetImeName).WithStored(assigned(cvImeName)),
    });
    // The scroll bar names begin with ss while the enumerator given as the default is gsbBoth.
    // Forms contain the text ssBoth, and the tie between the two is the position in the list, so
    // neither order may change alone.
    RegisterClass<TCustomGrid, TCustomControl>(R, {
        BoolProp<TCustomGrid>(u"DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing, true),
        EnumProp<TCustomGrid>(u"DrawingStyle", u"TGridDrawingStyle", &TCustomGrid::DrawingStyle, &TCustomGrid::SetDrawingStyle,
                              {u"gdsClassic", u"gdsThemed", u"gdsGradient"}, gdsThemed),
        ColorProp<TCustomGrid>(u"FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor, clBtnFace),
        ColorProp<TCustomGrid>(u"GradientStartColor", &TCustomGrid::GradientStartColor, &TCustomGrid::SetGradientStartColor, clWhite),
        ColorProp<TCustomGrid>(u"GradientEndColor", &TCustomGrid::GradientEndColor, &TCustomGrid::SetGradientEndColor, 0xDDDDDD),
        EnumProp<TCustomGrid>(u"ScrollBars", u"TScrollStyle", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars,
                              {u"ssNone", u"ssHorizontal", u"ssVertical", u"ssBoth"}, gsbBoth),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
    });
    // The fifteen option names follow the order of the option enumerators, from dgEditing to
    // dgTitleHotTrack. DefaultDBGridOptions is the set that counts as unchanged; a grid that
    // differs in one option has its set written. Color and ParentColor are listed here and not in
    // TCustomGrid, so the clWindow default applies from the data grid downwards.
    RegisterClass<TCustomDBGrid, TCustomGrid>(R, {
        OwnColor(clWindow),
        OwnParentColor(),
        RefProp<TCustomDBGrid, TDataSource>(u"DataSource", &TCustomDBGrid::DataSource, &TCustomDBGrid::SetDataSource),
        SetProp<TCustomDBGrid>(u"Options", u"TDBGridOptions", &TCustomDBGrid::Options, &TCustomDBGrid::SetOptions,
                               {u"dgEditing", u"dgAlwaysShowEditor", u"dgTitles", u"dgIndicator", u"dgColumnResize", u"dgColLines",
                                u"dgRowLines", u"dgTabs", u"dgRowSelect", u"dgAlwaysShowSelection", u"dgConfirmDelete", u"dgCancelOnExit",
                                u"dgMultiSelect", u"dgTitleClick", u"dgTitleHotTrack"},
                               DefaultDBGridOptions),
        BoolProp<TCustomDBGrid>(u"ReadOnly", &TCustomDBGrid::ReadOnly, &TCustomDBGrid::SetReadOnly, false),
        ObjectProp<TCustomDBGrid>(u"TitleFont", &TCustomDBGrid::TitleFont),
        CollectionProp<TCustomDBGrid>(u"Columns", &TCustomDBGrid::Columns).WithStored([](TPersistent& P) {
            // Columns are written once they have been customised. In the other state the grid
            // makes them up by itself, and writing them would freeze that layout into the form.
            return dynamic_cast<TCustomDBGrid&>(P).Columns()->State() == csCustomized;
        }),
        EventProp<TCustomDBGrid>(u"OnColEnter", &TCustomDBGrid::OnColEnter),
        EventProp<TCustomDBGrid>(u"OnColExit", &TCustomDBGrid::OnColExit),
        EventProp<TCustomDBGrid>(u"OnDrawColumnCell", &TCustomDBGrid::OnDrawColumnCell),
        EventProp<TCustomDBGrid>(u"OnCellClick", &TCustomDBGrid::OnCellClick),
        EventProp<TCustomDBGrid>(u"OnTitleClick", &TCustomDBGrid::OnTitleClick),
        EventProp<TCustomDBGrid>(u"OnColumnMoved", &TCustomDBGrid::OnColumnMoved),
    });
    // Like TEdit and TListBox, adds nothing of its own and is registered for the sake of its name.
    RegisterClass<TDBGrid, TCustomDBGrid>(R, {});
}

} // namespace

const TIdentList& ColorIdents()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language makes this initialisation happen once, even if two threads arrive
    // together.
    static const TIdentList list = [] {
        static const char16_t* const names[] = {
            u"clBlack", u"clMaroon", u"clGreen", u"clOlive", u"clNavy", u"clPurple", u"clTeal", u"clGray", u"clSilver", u"clRed",
            u"clLime", u"clYellow", u"clBlue", u"clFuchsia", u"clAqua", u"clWhite", u"clMoneyGreen", u"clSkyBlue", u"clCream",
            u"clMedGray", u"clNone", u"clDefault", u"clScrollBar", u"clBackground", u"clActiveCaption", u"clInactiveCaption",
            u"clMenu", u"clWindow", u"clWindowFrame", u"clMenuText", u"clWindowText", u"clCaptionText", u"clActiveBorder",
            u"clInactiveBorder", u"clAppWorkSpace", u"clHighlight", u"clHighlightText", u"clBtnFace", u"clBtnShadow", u"clGrayText",
            u"clBtnText", u"clInactiveCaptionText", u"clBtnHighlight", u"cl3DDkShadow", u"cl3DLight", u"clInfoText", u"clInfoBk",
            u"clHotLight", u"clGradientActiveCaption", u"clGradientInactiveCaption", u"clMenuHighlight", u"clMenuBar",
            // Other names of the same values, read but not written.
            u"clLtGray", u"clDkGray"};
        TIdentList l;
        // The names are listed here but their values come from IdentToColor, which leaves one
        // source for the numbers. A name it does not recognise is skipped without an error, so a
        // misspelt entry simply goes missing from the list. The order is kept, which puts clLtGray
        // behind clSilver: a search by value from the front meets the usual name first.
        for (const char16_t* n : names) {
            TColor c{};
            // The step through uint32_t keeps the value from turning negative when widened:
            // 0xFF000000 stays 4278190080, where a signed 32-bit integer would give -16777216.
            // Code that looks up a colour by number in this list has to widen it the same way.
            if (IdentToColor(n, c))
                l.emplace_back(n, static_cast<long long>(static_cast<std::uint32_t>(c)));
        }
        return l;
    }();
    return list;
}

// Pairs each name with the constant of the same name, so a change to a constant's value needs no
// edit here, while a new cursor does. CursorProp copies the list into its descriptor.
const TIdentList& CursorIdents()
{
    static const TIdentList list{
        {u"crDefault", crDefault}, {u"crNone", crNone}, {u"crArrow", crArrow}, {u"crCross", crCross}, {u"crIBeam", crIBeam},
        {u"crSizeNESW", crSizeNESW}, {u"crSizeNS", crSizeNS}, {u"crSizeNWSE", crSizeNWSE}, {u"crSizeWE", crSizeWE},
        {u"crUpArrow", crUpArrow}, {u"crHourGlass", crHourGlass}, {u"crDrag", crDrag}, {u"crNoDrop", crNoDrop},
        {u"crHSplit", crHSplit}, {u"crVSplit", crVSplit}, {u"crMultiDrag", crMultiDrag}, {u"crSQLWait", crSQLWait}, {u"crNo", crNo},
        {u"crAppStart", crAppStart}, {u"crHelp", crHelp}, {u"crHandPoint", crHandPoint}, {u"crSizeAll", crSizeAll},
        {u"crSize", crSize}};
    return list;
}

// The names for a button's ModalResult, which remains an integer property. A result that is
// missing from this list has no name to go with its number.
const TIdentList& ModalResultIdents()
{
    static const TIdentList list{
        {u"mrNone", mrNone},   {u"mrOk", mrOk},       {u"mrCancel", mrCancel}, {u"mrAbort", mrAbort},       {u"mrRetry", mrRetry},
        {u"mrIgnore", mrIgnore}, {u"mrYes", mrYes},   {u"mrNo", mrNo},         {u"mrClose", mrClose},       {u"mrHelp", mrHelp},
        {u"mrTryAgain", mrTryAgain}, {u"mrContinue", mrContinue}, {u"mrAll", mrAll}, {u"mrNoToAll", mrNoToAll},
        {u"mrYesToAll", mrYesToAll}};
    return list;
}

// Serves the Charset of TFont. The list is short, so a font may well carry a character set that
// has a number but no name here.
const TIdentList& CharsetIdents()
{
    static const TIdentList list{
        {u"ANSI_CHARSET", ANSI_CHARSET}, {u"DEFAULT_CHARSET", DEFAULT_CHARSET}, {u"SYMBOL_CHARSET", SYMBOL_CHARSET},
        {u"HANGEUL_CHARSET", HANGEUL_CHARSET}, {u"OEM_CHARSET", OEM_CHARSET}};
    return list;
}

// The entry point that fills the registry, with bases ahead of the classes derived from them.
// TComponent has an empty table, yet it comes first because TControl, TDataSource and TDataSet
// name it as their base.
void RegisterPlatformClasses(TClassRegistry& Registry)
{
    RegisterClass<TComponent>(Registry, {});
    // A font has no base class in the registry and appears in forms as part of its owner, through
    // entries such as Font and TitleFont. By the Windows convention a negative Height measures the
    // characters without the internal leading; -11 is about 8 points at 96 dpi, as 8 * 96 / 72 =
    // 10.67.
    RegisterClass<TFont>(Registry, {
        StrProp<TFont>(u"Name", &TFont::Name, &TFont::SetName, u"Tahoma"),
        IntProp<TFont>(u"Height", &TFont::Height, &TFont::SetHeight, -11),
        ColorProp<TFont>(u"Color", &TFont::Color, &TFont::SetColor, clWindowText),
        [] {
            // Same pattern as the button's ModalResult: an integer property that gets its type
            // name and identifiers before it enters the table.
            auto p = IntProp<TFont>(u"Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET);
            p.TypeName = u"TFontCharset";
            p.Constants = CharsetIdents();
            return p;
        }(),
        SetProp<TFont>(u"Style", u"TFontStyles", &TFont::Style, &TFont::SetStyle, {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"},
                       TFontStyles{}),
        EnumProp<TFont>(u"Pitch", u"TFontPitch", &TFont::Pitch, &TFont::SetPitch, {u"fpDefault", u"fpVariable", u"fpFixed"}, fpDefault),
    });
    // The controls go before the grids, because TCustomGrid derives from TCustomControl, which
    // RegisterControls adds. The data classes need just TComponent from above.
    RegisterControls(Registry);
    RegisterData(Registry);
    RegisterGrids(Registry);
}
