#pragma once
// Style services: how themed elements look and what the system colours are. The system style
// is enabled while visual styles are on (a themed look) and disabled while they are off (the
// classic look, drawn by DrawFrameControl and DrawEdge); a custom style such as the dark
// "Graphite" can be switched to at run time and then resolves every system colour.

#include "TCustomStyleServices.h"
#include "TickrowExport.h"

#include <functional>
#include <memory>
#include <vector>

class TICKROW_API TStyleManager {
public:
    TStyleManager() = delete;

    static TCustomStyleServices& ActiveStyle();
    static TCustomStyleServices& SystemStyle();
    // A style other than the system style is active.
    static bool IsCustomStyleActive();

    // "Windows" is the system style; "Graphite" the dark custom style. EInvalidOperation
    // naming the style when there is none of that name. Notifies the listeners on a change.
    static void SetStyle(const String& Name);
    static bool TrySetStyle(const String& Name);
    static std::vector<String> StyleNames();

    // The visual-styles setting that the system style's Enabled follows (on by default,
    // as the program's manifest asks). Notifies the listeners on a change.
    static bool VisualStylesEnabled();
    static void SetVisualStylesEnabled(bool Value);

    // Called after the active style or the visual-styles setting changed (windows repaint).
    static int Subscribe(std::function<void()> Listener);
    static void Unsubscribe(int Id);
};

inline TCustomStyleServices& StyleServices() { return TStyleManager::ActiveStyle(); }

inline constexpr const char16_t* SystemStyleName = u"Windows";
inline constexpr const char16_t* DarkStyleName = u"Graphite";
