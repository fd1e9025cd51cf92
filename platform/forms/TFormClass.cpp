/*
 * Looks up what a form class declares for its description: the registered class that supplies its
 * properties, and its fields and methods by name.
 */
#include "TFormClass.h"

#include "Exceptions.h"

TFormClass::TFormClass(String Name, const std::type_info& RootType, const std::type_info& PropertyType)
    : FName(std::move(Name)), FRootType(&RootType), FPropertyType(&PropertyType)
{
}

const TClassInfo& TFormClass::PropertyClass() const
{
    // Looked up on each call, so the class may be registered after this object is made.
    const TClassInfo* info = TClassRegistry::Instance().FindType(*FPropertyType);
    if (!info)
        throw EInvalidOperation(u"The class " + QualifiedTypeName(*FPropertyType) + u" of the form " + FName + u" is not registered");
    return *info;
}

const TFormClass::TField* TFormClass::FindField(const String& FieldName) const
{
    // Both sides are lowercased, so case does not matter; of names differing only in case, the
    // first listed wins.
    const String key = LowerCase(FieldName);
    for (const TField& f : FFields)
        if (LowerCase(f.Name) == key)
            return &f;
    return nullptr;
}

const TFormClass::TMethod* TFormClass::FindMethod(const String& MethodName) const
{
    const String key = LowerCase(MethodName);
    for (const TMethod& m : FMethods)
        if (LowerCase(m.Name) == key)
            return &m;
    return nullptr;
}
