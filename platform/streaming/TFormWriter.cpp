/*
 * Turns a root component and the components it owns into form text, gathered in the one string
 * FOut. WriteObject writes a component's header, passes its property table to WriteProperties,
 * then calls itself for the components placed inside it; WriteProperties hands plain values on to
 * WriteValue. The indent travels down as a parameter, two spaces a level. An unregistered
 * component or item class throws, which ends the whole run with no text returned.
 */
#include "TFormWriter.h"

#include "TFormReader.h"

#include <charconv>
#include <cstdio>

namespace {

std::string Utf8(const String& s) { return StringToUTF8(s); }

std::string FloatText(double V)
{
    char buf[64];
    // to_chars ignores the locale and gives the shortest digits that read back as the same double,
    // so 2.0 arrives here as "2" and leaves as "2.0". Infinity and NaN contain no digit and get no
    // suffix.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, V);
    std::string s(buf, end);
    // The reader needs a fraction or an exponent to see a float.
    if (s.find_first_of(".eE") == std::string::npos && s.find_first_of("0123456789") != std::string::npos)
        s += ".0";
    return s;
}

} // namespace

// Alternates between quoted runs and # codes, with open telling whether a quote is still to be
// closed. A line feed between a and b gives 'a'#10'b', and it's becomes 'it''s'. An empty text
// still yields a pair of quotes, so that a value follows the equals sign.
std::string QuoteFormString(const String& Text)
{
    std::string out;
    bool open = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        // Tabs stay readable inside the quotes; other control characters become codes.
        if ((c < 0x20 && c != u'\t') || c == 0x7F) {
            if (open) {
                out += '\'';
                open = false;
            }
            out += '#';
            out += std::to_string(static_cast<unsigned>(c));
            continue;
        }
        if (!open) {
            out += '\'';
            open = true;
        }
        if (c == u'\'') {
            out += "''";
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size()) {
            // A character beyond U+FFFF takes two UTF-16 units, which must be converted together
            // because half a pair has no UTF-8 form; the extra increment skips the second unit.
            out += StringToUTF8(Text.substr(i, 2));
            ++i;
        } else {
            out += StringToUTF8(Text.substr(i, 1));
        }
    }
    if (open)
        out += '\'';
    if (out.empty())
        out = "''";
    return out;
}

TFormWriter::TFormWriter(TComponent& Root) : FRoot(Root) {}

void TFormWriter::Line(int Indent, const std::string& Text)
{
    FOut.append(static_cast<std::size_t>(Indent) * 2, ' ');
    FOut += Text;
    FOut += '\n';
}

std::string TFormWriter::Write(const String& RootClassName, const TClassInfo& RootInfo)
{
    // Drops text left by an earlier call, including one that ended in an exception.
    FOut.clear();
    WriteObject(FRoot, RootClassName, RootInfo, 0);
    return FOut;
}

void TFormWriter::WriteObject(TComponent& Component, const String& ClassName, const TClassInfo& Info, int Indent)
{
    Line(Indent, "object " + Utf8(Component.Name()) + ": " + Utf8(ClassName));
    WriteProperties(Component, Info, String(), Indent + 1);
    // Components the root owns that live inside this one (or at the root's level).
    TComponent* self = &Component == &FRoot ? nullptr : &Component;
    // Each call scans the root's whole list and keeps the components whose container is this one.
    // That preserves the list order among siblings, while self is nullptr at the root because that
    // is how WrittenContainerOf marks the top level.
    for (int i = 0; i < FRoot.ComponentCount(); ++i) {
        TComponent* c = FRoot.Components(i);
        if (WrittenContainerOf(*c, FRoot) != self)
            continue;
        const TClassInfo* info = TClassRegistry::Instance().ClassOf(*c);
        if (!info)
            throw EWriteError(u"Cannot write " + c->Name() + u": the class " + c->QualifiedClassName() + u" is not registered");
        WriteObject(*c, info->Name(), *info, Indent + 1);
    }
    Line(Indent, "end");
}

