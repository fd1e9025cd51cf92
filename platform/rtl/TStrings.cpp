/*
 * Builds the shared list operations on a few primitives that a descendant supplies: Count,
 * Strings, Insert, Delete and Clear. Text, delimited text and Name=Value pairs are computed from
 * the strings on demand and parsed back through Add. Edits made of several steps run between
 * BeginUpdate and EndUpdate, with a scope guard closing the update even when a step throws.
 * Objects are not kept at this level, so a descendant that stores them overrides Objects and
 * SetObjects.
 */
#include "TStrings.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SysUtils.h"

void TStrings::SetStrings(int Index, const String& S)
{
    // Read before Delete, which takes the object's entry away with the string.
    TObject* object = Objects(Index);
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    Delete(Index);
    InsertObject(Index, S, object);
}

TObject* TStrings::Objects(int Index) const
{
    CheckListIndex(Index, Count());
    return nullptr;
}

void TStrings::SetObjects(int Index, TObject*)
{
    CheckListIndex(Index, Count());
}

int TStrings::Add(const String& S)
{
    const int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const String& S, TObject* AObject)
{
    const int index = Add(S);
    // Uses the index Add returned, since a descendant may place the string somewhere other than
    // the end.
    SetObjects(index, AObject);
    return index;
}

void TStrings::AddStrings(const TStrings& Source)
{
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    for (int i = 0; i < Source.Count(); ++i)
        AddObject(Source.Strings(i), Source.Objects(i));
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject)
{
    Insert(Index, S);
    SetObjects(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2)
{
    CheckListIndex(Index1, Count());
    CheckListIndex(Index2, Count());
    if (Index1 == Index2)
        return;
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    // The first string and object are saved because the next two calls overwrite them.
    const String s1 = Strings(Index1);
    TObject* o1 = Objects(Index1);
    SetStrings(Index1, Strings(Index2));
    SetObjects(Index1, Objects(Index2));
    SetStrings(Index2, s1);
    SetObjects(Index2, o1);
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    CheckListIndex(CurIndex, Count());
    CheckListIndex(NewIndex, Count());
    if (CurIndex == NewIndex)
        return;
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    const String s = Strings(CurIndex);
    TObject* o = Objects(CurIndex);
    Delete(CurIndex);
    // The entry is already out, so NewIndex is its final position.
    InsertObject(NewIndex, s, o);
}

int TStrings::IndexOf(const String& S) const
{
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Strings(i), S))
            return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == AObject)
            return i;
    return -1;
}

int TStrings::IndexOfName(const String& Name) const
{
    for (int i = 0; i < Count(); ++i) {
        const String s = Strings(i);
        const auto eq = s.find(u'=');
        // A line without '=' has no name and never matches, not even an empty Name.
        if (eq == String::npos)
            continue;
        const String n = s.substr(0, eq);
        if (CaseSensitiveNames() ? n == Name : AnsiSameText(n, Name))
            return i;
    }
    return -1;
}

String TStrings::Text() const
{
    String r;
    for (int i = 0; i < Count(); ++i) {
        r += Strings(i);
        r += FLineBreak;
    }
    return r;
}

