#pragma once
// Parses a form description into its objects (grammar in FORMAT.md). Only syntax is checked
// here; classes and properties are the reader's.

#include "FormSyntax.h"
#include "TFormLexer.h"
#include "TickrowExport.h"

class TICKROW_API TFormParser {
public:
    TFormParser(std::string_view Source, String SourceName);

    // The one root object. Raises EFormError at the first fault.
    TFormObject ParseRoot();

    // Nesting deeper than this (objects, lists, collections) is refused rather than
    // risking the stack.
    static constexpr int MaxDepth = 64;

private:
    [[noreturn]] void Fail(TSourcePos Pos, const String& What) const;
    void Shift();
    bool IsKeyword(const char16_t* Word) const;
    String ExpectIdent(const String& What);
    void ExpectSymbol(char16_t Symbol, const String& What);
    TFormObject ParseObject(int Depth);
    void ParseBody(TFormObject& Object, int Depth);
    TFormProperty ParseProperty(int Depth);
    TFormValue ParseValue(int Depth);
    String DescribeToken() const;

    TFormLexer FLexer;
    TFormToken FToken;
};

// Parses Source; the convenience form of TFormParser.
TICKROW_API TFormObject ParseFormDescription(std::string_view Source, const String& SourceName);
