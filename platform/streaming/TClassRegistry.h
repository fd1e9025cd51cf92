#pragma once
// Every class a form description may name. TComponent is registered on first use; each room
// of the platform registers its own classes with one call (RegisterControlClasses, ...), which
// the forms layer makes at start-up (RegisterFormClass). Other units add theirs with
// RegisterClass (see PropertyTables.h), typically from a static object in the .cpp that
// defines the class:
//   static const auto& reg = RegisterClass<TTickrow, TDBGrid>({
//       BoolProp<TTickrow>(u"MultiSelectCheckbox", &TTickrow::MultiSelectCheckbox,
//                          &TTickrow::SetMultiSelectCheckbox, true)});

#include "TClassInfo.h"
#include "TickrowExport.h"

#include <deque>

class TICKROW_API TClassRegistry {
public:
    static TClassRegistry& Instance();

    // Raises EInvalidOperation when the type is registered already.
    const TClassInfo& Add(TClassInfo Info);

    // By short ("TDBGrid") or qualified ("Tickrow::TDBGrid") name, ignoring case. A short
    // name that several units declare resolves to the one outside any unit (the platform's).
    const TClassInfo* FindClass(const String& Name) const;
    const TClassInfo* FindType(const std::type_info& Type) const;
    // The registered class of the object's own type, or nullptr.
    const TClassInfo* ClassOf(const TPersistent& Object) const;

private:
    TClassRegistry() = default;
    std::deque<TClassInfo> FClasses;
};

// "Tickrow::TDBGrid" for typeid(Tickrow::TDBGrid).
TICKROW_API String QualifiedTypeName(const std::type_info& Type);
TICKROW_API String ShortTypeName(const std::type_info& Type);
