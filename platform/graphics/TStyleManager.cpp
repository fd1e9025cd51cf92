// The style manager, the system style (classic or themed palette, by the visual-styles
// setting) and the dark custom style "Graphite".

#include "TStyleManager.h"

#include "Exceptions.h"

#include <array>
#include <map>

namespace {

using TPalette = std::array<TColor, COLOR_ENDCOLORS>;

// The position in the table is the system colour index, so the order must not change: COLOR_WINDOW
// is 5 and finds RGB(255, 255, 255). An entry left out at the end would still compile and read as
// black, because std::array fills up with zeros.
constexpr TPalette ClassicPalette = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200),
};

// Same index order as ClassicPalette, so one index works in both: COLOR_HIGHLIGHT, 13, is RGB(10,
// 36, 106) there and RGB(51, 153, 255) here.
constexpr TPalette ThemedPalette = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240),
};

constexpr TPalette DarkPalette = {
    RGB(62, 62, 66),    RGB(30, 30, 30),    RGB(45, 45, 48),    RGB(60, 60, 60),    RGB(45, 45, 48),
    RGB(30, 30, 30),    RGB(20, 20, 20),    RGB(230, 230, 230), RGB(230, 230, 230), RGB(230, 230, 230),
    RGB(63, 63, 70),    RGB(45, 45, 48),    RGB(37, 37, 38),    RGB(0, 122, 204),   RGB(255, 255, 255),
    RGB(51, 51, 55),    RGB(28, 28, 30),    RGB(128, 128, 128), RGB(230, 230, 230), RGB(160, 160, 160),
    RGB(85, 85, 92),    RGB(15, 15, 16),    RGB(68, 68, 74),    RGB(230, 230, 230), RGB(60, 60, 64),
    RGB(0, 0, 0),       RGB(86, 156, 214),  RGB(45, 45, 48),    RGB(60, 60, 60),    RGB(0, 122, 204),
    RGB(45, 45, 48),
};

// The one place where the styles read a palette. An index below 0 or from COLOR_ENDCOLORS up
// throws instead of reading outside the array.
TColor FromPalette(const TPalette& P, int Index)
{
    if (Index < 0 || Index >= COLOR_ENDCOLORS)
        throw EConvertError(u"System colour index " + IntToStr(Index) + u" does not exist");
    return P[static_cast<size_t>(Index)];
}

// Shared by TSystemStyle and the manager. Write it through SetVisualStylesEnabled, since a direct
// write would change the system style's colours without telling the listeners.
bool GVisualStyles = true;

// Holds no state of its own: each answer that depends on the setting reads GVisualStyles at the
// time of the call, so the same object turns from themed to classic when the flag flips.
class TSystemStyle : public TCustomStyleServices {
public:
    String Name() const override { return SystemStyleName; }
    bool IsSystemStyle() const override { return true; }
    bool Enabled() const override { return GVisualStyles; }
    TLook Look() const override { return GVisualStyles ? TLook::Themed : TLook::Classic; }
    const TPalette& Palette() const { return GVisualStyles ? ThemedPalette : ClassicPalette; }

    TColor SystemColorRGB(int Index) const override { return FromPalette(Palette(), Index); }
    // A system colour stays symbolic here, whereas TDarkStyle turns it into a fixed RGB value.
    TColor GetSystemColor(TColor Color) const override { return Color; }

    TColor GetStyleColor(TStyleColor C) const override
    {
        switch (C) {
        case scGrid: case scEdit: case scComboBox: case scListBox: return SystemColorRGB(COLOR_WINDOW);
        case scBorder: return SystemColorRGB(COLOR_BTNSHADOW);
        // The classic look has no tint for hot or pressed: with visual styles off both give the
        // button face, RGB(212, 208, 200).
        case scButtonHot: return GVisualStyles ? RGB(229, 241, 251) : SystemColorRGB(COLOR_BTNFACE);
        case scButtonPressed: return GVisualStyles ? RGB(204, 228, 247) : SystemColorRGB(COLOR_BTNFACE);
        case scGenericGradientBase: return GVisualStyles ? RGB(250, 250, 250) : SystemColorRGB(COLOR_BTNFACE);
        case scGenericGradientEnd: return GVisualStyles ? RGB(226, 226, 226) : SystemColorRGB(COLOR_BTNSHADOW);
        // Also takes the disabled edit, combo box and list box colours, which therefore show the
        // button face and not the window colour.
        default: return SystemColorRGB(COLOR_BTNFACE);
        }
    }

    TColor GetStyleFontColor(TStyleFont F) const override
    {
        switch (F) {
        case sfButtonTextDisabled: case sfCheckBoxTextDisabled: case sfEditBoxTextDisabled:
        case sfListItemTextDisabled: case sfPanelTextDisabled: case sfWindowTextDisabled:
            return SystemColorRGB(COLOR_GRAYTEXT);
        case sfGridItemSelected: case sfListItemTextSelected: return SystemColorRGB(COLOR_HIGHLIGHTTEXT);
        case sfButtonTextNormal: case sfButtonTextHot: case sfButtonTextPressed: case sfButtonTextFocused:
        case sfGridItemFixedNormal: case sfGridItemFixedHot: case sfGridItemFixedPressed:
        case sfHeaderSectionTextNormal: case sfHeaderSectionTextHot:
            return SystemColorRGB(COLOR_BTNTEXT);
        default: return SystemColorRGB(COLOR_WINDOWTEXT);
        }
    }
};

// Does not read GVisualStyles, so its look and colours stay the same when that setting changes.
class TDarkStyle : public TCustomStyleServices {
public:
    String Name() const override { return DarkStyleName; }
    bool IsSystemStyle() const override { return false; }
    bool Enabled() const override { return true; }
    TLook Look() const override { return TLook::Dark; }