void TFormWriter::WriteProperties(TPersistent& Object, const TClassInfo& Info, const String& Prefix, int Indent)
{
    for (const TPropInfo* p : Info.Properties()) {
        // Checked ahead of the kind, so a property that is not stored also drops its sub-object or
        // its collection.
        if (p->Stored && !p->Stored(Object))
            continue;
        const std::string name = Utf8(Prefix + p->Name);
        switch (p->Kind) {
        case TPropKind::Object: {
            TPersistent* sub = p->GetObject(Object);
            const TClassInfo* subInfo = sub ? TClassRegistry::Instance().ClassOf(*sub) : nullptr;
            // The sub-object gets no block of its own: its properties go out at the same indent
            // under a longer prefix, such as Font.Name. A null or unregistered sub-object is left
            // out without an error, unlike an unregistered collection item.
            if (subInfo)
                WriteProperties(*sub, *subInfo, Prefix + p->Name + u".", Indent);
            break;
        }
        case TPropKind::Collection: {
            const int n = p->ItemCount(Object);
            if (n == 0)
                break;
            Line(Indent, name + " = <");
            for (int i = 0; i < n; ++i) {
                TPersistent* item = p->Item(Object, i);
                const TClassInfo* itemInfo = TClassRegistry::Instance().ClassOf(*item);
                if (!itemInfo)
                    throw EWriteError(u"Cannot write " + Prefix + p->Name + u": the item class " + QualifiedTypeName(typeid(*item)) + u" is not registered");
                Line(Indent + 1, "item");
                // The prefix starts empty again, since names inside an item are relative to that
                // item.
                WriteProperties(*item, *itemInfo, String(), Indent + 2);
                Line(Indent + 1, "end");
            }
            Line(Indent, ">");
            break;
        }
        case TPropKind::Reference: {
            TComponent* c = p->GetComponent(Object);
            // Only links within this form can be named again.
            if (c && (c == &FRoot || c->Owner() == &FRoot) && !c->Name().empty())
                Line(Indent, name + " = " + Utf8(c->Name()));
            break;
        }
        case TPropKind::Event: {
            const String method = p->EventMethod(Object);
            if (!method.empty())
                Line(Indent, name + " = " + Utf8(method));
            break;
        }
        default: {
            const TFormValue v = p->Get(Object);
            // Without a declared default the value is written whatever it is.
            if (p->Default && v == *p->Default)
                break;
            // Built by hand instead of through Line, because WriteValue appends straight to FOut
            // and may spread a list or binary value over several lines.
            FOut.append(static_cast<std::size_t>(Indent) * 2, ' ');
            FOut += name + " = ";
            WriteValue(*p, v, Indent);
            FOut += '\n';
        }
        }
    }
}

void TFormWriter::WriteValue(const TPropInfo& Prop, const TFormValue& Value, int Indent)
{
    switch (Value.Kind) {
    case TValueKind::Integer: {
        for (const auto& c : Prop.Constants) {
            // A named constant takes precedence over hexadecimal and decimal, and the first match
            // wins when two names share a value.
            if (c.second == Value.Int) {
                FOut += Utf8(c.first);
                return;
            }
        }
        if (Prop.Hex) {
            char buf[32];
            // The mask keeps the low 32 bits, so -1 is written as $FFFFFFFF and not as sixteen
            // digits.
            std::snprintf(buf, sizeof buf, "$%08llX", static_cast<unsigned long long>(Value.Int) & 0xFFFFFFFFull);
            FOut += buf;
        } else {
            FOut += std::to_string(Value.Int);
        }
        return;
    }
    case TValueKind::Float: FOut += FloatText(Value.Float); return;
    case TValueKind::String: FOut += QuoteFormString(Value.Text); return;
    case TValueKind::Ident: FOut += Utf8(Value.Text); return;
    case TValueKind::Set: {
        FOut += '[';
        for (std::size_t i = 0; i < Value.Names.size(); ++i)
            FOut += (i ? ", " : "") + Utf8(Value.Names[i]);
        FOut += ']';
        return;
    }
    case TValueKind::List: {
        FOut += "(\n";
        for (const TFormValue& item : Value.Items) {
            FOut.append(static_cast<std::size_t>(Indent + 1) * 2, ' ');
            WriteValue(Prop, item, Indent + 1);
            FOut += '\n';
        }
        FOut.append(static_cast<std::size_t>(Indent) * 2, ' ');
        FOut += ')';
        return;
    }
    case TValueKind::Binary: {
        static const char digits[] = "0123456789ABCDEF";
        FOut += "{";
        for (std::size_t i = 0; i < Value.Bytes.size(); ++i) {
            // Starts a new line before bytes 0, 32, 64 and so on, which makes 64 hex digits a
            // line. Empty data never enters the loop and gives {}.
            if (i % 32 == 0) {
                FOut += '\n';
                FOut.append(static_cast<std::size_t>(Indent + 1) * 2, ' ');
            }
            FOut += digits[Value.Bytes[i] >> 4];
            FOut += digits[Value.Bytes[i] & 15];
        }
        FOut += "}";
        return;
    }
    case TValueKind::Collection: return;
    }
}

std::string WriteForm(TComponent& Root, const TFormClass& Class)
{
    return TFormWriter(Root).Write(Class.Name(), Class.PropertyClass());
}
