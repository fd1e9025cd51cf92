/*
 * Builds a tree of TFormObject nodes from form text by recursive descent. ParseRoot reads one
 * object, ParseBody collects its properties and child objects, and ParseProperty reads a name and
 * leaves its value to ParseValue, which can nest lists and collections. They share one token of
 * lookahead, FToken: a parse method starts with it on the first token of its construct and leaves
 * it on the token after. The depth handed down bounds the recursion, and the first fault throws
 * through Fail.
 */
#include "TFormParser.h"

#include "EFormError.h"

#include <limits>

TFormParser::TFormParser(std::string_view Source, String SourceName) : FLexer(Source, std::move(SourceName))
{
    // Loads the first token, since the parse methods expect FToken to be filled. Construction can
    // therefore already raise EFormError.
    Shift();
}

void TFormParser::Fail(TSourcePos Pos, const String& What) const
{
    throw EFormError(FLexer.SourceName(), Pos.Line, Pos.Column, String(), What);
}

void TFormParser::Shift()
{
    FToken = FLexer.Next();
}

// Word must be given in lower case, because only the token's text is lowered.
bool TFormParser::IsKeyword(const char16_t* Word) const
{
    return FToken.Kind == TTokenKind::Ident && LowerCase(FToken.Text) == Word;
}

String TFormParser::DescribeToken() const
{
    switch (FToken.Kind) {
    case TTokenKind::EndOfFile: return u"the end of the text";
    case TTokenKind::Ident: return u"'" + FToken.Text + u"'";
    case TTokenKind::Integer:
    case TTokenKind::Float: return u"a number";
    case TTokenKind::String: return u"a string";
    case TTokenKind::Binary: return u"binary data";
    case TTokenKind::Symbol: return u"'" + FToken.Text + u"'";
    }
    return u"?";
}

String TFormParser::ExpectIdent(const String& What)
{
    if (FToken.Kind != TTokenKind::Ident)
        Fail(FToken.Pos, u"expected " + What + u", found " + DescribeToken());
    String s = FToken.Text;
    Shift();
    return s;
}

void TFormParser::ExpectSymbol(char16_t Symbol, const String& What)
{
    if (!FToken.Is(Symbol))
        Fail(FToken.Pos, u"expected " + What + u", found " + DescribeToken());
    Shift();
}

TFormObject TFormParser::ParseRoot()
{
    if (!IsKeyword(u"object"))
        Fail(FToken.Pos, u"expected 'object', found " + DescribeToken());
    TFormObject root = ParseObject(0);
    // Only blanks and comments may follow the root's 'end', so a second root object is refused.
    if (FToken.Kind != TTokenKind::EndOfFile)
        Fail(FToken.Pos, u"expected the end of the text after the root object, found " + DescribeToken());
    return root;
}

TFormObject TFormParser::ParseObject(int Depth)
{
    // The root is at depth 0, so 63 is the last level accepted. The check comes before the token
    // is consumed, so the error points at the object that is too deep.
    if (Depth >= MaxDepth)
        Fail(FToken.Pos, u"objects nested too deeply");
    TFormObject o;
    o.Pos = FToken.Pos;
    Shift();  // 'object'
    o.Name = ExpectIdent(u"a component name");
    ExpectSymbol(u':', u"':' after the component name");
    // The class name has its own position, where TFormReader reports a class that is unknown or
    // does not fit.
    o.ClassPos = FToken.Pos;
    o.ClassName = ExpectIdent(u"a class name");
    ParseBody(o, Depth);
    return o;
}

// Reads up to and including the object's 'end'. Properties and children go into separate lists,
// each in text order, so the way they were interleaved is not kept.
void TFormParser::ParseBody(TFormObject& Object, int Depth)
{
    for (;;) {
        if (FToken.Kind == TTokenKind::EndOfFile)
            Fail(FToken.Pos, u"missing 'end' of object " + Object.Name + u" (begun at line " + IntToStr(Object.Pos.Line) + u")");
        // The keywords are tested before property names, so a property name cannot start with the
        // word end or object.
        if (IsKeyword(u"end")) {
            Shift();
            return;
        }
        if (IsKeyword(u"object")) {
            Object.Children.push_back(ParseObject(Depth + 1));
            continue;
        }
        if (FToken.Kind != TTokenKind::Ident)
            Fail(FToken.Pos, u"expected a property name, 'object' or 'end', found " + DescribeToken());
        Object.Properties.push_back(ParseProperty(Depth));
    }
}

