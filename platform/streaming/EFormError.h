#pragma once
// The error of reading a form description: says which source, where, and which property.

#include "Exceptions.h"
#include "TickrowExport.h"

class TICKROW_API EFormError : public EReadError {
public:
    // Message reads "Unit1.tfm(12,5): Button1.Colr: unknown property of TButton".
    EFormError(String SourceName, int Line, int Column, String Property, const String& What);

    const String& SourceName() const { return FSourceName; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    // The dotted path of the property involved ("Button1.OnClick"), or empty.
    const String& Property() const { return FProperty; }
    // The message without its position.
    const String& What() const { return FWhat; }

private:
    String FSourceName;
    int FLine;
    int FColumn;
    String FProperty;
    String FWhat;
};
