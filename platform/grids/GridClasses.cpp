/*
 * Describes the grid classes to the class registry as tables of properties, each with its getter,
 * its setter and either a fixed default or a test that says whether the value is to be stored.
 * Titles and columns mostly use the test: it looks the property's flag up in the column's
 * AssignedValues, so what counts is that a value was set, not what it equals. The grid classes
 * mostly use fixed defaults and name their parent class, going from TCustomGrid down to TDBGrid.
 */
#include "GridClasses.h"

#include "ControlClasses.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TCustomDBGrid.h"
#include "TDBGrid.h"
#include "TDataSource.h"
#include "TStrings.h"

namespace {

// A colour property of a column that counts as stored only while Flag is among the column's
// assigned values. No constant is given as default, so a colour set on purpose counts even when it
// equals the one the column would show anyway.
TPropInfo OptionalColor(String Name, TColumnValue Flag, TColor (TColumn::*Get)() const, void (TColumn::*Set)(TColor))
{
    // Flag is captured by value because the test runs long after this function has returned; a
    // reference would dangle.
    return ColorProp<TColumn>(std::move(Name), Get, Set).WithStored(
        [Flag](TPersistent& P) { return dynamic_cast<TColumn&>(P).AssignedValues().Contains(Flag); });
}

// Listed in the order of the enum's values, so taCenter comes last, as 2, and not in the middle.
// Shared by titles and columns. It is built during static initialization, so RegisterGridClasses
// must not be called from another file's static initializer.
const std::vector<String> AlignmentNames{u"taLeftJustify", u"taRightJustify", u"taCenter"};

} // namespace

void RegisterGridClasses(TClassRegistry& R)
{
    // A title keeps no flags of its own: each test asks the column that owns it, under the cvTitle
    // flags.
    RegisterClass<TColumnTitle>(R, {
        StrProp<TColumnTitle>(u"Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption).WithStored([](TPersistent& P) {
            // A title without a column has nowhere to record an assignment, so its values are not
            // stored.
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
            auto* c = dynamic_cast<TColumnTitle&>(P).Column();
            return c && c->AssignedValues().Contains(cvTitleFont);
        }),
    });
    // Makes the stored test for one flag, for the column properties below that are not colours.
    auto assigned = [](TColumnValue Flag) {
        return [Flag](TPersistent& P) { return dynamic_cast<TColumn&>(P).AssignedValues().Contains(Flag); };
    };
    // Two rules stand side by side. FieldName, Visible, DropDownRows and ButtonStyle have a
    // constant default, so 7 rows is the plain case. Width, Font, Alignment and the others with a
    // flag have none: a width set to exactly its default is still stored, because cvWidth is
    // assigned.
    RegisterClass<TColumn>(R, {
        StrProp<TColumn>(u"FieldName", &TColumn::FieldName, &TColumn::SetFieldName, u""),
        ObjectProp<TColumn>(u"Title", &TColumn::Title),
        IntProp<TColumn>(u"Width", &TColumn::Width, &TColumn::SetWidth).WithStored(assigned(cvWidth)),
        OptionalColor(u"Color", cvColor, &TColumn::Color, &TColumn::SetColor),
        ObjectProp<TColumn>(u"Font", &TColumn::Font).WithStored(assigned(cvFont)),
        EnumProp<TColumn>(u"Alignment", u"TAlignment", &TColumn::Alignment, &TColumn::SetAlignment, AlignmentNames).WithStored(assigned(cvAlignment)),
        BoolProp<TColumn>(u"ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly).WithStored(assigned(cvReadOnly)),
        BoolProp<TColumn>(u"Visible", &TColumn::Visible, &TColumn::SetVisible, true),
        StringsProp<TColumn>(u"PickList", [](TColumn& C) { return LinesOf(*C.PickList()); },
                             [](TColumn& C, const std::vector<String>& V) {
                                 // The lines are gathered first and handed over in one call; an
                                 // empty V still reaches SetPickList, as a list without lines.
                                 TStringList list;
                                 for (const String& s : V)
                                     list.Add(s);
                                 // The list dies when this lambda returns, so SetPickList must not
                                 // hold on to it.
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
    // TabStop is reached through TWinControl's accessors but listed here to give grids the default
    // true.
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
    // The option names stand in the order of the enum's values; a new option has to take the same
    // place in both.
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
            // Columns in any other state are left out.
            return dynamic_cast<TCustomDBGrid&>(P).Columns()->State() == csCustomized;
        }),
        EventProp<TCustomDBGrid>(u"OnColEnter", &TCustomDBGrid::OnColEnter),
        EventProp<TCustomDBGrid>(u"OnColExit", &TCustomDBGrid::OnColExit),
        EventProp<TCustomDBGrid>(u"OnDrawColumnCell", &TCustomDBGrid::OnDrawColumnCell),
        EventProp<TCustomDBGrid>(u"OnCellClick", &TCustomDBGrid::OnCellClick),
        EventProp<TCustomDBGrid>(u"OnTitleClick", &TCustomDBGrid::OnTitleClick),
        EventProp<TCustomDBGrid>(u"OnColumnMoved", &TCustomDBGrid::OnColumnMoved),
    });
    // Adds no properties; everything comes from TCustomDBGrid's entry.
    RegisterClass<TDBGrid, TCustomDBGrid>(R, {});
}