void TStrings::SetText(const String& Value)
{
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    Clear();
    std::size_t start = 0, i = 0;
    while (i < Value.size()) {
        const char16_t c = Value[i];
        if (c == u'\n' || c == u'\r') {
            Add(Value.substr(start, i - start));
            // A \r\n pair counts as one break. "a\r\n\nb" adds "a" and jumps to 3, adds an empty
            // line there, and leaves "b" for the code after the loop.
            i += (c == u'\r' && i + 1 < Value.size() && Value[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A break at the very end adds no empty line, so "a\n" gives one string, and Text with the
    // default line break reads back unchanged.
    if (start < Value.size())
        Add(Value.substr(start));
}

String TStrings::DelimitedText() const
{
    String r;
    for (int i = 0; i < Count(); ++i) {
        const String s = Strings(i);
        // A lone empty string must be quoted, since empty text reads back as no items. Two empty
        // strings give just the delimiter, which reads back as two.
        bool quote = s.empty() && Count() == 1;
        for (char16_t c : s)
            if (c == FDelimiter || c == FQuoteChar || (!FStrictDelimiter && c <= u' ') || c == 0)
                quote = true;
        if (i > 0)
            r.push_back(FDelimiter);
        r += quote ? QuotedStr(s, FQuoteChar) : s;
    }
    return r;
}

void TStrings::SetDelimitedText(const String& Value)
{
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    Clear();
    const std::size_t n = Value.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        if (!FStrictDelimiter)
            while (i < n && Value[i] <= u' ')
                ++i;
    };
    skipBlanks();
    if (i >= n)
        return;
    for (;;) {
        String item;
        if (i < n && Value[i] == FQuoteChar) {
            ++i;
            while (i < n) {
                // Two quote characters in a row stand for one inside the item; a single one closes
                // it. If none closes it, the item runs to the end of the text.
                if (Value[i] == FQuoteChar) {
                    if (i + 1 < n && Value[i + 1] == FQuoteChar) {
                        item.push_back(FQuoteChar);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.push_back(Value[i++]);
            }
        } else {
            // Without StrictDelimiter a blank ends an item just as the delimiter does: "a b,c"
            // gives a, b and c.
            while (i < n && Value[i] != FDelimiter && (FStrictDelimiter || Value[i] > u' '))
                item.push_back(Value[i++]);
        }
        Add(item);
        // Blanks around a delimiter are swallowed, so "a , b" gives two items, not three.
        skipBlanks();
        if (i >= n)
            break;
        if (Value[i] == FDelimiter) {
            ++i;
            skipBlanks();
            if (i >= n) {
                Add(String()); // a trailing delimiter ends with an empty item
                break;
            }
        }
    }
}

String TStrings::CommaText() const
{
    TStringList copy;
    // Assign copies the delimiter settings too, so the comma settings must come after it. Working
    // on a copy leaves this list's own settings alone.
    copy.Assign(*this);
    copy.SetDelimiter(u',');
    copy.SetQuoteChar(u'"');
    copy.SetStrictDelimiter(false);
    return copy.DelimitedText();
}

void TStrings::SetCommaText(const String& Value)
{
    const char16_t delimiter = FDelimiter, quote = FQuoteChar;
    const bool strict = FStrictDelimiter;
    // Set up before the fields change, so they are restored even if parsing throws. The update
    // inside SetDelimitedText closes earlier, so its change handlers still see the comma settings.
    TScopeGuard restore([&] { FDelimiter = delimiter; FQuoteChar = quote; FStrictDelimiter = strict; });
    FDelimiter = u',';
    FQuoteChar = u'"';
    FStrictDelimiter = false;
    SetDelimitedText(Value);
}

String TStrings::Names(int Index) const
{
    const String s = Strings(Index);
    const auto eq = s.find(u'=');
    return eq == String::npos ? String() : s.substr(0, eq);
}

String TStrings::ValueFromIndex(int Index) const
{
    const String s = Strings(Index);
    const auto eq = s.find(u'=');
    // The split is at the first '=', so "a=b=c" has the value "b=c".
    return eq == String::npos ? String() : s.substr(eq + 1);
}

String TStrings::Values(const String& Name) const
{
    const int i = IndexOfName(Name);
    // A missing name and a line with an empty value both return an empty string.
    return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValues(const String& Name, const String& Value)
{
    const int i = IndexOfName(Name);
    if (Value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i >= 0)
        SetStrings(i, Name + u"=" + Value);
    else
        Add(Name + u"=" + Value);
}

void TStrings::BeginUpdate()
{
    // Told before the count rises, so the list can still announce the change to come.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    TICKROW_ASSERT(FUpdateCount > 0);
    // Only the outermost EndUpdate reports; the count is already zero by then.
    if (--FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

bool TStrings::Equals(const TStrings& Other) const
{
    if (Count() != Other.Count())
        return false;
    // Compares exactly, case included, and ignores objects and delimiter settings.
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != Other.Strings(i))
            return false;
    return true;
}

void TStrings::Assign(const TPersistent& Source)
{
    const auto* other = dynamic_cast<const TStrings*>(&Source);
    if (!other) {
        // Gives the source's AssignTo a chance to do the copy; its default raises EConvertError.
        TPersistent::Assign(Source);
        return;
    }
    // Going on would clear the source before it was read.
    if (other == this)
        return;
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    Clear();
    FDelimiter = other->FDelimiter;
    FQuoteChar = other->FQuoteChar;
    FStrictDelimiter = other->FStrictDelimiter;
    FLineBreak = other->FLineBreak;
    // Object pointers are passed along, not cloned, so both lists may refer to the same objects.
    AddStrings(*other);
}

std::vector<String> TStrings::ToVector() const
{
    std::vector<String> v;
    v.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        v.push_back(Strings(i));
    return v;
}
