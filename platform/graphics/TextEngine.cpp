// Text through pango and fontconfig. The project's fontconfig file is loaded into a private
// configuration before the first layout, so that the names forms ask for ("Tahoma") resolve
// to fonts of the project's packages. One pango context carries the font options (grey
// antialiasing, slight hinting, whole-pixel metrics); layouts are cached by font and text.

#include "GraphicsInternal.h"

#include "Exceptions.h"
#include "RuntimeData.h"
#include "TBitmap.h"
#include "TFont.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <unordered_map>

namespace GraphicsInternal {
namespace {

namespace fs = std::filesystem;

std::string FindFontConfig()
{
    std::string list;
    for (const auto& p : FontConfigCandidates()) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            return p;
        list += "\n  ";
        list += p;
    }
    throw EOutOfResources(u"Tickrow's font configuration fonts.conf was not found; looked at:" + UTF8ToString(list) +
                          u"\nInstall Tickrow (share/tickrow/fonts) or name its folder in TICKROW_FONTCONFIG_DIR.");
}

struct TUtf8 {
    std::string Bytes;
    std::vector<int> ByteOfUnit; // UTF-16 index -> byte offset, one past the end included
};

TUtf8 ToUtf8(std::u16string_view Text)
{
    TUtf8 r;
    r.Bytes.reserve(Text.size());
    r.ByteOfUnit.resize(Text.size() + 1);
    for (size_t i = 0; i < Text.size(); ++i) {
        r.ByteOfUnit[i] = static_cast<int>(r.Bytes.size());
        char32_t c = Text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
            r.ByteOfUnit[i + 1] = static_cast<int>(r.Bytes.size());
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c == 0)
            c = 0x20; // pango stops at a zero byte
        if (c < 0x80) {
            r.Bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            r.Bytes += static_cast<char>(0xC0 | (c >> 6));
            r.Bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r.Bytes += static_cast<char>(0xE0 | (c >> 12));
            r.Bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r.Bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r.Bytes += static_cast<char>(0xF0 | (c >> 18));
            r.Bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r.Bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r.Bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    r.ByteOfUnit[Text.size()] = static_cast<int>(r.Bytes.size());
    return r;
}

int UnitOfByte(const TUtf8& U, int Byte)
{
    auto it = std::lower_bound(U.ByteOfUnit.begin(), U.ByteOfUnit.end(), Byte);
    return static_cast<int>(it - U.ByteOfUnit.begin());
}

struct TFontEntry {
    PangoFontDescription* Desc = nullptr;
    TTextMetrics Metrics;
    bool Underline = false;
    bool StrikeOut = false;
};

struct TLayoutEntry {
    PangoLayout* Layout = nullptr;
    int Width = 0;
    std::list<std::u16string>::iterator Age;
};

class TTextEngine {
public:
    static TTextEngine& Instance()
    {
        static TTextEngine engine;
        return engine;
    }

    const std::string& ConfigFile() const { return FConfigFile; }

    const TFontEntry& Font(const TFont& F)
    {
        // Runs of calls in one font are the rule (a grid's cells): answer those without a lookup.
        if (FLast && F.Height() == FLastHeight && F.Style() == FLastStyle && F.Name() == FLastName)
            return *FLast;
        std::u16string key = FontKey(F);
        auto it = FFonts.find(key);
        if (it == FFonts.end())
            it = FFonts.emplace(std::move(key), NewFont(F)).first;
        FLast = &it->second;
        FLastName = F.Name();
        FLastHeight = F.Height();
        FLastStyle = F.Style();
        return *FLast;
    }

    TFontEntry NewFont(const TFont& F)
    {
        TFontEntry e;
        e.Desc = pango_font_description_new();
        std::string family = StringToUTF8(F.Name());
        pango_font_description_set_family(e.Desc, family.c_str());
        pango_font_description_set_weight(e.Desc, F.Style().Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(e.Desc, F.Style().Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        e.Underline = F.Style().Contains(fsUnderline);
        e.StrikeOut = F.Style().Contains(fsStrikeOut);
        // Negative heights are character heights; positive ones cell heights, which hold
        // the character plus internal leading (about 1.16 em for the faces we ship).
        double px = F.Height() < 0 ? -F.Height() : F.Height() > 0 ? F.Height() / 1.164 : 11.0;
        pango_font_description_set_absolute_size(e.Desc, px * PANGO_SCALE);
        PangoFontMetrics* m = pango_context_get_metrics(FContext, e.Desc, nullptr);
        // The line height of the face (13 for an 11-pixel character) is the cell height; what
        // is not ascent is descent, as the platform counts it.
        int ascent = (pango_font_metrics_get_ascent(m) + PANGO_SCALE / 2) / PANGO_SCALE;
        int height = (pango_font_metrics_get_height(m) + PANGO_SCALE / 2) / PANGO_SCALE;
        if (height <= ascent)
            height = ascent + (pango_font_metrics_get_descent(m) + PANGO_SCALE / 2) / PANGO_SCALE;
        e.Metrics.Ascent = ascent;
        e.Metrics.Descent = height - ascent;
        pango_font_metrics_unref(m);
        return e;
    }

    // A layout of one line of Text in font F, cached; Width() is its advance width.
    TLayoutEntry& Line(const TFont& F, std::u16string_view Text)
    {
        const TFontEntry& font = Font(F);
        // The key: the font entry's address and the text, built in a kept buffer.
        std::u16string& key = FKey;
        key.clear();
        auto address = reinterpret_cast<std::uintptr_t>(&font);
        for (int i = 0; i < 4; ++i)
            key += static_cast<char16_t>((address >> (16 * i)) & 0xFFFF);
        key.append(Text);
        auto it = FLayouts.find(key);
        if (it != FLayouts.end()) {
            FAges.splice(FAges.begin(), FAges, it->second.Age);
            return it->second;
        }
        if (FLayouts.size() >= MaxLayouts) {
            auto old = FLayouts.find(FAges.back());
            g_object_unref(old->second.Layout);
            FLayouts.erase(old);
            FAges.pop_back();
        }
        TLayoutEntry e;
        e.Layout = pango_layout_new(FContext);
        pango_layout_set_font_description(e.Layout, font.Desc);
        pango_layout_set_single_paragraph_mode(e.Layout, TRUE);
        TUtf8 u = ToUtf8(Text);
        pango_layout_set_text(e.Layout, u.Bytes.data(), static_cast<int>(u.Bytes.size()));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(e.Layout, nullptr, &logical);
        e.Width = logical.width;
        FAges.push_front(key);
        e.Age = FAges.begin();
        return FLayouts.emplace(std::move(key), e).first->second;
    }

    std::vector<std::pair<int, int>> Wrap(const TFont& F, std::u16string_view Text, int Width, bool BreakWords)
    {
        std::vector<std::pair<int, int>> lines;
        if (Text.empty()) {
            lines.emplace_back(0, 0);
            return lines;
        }
        const TFontEntry& font = Font(F);
        if (!FWrapLayout)
            FWrapLayout = pango_layout_new(FContext);
        pango_layout_set_font_description(FWrapLayout, font.Desc);
        pango_layout_set_width(FWrapLayout, std::max(1, Width) * PANGO_SCALE);
        pango_layout_set_wrap(FWrapLayout, BreakWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
        TUtf8 u = ToUtf8(Text);
        pango_layout_set_text(FWrapLayout, u.Bytes.data(), static_cast<int>(u.Bytes.size()));
        int count = pango_layout_get_line_count(FWrapLayout);
        for (int i = 0; i < count; ++i) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(FWrapLayout, i);
            int start = UnitOfByte(u, line->start_index);
            int end = UnitOfByte(u, line->start_index + line->length);
            int trimmed = end;
            if (i + 1 < count)
                while (trimmed > start && (Text[static_cast<size_t>(trimmed - 1)] == u' ' || Text[static_cast<size_t>(trimmed - 1)] == u'\t'))
                    --trimmed;
            lines.emplace_back(start, trimmed - start);
        }
        return lines;
    }

    void Draw(TDeviceContext& DC, const TFont& F, std::u16string_view Text, int X, int Y, TColor Color,
              const std::vector<int>& Underlined, const TRect* Clip)
    {
        const TFontEntry& font = Font(F);
        // Only the caller's rectangle and the device context's clip bound the ink: glyphs such
        // as '_' or a 'g' may reach below the font's cell, and must still show whole.
        TRect clipLogical = Clip ? *Clip : DC.ClipRect();
        TRect s = DC.ClippedSurfaceRect(clipLogical);
        if (s.IsEmpty() || Text.empty())
            return;
        TLayoutEntry& line = Line(F, Text);
        auto* cr = static_cast<cairo_t*>(DC.Surface().NativeContext());
        cairo_save(cr);
        cairo_rectangle(cr, s.Left, s.Top, s.Width(), s.Height());
        cairo_clip(cr);
        TColor c = ColorToRGB(Color);
        cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        int baseX = DC.Origin().X + X, baseline = DC.Origin().Y + Y + font.Metrics.Ascent;
        cairo_move_to(cr, baseX, baseline);
        pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(line.Layout, 0));
        cairo_restore(cr);
        // Underlines and strike-outs as whole-pixel rows, crisp like the rest.
        TPixelPainter p(DC);
        int underY = Y + font.Metrics.Ascent + 1;
        if (font.Underline)
            p.Fill(IntersectRect(clipLogical, {X, underY, X + line.Width, underY + 1}), Color);
        if (font.StrikeOut) {
            int strikeY = Y + font.Metrics.Ascent - font.Metrics.Ascent * 3 / 10;
            p.Fill(IntersectRect(clipLogical, {X, strikeY, X + line.Width, strikeY + 1}), Color);
        }
        if (!Underlined.empty()) {
            TUtf8 u = ToUtf8(Text);
            for (int index : Underlined) {
                if (index < 0 || index >= static_cast<int>(Text.size()))
                    continue;
                PangoRectangle pos;
                pango_layout_index_to_pos(line.Layout, u.ByteOfUnit[static_cast<size_t>(index)], &pos);
                int x0 = X + PANGO_PIXELS(pos.x), w = std::max(1, PANGO_PIXELS(pos.width));
                p.Fill(IntersectRect(clipLogical, {x0, underY, x0 + w, underY + 1}), Color);
            }
        }
    }

    String Family(const TFont& F, std::u16string_view Sample)
    {
        TLayoutEntry& line = Line(F, Sample);
        PangoLayoutLine* l = pango_layout_get_line_readonly(line.Layout, 0);
        if (!l || !l->runs)
            return {};
        auto* run = static_cast<PangoGlyphItem*>(l->runs->data);
        PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
        pango_font_description_unset_fields(d, PANGO_FONT_MASK_SIZE);
        char* name = pango_font_description_to_string(d);
        String r = UTF8ToString(name);
        g_free(name);
        pango_font_description_free(d);
        return r;
    }

private:
    static constexpr size_t MaxLayouts = 4096;

    TTextEngine()
    {
        FConfigFile = FindFontConfig();
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config || !FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(FConfigFile.c_str()), FcTrue))
            throw EOutOfResources(u"The font configuration " + UTF8ToString(FConfigFile) + u" cannot be loaded");
        // Current too, so that nothing in the process loads the system's own configuration.
        FcConfigSetCurrent(config);
        FFontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!FFontMap)
            throw EOutOfResources(u"No font map for text");
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(FFontMap), config);
        FcConfigDestroy(config);
        FContext = pango_font_map_create_context(FFontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(FContext, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(FContext, 96);
        pango_context_set_round_glyph_positions(FContext, TRUE);
    }

    ~TTextEngine()
    {
        for (auto& [k, e] : FLayouts)
            g_object_unref(e.Layout);
        for (auto& [k, f] : FFonts)
            pango_font_description_free(f.Desc);
        if (FWrapLayout)
            g_object_unref(FWrapLayout);
        g_object_unref(FContext);
        g_object_unref(FFontMap);
    }

    static std::u16string FontKey(const TFont& F)
    {
        std::u16string k = F.Name();
        k += u'\x2';
        k += static_cast<char16_t>(F.Height() + 0x8000);
        k += static_cast<char16_t>(F.Style().Raw() + 1);
        return k;
    }

    std::string FConfigFile;
    const TFontEntry* FLast = nullptr;
    String FLastName;
    int FLastHeight = 0;
    TFontStyles FLastStyle;
    std::u16string FKey;
    PangoFontMap* FFontMap = nullptr;
    PangoContext* FContext = nullptr;
    PangoLayout* FWrapLayout = nullptr;
    std::unordered_map<std::u16string, TFontEntry> FFonts;
    std::unordered_map<std::u16string, TLayoutEntry> FLayouts;
    std::list<std::u16string> FAges;
};

} // namespace

