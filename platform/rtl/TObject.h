#pragma once
// The root of the class hierarchy.

#include "TickrowExport.h"
#include "UnicodeString.h"

class TICKROW_API TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class's own name without its unit: "TDBGrid" for Tickrow::TDBGrid.
    String ClassName() const;
    // The name with its unit (namespace): "Tickrow::TDBGrid".
    String QualifiedClassName() const;

    template <typename T>
    bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
};
