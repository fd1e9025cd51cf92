#pragma once
// A registered class: its name, how to create it, its base class and its own published
// properties. A class sees its base's properties too; one of its own with the same name
// replaces the base's (a different default, say) in the base's place.

#include "TPropInfo.h"
#include "TickrowExport.h"

#include <functional>
#include <typeinfo>
#include <vector>

class TICKROW_API TClassInfo {
public:
    using TFactory = std::function<TComponent*(TComponent* Owner)>;

    TClassInfo(String Name, String QualifiedName, const std::type_info& Type, TFactory Factory, const std::type_info* BaseType,
               String BaseName, std::vector<TPropInfo> Properties);

    const String& Name() const { return FName; }
    const String& QualifiedName() const { return FQualifiedName; }
    const std::type_info& Type() const { return *FType; }
    bool CanCreate() const { return static_cast<bool>(FFactory); }
    TComponent* Create(TComponent* Owner) const;

    // Resolved on first use, so that a base may register after its derived class.
    // Raises EInvalidOperation when the declared base is not registered.
    const TClassInfo* Base() const;
    bool InheritsFrom(const TClassInfo& Other) const;

    const std::vector<TPropInfo>& OwnProperties() const { return FProperties; }
    // Case-insensitive, this class first.
    const TPropInfo* FindProperty(const String& PropName) const;
    // Base properties first, in their order, then this class's new ones.
    std::vector<const TPropInfo*> Properties() const;

private:
    String FName;
    String FQualifiedName;
    const std::type_info* FType;
    TFactory FFactory;
    const std::type_info* FBaseType;
    String FBaseName;
    std::vector<TPropInfo> FProperties;
};