TFormProperty TFormParser::ParseProperty(int Depth)
{
    TFormProperty p;
    p.Pos = FToken.Pos;
    p.Name = ExpectIdent(u"a property name");
    // A dotted name such as Font.Color is kept as one string, which TFormReader splits again when
    // it applies the property.
    while (FToken.Is(u'.')) {
        Shift();
        p.Name += u"." + ExpectIdent(u"a property name after '.'");
    }
    ExpectSymbol(u'=', u"'=' after " + p.Name);
    // A value counts one level deeper than its owner: an object at depth 62 has its values at 63,
    // the last level accepted.
    p.Value = ParseValue(Depth + 1);
    return p;
}

// The current token decides the kind of value. A sign is dealt with first, since it must be
// followed by a number; the bracketed kinds come after the switch.
TFormValue TFormParser::ParseValue(int Depth)
{
    if (Depth >= MaxDepth)
        Fail(FToken.Pos, u"values nested too deeply");
    TFormValue v;
    v.Pos = FToken.Pos;
    if (FToken.Is(u'-') || FToken.Is(u'+')) {
        const bool negative = FToken.Is(u'-');
        Shift();
        if (FToken.Kind == TTokenKind::Integer) {
            v.Kind = TValueKind::Integer;
            // The lexer hands over the magnitude 2^63 as the smallest long long, so it passes only
            // with a minus: -9223372036854775808 is accepted and +9223372036854775808 is not.
            if (FToken.Int == std::numeric_limits<long long>::min() && !negative)
                Fail(v.Pos, u"number out of range");
            // Negating the smallest long long would overflow. It already is the wanted result, so
            // it is kept as it stands.
            v.Int = negative ? (FToken.Int == std::numeric_limits<long long>::min() ? FToken.Int : -FToken.Int) : FToken.Int;
        } else if (FToken.Kind == TTokenKind::Float) {
            v.Kind = TValueKind::Float;
            v.Float = negative ? -FToken.Float : FToken.Float;
        } else {
            Fail(FToken.Pos, u"expected a number after the sign, found " + DescribeToken());
        }
        Shift();
        return v;
    }
    switch (FToken.Kind) {
    case TTokenKind::Integer:
        // Without a sign the magnitude 2^63 has no long long to hold it.
        if (FToken.Int == std::numeric_limits<long long>::min())
            Fail(v.Pos, u"number out of range");
        v.Kind = TValueKind::Integer;
        v.Int = FToken.Int;
        Shift();
        return v;
    case TTokenKind::Float:
        v.Kind = TValueKind::Float;
        v.Float = FToken.Float;
        Shift();
        return v;
    case TTokenKind::String:
        v.Kind = TValueKind::String;
        v.Text = FToken.Text;
        Shift();
        // Long texts are written in parts joined by '+'.
        while (FToken.Is(u'+')) {
            Shift();
            if (FToken.Kind != TTokenKind::String)
                Fail(FToken.Pos, u"expected a string after '+', found " + DescribeToken());
            v.Text += FToken.Text;
            Shift();
        }
        return v;
    case TTokenKind::Binary:
        v.Kind = TValueKind::Binary;
        // The move empties the token's bytes, which is harmless because the Shift that follows
        // replaces the token.
        v.Bytes = std::move(FToken.Bytes);
        Shift();
        return v;
    case TTokenKind::Ident:
        v.Kind = TValueKind::Ident;
        v.Text = FToken.Text;
        Shift();
        return v;
    case TTokenKind::EndOfFile:
        Fail(v.Pos, u"expected a value, found the end of the text");
    case TTokenKind::Symbol:
        break;
    }
    if (FToken.Is(u'[')) {
        v.Kind = TValueKind::Set;
        Shift();
        // An empty pair of brackets gives a set without members. After a comma another name is
        // required, so [a,] fails in ExpectIdent.
        if (!FToken.Is(u']')) {
            for (;;) {
                v.Names.push_back(ExpectIdent(u"a set member"));
                if (FToken.Is(u']'))
                    break;
                ExpectSymbol(u',', u"',' or ']' in a set");
            }
        }
        Shift();
        return v;
    }
    if (FToken.Is(u'(')) {
        v.Kind = TValueKind::List;
        Shift();
        // List items follow each other without commas: ('a' 'b' + 'c') holds two, a and bc. A
        // comma reaches ParseValue and is refused there.
        while (!FToken.Is(u')')) {
            if (FToken.Kind == TTokenKind::EndOfFile)
                Fail(v.Pos, u"unterminated list (missing ')')");
            v.Items.push_back(ParseValue(Depth + 1));
        }
        Shift();
        return v;
    }
    if (FToken.Is(u'<')) {
        v.Kind = TValueKind::Collection;
        Shift();
        // Each element runs from 'item' to its own 'end', and '>' is looked for only between
        // elements.
        while (!FToken.Is(u'>')) {
            if (!IsKeyword(u"item"))
                Fail(FToken.Pos, u"expected 'item' or '>' in a collection, found " + DescribeToken());
            TFormItem item;
            item.Pos = FToken.Pos;
            Shift();
            for (;;) {
                if (FToken.Kind == TTokenKind::EndOfFile)
                    Fail(FToken.Pos, u"missing 'end' of the collection item begun at line " + IntToStr(item.Pos.Line));
                if (IsKeyword(u"end")) {
                    Shift();
                    break;
                }
                if (FToken.Kind != TTokenKind::Ident)
                    Fail(FToken.Pos, u"expected a property name or 'end', found " + DescribeToken());
                // ParseProperty adds one more level, so a value inside an item lies two levels
                // below its collection.
                item.Properties.push_back(ParseProperty(Depth + 1));
            }
            v.Elements.push_back(std::move(item));
        }
        Shift();
        return v;
    }
    // Reached for a symbol that opens no value, such as ':' or ')'.
    Fail(v.Pos, u"expected a value, found " + DescribeToken());
}

