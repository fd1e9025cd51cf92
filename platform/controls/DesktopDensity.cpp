/*
 * Works out the desktop's dots per inch from an X resource entry or two environment scale factors,
 * limiting the numbers it parses to 24 to 960. DesktopPixelsPerInch makes the choice from plain
 * arguments; CurrentDesktopPixelsPerInch feeds it the live settings, reading the environment anew
 * at each call, and DesktopDensityChanged passes the answer on to the system metrics.
 */
#include "DesktopDensity.h"

#include "Backend.h"
#include "Exceptions.h"
#include "Gdi.h"
#include "StrCat.h"
#include "UnicodeString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int BaseDpi = 96;

std::string_view TrimBlanks(std::string_view Text)
{
    const auto first = Text.find_first_not_of(" \t\r");
    // Without this return a blank text would make substr start at npos and throw
    // std::out_of_range.
    if (first == std::string_view::npos)
        return {};
    const auto last = Text.find_last_not_of(" \t\r");
    return Text.substr(first, last - first + 1);
}

// A positive number written the C way whatever the locale; none when it is not one.
std::optional<double> PositiveNumber(std::string_view Text)
{
    Text = TrimBlanks(Text);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // The whole text must be used up, so 144dpi fails; !(value > 0) also turns away NaN, and
    // isfinite turns away inf.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size() || !(value > 0) ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Densities far outside what a screen has would make every form unusable.
int ClampedDpi(double Dpi)
{
    // Clamping before rounding keeps a huge value within what lround can return; a factor of 0.1
    // gives 9.6 and ends as 24.
    return static_cast<int>(std::lround(std::clamp(Dpi, 24.0, 960.0)));
}

double Factor(const char* Name, const char* Value)
{
    // Value must not be null here, so callers test it with IsSet first.
    const auto factor = PositiveNumber(Value);
    if (!factor)
        throw EConvertError(UTF8ToString(StrCat(Name, " must be a positive scale factor such as 1.5 or 2, not '", Value, "'")));
    return *factor;
}

bool IsSet(const char* Value)
{
    return Value && *Value;
}

} // namespace

std::optional<int> XftDpiFromResources(std::string_view Resources)
{
    constexpr std::string_view key = "Xft.dpi:";
    std::size_t at = 0;
    while (at < Resources.size()) {
        std::size_t end = Resources.find('\n', at);
        if (end == std::string_view::npos)
            end = Resources.size();
        const std::string_view line = Resources.substr(at, end - at);
        if (line.substr(0, key.size()) == key) {
            const std::string_view text = line.substr(key.size());
            const auto dpi = PositiveNumber(text);
            if (!dpi)
                throw EConvertError(UTF8ToString(StrCat("Xft.dpi in the X resources must be a positive number, not '",
                                                        TrimBlanks(text), "'")));
            // The first matching line decides, and its number is already a density, so 144 stays
            // 144.
            return ClampedDpi(*dpi);
        }
        at = end + 1;
    }
    return std::nullopt;
}

int DesktopPixelsPerInch(std::optional<int> ResourceDpi, const char* GdkScale, const char* TickrowScale)
{
    if (IsSet(TickrowScale))
        return ClampedDpi(BaseDpi * Factor("TICKROW_SCALE", TickrowScale));
    // A TICKROW_SCALE of 1.5 has returned 144 before this point; ResourceDpi is passed on without
    // clamping.
    if (ResourceDpi)
        return *ResourceDpi;
    if (IsSet(GdkScale))
        return ClampedDpi(BaseDpi * Factor("GDK_SCALE", GdkScale));
    return BaseDpi;
}

void DesktopDensityChanged()
{
    SetSystemMetricsDpi(CurrentDesktopPixelsPerInch());
}

int CurrentDesktopPixelsPerInch()
{
    const std::optional<int> resources = BackendInstalled() ? CurrentBackend().ResourceDpi() : std::nullopt;
    return DesktopPixelsPerInch(resources, std::getenv("GDK_SCALE"), std::getenv("TICKROW_SCALE"));
}
