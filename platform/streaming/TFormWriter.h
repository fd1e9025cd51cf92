#pragma once
// Writes a form object back as a description: the root and its owned components in creation
// order, each inside the block of its container, with only the properties that are stored
// and differ from their declared defaults.

#include "TFormClass.h"
#include "TickrowExport.h"

#include <string>

class TICKROW_API TFormWriter {
public:
    explicit TFormWriter(TComponent& Root);

    // RootClassName and RootInfo describe the root; for a form use WriteForm below.
    std::string Write(const String& RootClassName, const TClassInfo& RootInfo);

private:
    void WriteObject(TComponent& Component, const String& ClassName, const TClassInfo& Info, int Indent);
    void WriteProperties(TPersistent& Object, const TClassInfo& Info, const String& Prefix, int Indent);
    void WriteValue(const TPropInfo& Prop, const TFormValue& Value, int Indent);
    void Line(int Indent, const std::string& Text);

    TComponent& FRoot;
    std::string FOut;
};

// Raises EWriteError for a component whose class is not registered.
TICKROW_API std::string WriteForm(TComponent& Root, const TFormClass& Class);

// The text of a string value, quoted and escaped as the reader expects.
TICKROW_API std::string QuoteFormString(const String& Text);