TFormObject ParseFormDescription(std::string_view Source, const String& SourceName)
{
    return TFormParser(Source, SourceName).ParseRoot();
}

// The kinds must match first, so the integer 1 and the real number 1.0 are unequal.
bool operator==(const TFormValue& A, const TFormValue& B)
{
    if (A.Kind != B.Kind)
        return false;
    switch (A.Kind) {
    case TValueKind::Integer: return A.Int == B.Int;
    case TValueKind::Float: return A.Float == B.Float;
    case TValueKind::String: return A.Text == B.Text;
    case TValueKind::Ident: return LowerCase(A.Text) == LowerCase(B.Text);
    case TValueKind::Set: {
        if (A.Names.size() != B.Names.size())
            return false;
        // Members are compared by position, so [a, b] and [b, a] differ. Sets that went through
        // the reader's Canonical have their members in declared order.
        for (std::size_t i = 0; i < A.Names.size(); ++i)
            if (LowerCase(A.Names[i]) != LowerCase(B.Names[i]))
                return false;
        return true;
    }
    case TValueKind::List: return A.Items == B.Items;
    case TValueKind::Collection: return A.Elements.empty() && B.Elements.empty();
    case TValueKind::Binary: return A.Bytes == B.Bytes;
    }
    return false;
}

String ValueKindText(TValueKind Kind)
{
    switch (Kind) {
    case TValueKind::Integer: return u"an integer";
    case TValueKind::Float: return u"a number";
    case TValueKind::String: return u"a string";
    case TValueKind::Ident: return u"an identifier";
    case TValueKind::Set: return u"a set";
    case TValueKind::List: return u"a list";
    case TValueKind::Collection: return u"a collection";
    case TValueKind::Binary: return u"binary data";
    }
    return u"?";
}