    TColor SystemColorRGB(int Index) const override { return FromPalette(DarkPalette, Index); }
    TColor GetSystemColor(TColor Color) const override
    {
        // The low byte of a system colour is its palette index: a low byte of 15 gives RGB(51, 51,
        // 55). Other colours pass through unchanged. A system colour with an index outside the
        // palette throws in FromPalette.
        return IsSystemColor(Color) ? SystemColorRGB(static_cast<int>(Color & 0xFF)) : Color;
    }

    TColor GetStyleColor(TStyleColor C) const override
    {
        switch (C) {
        case scGrid: return RGB(37, 37, 38);
        case scWindow: case scGenericBackground: case scPanel: case scSplitter: return RGB(45, 45, 48);
        case scBorder: return RGB(63, 63, 70);
        case scButtonNormal: case scButtonFocused: return RGB(62, 62, 66);
        case scButtonHot: return RGB(80, 80, 86);
        case scButtonPressed: return RGB(0, 90, 158);
        case scButtonDisabled: case scPanelDisabled: return RGB(45, 45, 48);
        case scEdit: case scComboBox: case scListBox: return RGB(51, 51, 55);
        case scEditDisabled: case scComboBoxDisabled: case scListBoxDisabled: return RGB(40, 40, 43);
        case scGenericGradientBase: return RGB(62, 62, 66);
        case scGenericGradientEnd: return RGB(45, 45, 48);
        }
        // Answers for any value without a case above. Leaving out a default label lets a compiler
        // that checks enum switches report a missing style colour.
        return RGB(45, 45, 48);
    }

    // The colours are literals, not palette lookups: the disabled grey equals DarkPalette entry
    // 17, but changing that entry does not change it here.
    TColor GetStyleFontColor(TStyleFont F) const override
    {
        switch (F) {
        case sfButtonTextDisabled: case sfCheckBoxTextDisabled: case sfEditBoxTextDisabled:
        case sfListItemTextDisabled: case sfPanelTextDisabled: case sfWindowTextDisabled:
            return RGB(128, 128, 128);
        case sfGridItemSelected: case sfListItemTextSelected: return RGB(255, 255, 255);
        default: return RGB(230, 230, 230);
        }
    }
};

// Active points into this same object, so a copy of the struct would still point at the styles of
// the original.
struct TManagerState {
    TSystemStyle System;
    TDarkStyle Dark;
    TCustomStyleServices* Active = &System;
    // Ordered by id, which makes Notify call the listeners in the order they subscribed.
    std::map<int, std::function<void()>> Listeners;
    int NextId = 1;
};

// Built on the first call, so code that runs during static initialisation in another file can
// already use the manager.
TManagerState& State()
{
    static TManagerState s;
    return s;
}

// Callers store the new state first, so that listeners read the new style or setting. An exception
// from a listener ends the round and reaches whoever made the change.
void Notify()
{
    // Copy first: a listener may unsubscribe while it runs.
    auto listeners = State().Listeners;
    // A listener added or removed during the round counts from the next one. Empty functions are
    // skipped because calling one would throw.
    for (auto& [id, fn] : listeners)
        if (fn)
            fn();
}

// Ignores case, so "GRAPHITE" finds the dark style. The pointer refers to an object inside State
// and is not the caller's to delete; an unknown name gives null.
TCustomStyleServices* FindStyle(const String& Name)
{
    if (LowerCase(Name) == LowerCase(SystemStyleName))
        return &State().System;
    if (LowerCase(Name) == LowerCase(DarkStyleName))
        return &State().Dark;
    return nullptr;
}

} // namespace

// A reference kept across a style change goes on naming the former style, so ask again after each
// notification.
TCustomStyleServices& TStyleManager::ActiveStyle()
{
    return *State().Active;
}

TCustomStyleServices& TStyleManager::SystemStyle()
{
    return State().System;
}

bool TStyleManager::IsCustomStyleActive()
{
    return !State().Active->IsSystemStyle();
}

// An unknown name returns false and changes nothing. Naming the style already active, such as
// "windows" at the start, returns true without notifying.
bool TStyleManager::TrySetStyle(const String& Name)
{
    TCustomStyleServices* s = FindStyle(Name);
    if (!s)
        return false;
    if (s == State().Active)
        return true;
    State().Active = s;
    Notify();
    return true;
}

// The exception comes before any change, so the former style stays active and no listener runs.
void TStyleManager::SetStyle(const String& Name)
{
    if (!TrySetStyle(Name))
        throw EInvalidOperation(u"Style '" + Name + u"' not found");
}

// Written out by hand: a style added to FindStyle must be added here as well.
std::vector<String> TStyleManager::StyleNames()
{
    return {SystemStyleName, DarkStyleName};
}

bool TStyleManager::VisualStylesEnabled()
{
    return GVisualStyles;
}

// Notifies while the dark style is active too, although that style's answers do not depend on the
// setting.
void TStyleManager::SetVisualStylesEnabled(bool Value)
{
    if (Value == GVisualStyles)
        return;
    GVisualStyles = Value;
    Notify();
}

// Ids count up from 1 and are not reused after Unsubscribe. The listener is not called at once,
// only on the next change.
int TStyleManager::Subscribe(std::function<void()> Listener)
{
    int id = State().NextId++;
    State().Listeners[id] = std::move(Listener);
    return id;
}

// An id that is not registered is ignored. Whatever the listener captured must stay alive until
// this call.
void TStyleManager::Unsubscribe(int Id)
{
    State().Listeners.erase(Id);
}