TTextMetrics FontMetrics(const TFont& Font)
{
    return TTextEngine::Instance().Font(Font).Metrics;
}

int LineWidth(const TFont& Font, std::u16string_view Text)
{
    if (Text.empty())
        return 0;
    return TTextEngine::Instance().Line(Font, Text).Width;
}

void DrawLine(TDeviceContext& DC, const TFont& Font, std::u16string_view Text, int X, int Y, TColor Color,
              const std::vector<int>& Underlined, const TRect* Clip)
{
    TTextEngine::Instance().Draw(DC, Font, Text, X, Y, Color, Underlined, Clip);
}

std::vector<std::pair<int, int>> WrapParagraph(const TFont& Font, std::u16string_view Text, int Width, bool BreakWords)
{
    return TTextEngine::Instance().Wrap(Font, Text, Width, BreakWords);
}

String ResolvedFamily(const TFont& Font, std::u16string_view Sample)
{
    return TTextEngine::Instance().Family(Font, Sample);
}

std::string FontConfigFile()
{
    return TTextEngine::Instance().ConfigFile();
}

} // namespace GraphicsInternal

// A font configuration lives until the process ends, and fontconfig keeps what it parsed as
// offsets the leak checker cannot follow; releasing it at exit would trip fontconfig's own
// cache assertions while cairo still holds its fonts. So leak reports from inside fontconfig
// are expected, once per process, and silenced here for every program that draws text.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

void LoadRuntimeData()
{
    GraphicsInternal::FontConfigFile();
}
