#pragma once
// Lists of strings, each with an optional object. TStrings holds the shared text forms
// (Text, CommaText, Name=Value pairs); TStringList stores them, optionally sorted.

#include "Events.h"
#include "TPersistent.h"
#include "TickrowExport.h"

#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TICKROW_API TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    // EListError for an index outside 0..Count-1.
    virtual String Strings(int Index) const = 0;
    virtual void SetStrings(int Index, const String& S);
    virtual TObject* Objects(int Index) const;
    virtual void SetObjects(int Index, TObject* AObject);

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    void AddStrings(const TStrings& Source);
    virtual void Insert(int Index, const String& S) = 0;
    virtual void InsertObject(int Index, const String& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    virtual int IndexOf(const String& S) const;
    int IndexOfObject(TObject* AObject) const;
    int IndexOfName(const String& Name) const;

    // Lines joined by LineBreak, each line ended by it; SetText splits at \n, \r\n or \r.
    String Text() const;
    void SetText(const String& Value);
    // Delimited by ',' with items holding blanks, commas or quotes in double quotes.
    String CommaText() const;
    void SetCommaText(const String& Value);
    String DelimitedText() const;
    void SetDelimitedText(const String& Value);
    char16_t Delimiter() const { return FDelimiter; }
    void SetDelimiter(char16_t Value) { FDelimiter = Value; }
    char16_t QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char16_t Value) { FQuoteChar = Value; }
    // Only the delimiter separates items (blanks do not).
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& Value) { FLineBreak = Value; }

    // Name=Value lines.
    String Names(int Index) const;
    String ValueFromIndex(int Index) const;
    String Values(const String& Name) const;
    // An empty value removes the line.
    void SetValues(const String& Name, const String& Value);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    bool Equals(const TStrings& Other) const;
    void Assign(const TPersistent& Source) override;
    std::vector<String> ToVector() const;

protected:
    // Told when an update opens and closes (count 0 -> 1 and back).
    virtual void SetUpdateState(bool Updating);
    virtual bool CaseSensitiveNames() const { return false; }

private:
    int FUpdateCount = 0;
    char16_t FDelimiter = u',';
    char16_t FQuoteChar = u'"';
    bool FStrictDelimiter = false;
    String FLineBreak = u"\n";
};

// The list of strings that keeps them itself, optionally sorted (Sorted, Duplicates).
class TICKROW_API TStringList : public TStrings {
public:
    using Inherited = TStrings;
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FList.size()); }
    String Strings(int Index) const override;
    void SetStrings(int Index, const String& S) override;
    TObject* Objects(int Index) const override;
    void SetObjects(int Index, TObject* AObject) override;

    int Add(const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    void Insert(int Index, const String& S) override;
    void InsertObject(int Index, const String& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    // Moves the string with its object (an owned object stays alive).
    void Move(int CurIndex, int NewIndex) override;
    int IndexOf(const String& S) const override;

    // Binary search of a sorted list; Index is where S is or would go.
    bool Find(const String& S, int& Index) const;
    void Sort();

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // Off: AnsiCompareText; on: AnsiCompareStr.
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    // The list deletes its objects when they leave it.
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool Updating) override;
    bool CaseSensitiveNames() const override { return FCaseSensitive; }
    virtual void Changing();
    virtual void Changed();
    int CompareStrings(const String& A, const String& B) const;

private:
    struct TItem {
        String S;
        TObject* Object = nullptr;
    };
    void InsertItem(int Index, const String& S, TObject* AObject);
    void FreeObject(TObject* AObject);

    std::vector<TItem> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TDuplicates FDuplicates = dupIgnore;
};
