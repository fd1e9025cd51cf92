/*
 * Answers questions about a declared form class: PropertyClass looks up its registered class in
 * TClassRegistry, while FindField and FindMethod search the declarations by name and return null
 * for an undeclared one.
 */
#include "TFormClass.h"

#include "Exceptions.h"

TFormClass::TFormClass(String Name, const std::type_info& RootType, const std::type_info& PropertyType)
    : FName(std::move(Name)), FRootType(&RootType), FPropertyType(&PropertyType)
{
}

const TClassInfo& TFormClass::PropertyClass() const
{
    // The lookup runs on every call, so the class must be registered by the time a form is read,
    // not when the form class is declared.
    const TClassInfo* info = TClassRegistry::Instance().FindType(*FPropertyType);
    if (!info)
        throw EInvalidOperation(u"The class " + QualifiedTypeName(*FPropertyType) + u" of the form " + FName + u" is not registered");
    return *info;
}

namespace {

// Names in form descriptions are case-insensitive.
template <typename T>
const T* FindNamed(const std::vector<T>& Items, const String& Name)
{
    const String key = LowerCase(Name);
    for (const T& item : Items)
        if (LowerCase(item.Name) == key)
            return &item;
    return nullptr;
}

} // namespace

const TFormClass::TField* TFormClass::FindField(const String& FieldName) const
{
    return FindNamed(FFields, FieldName);
}

const TFormClass::TMethod* TFormClass::FindMethod(const String& MethodName) const
{
    return FindNamed(FMethods, MethodName);
}
