/*
 * Answers questions about a class by walking from its own entry up through Base(), which looks the
 * parent up in TClassRegistry at each step. A walk therefore raises EInvalidOperation on reaching
 * a class whose declared base is not registered. The property pointers handed out lead into the
 * entries themselves and live only as long as they do.
 */
#include "TClassInfo.h"

#include "Exceptions.h"
#include "TClassRegistry.h"

TClassInfo::TClassInfo(String Name, String QualifiedName, const std::type_info& Type, TFactory Factory, const std::type_info* BaseType,
                       String BaseName, std::vector<TPropInfo> Properties)
    : FName(std::move(Name)), FQualifiedName(std::move(QualifiedName)), FType(&Type), FFactory(std::move(Factory)),
      FBaseType(BaseType), FBaseName(std::move(BaseName)), FProperties(std::move(Properties))
{
}

TComponent* TClassInfo::Create(TComponent* Owner) const
{
    if (!FFactory)
        throw EInvalidOperation(u"Cannot create an instance of the class " + FName);
    return FFactory(Owner);
}

const TClassInfo* TClassInfo::Base() const
{
    if (!FBaseType && FBaseName.empty())
        return nullptr;
    // Nothing is cached. This must not run while Instance() is still registering the platform's
    // classes, as that would enter its initialiser again.
    const auto& reg = TClassRegistry::Instance();
    const TClassInfo* base = FBaseType ? reg.FindType(*FBaseType) : reg.FindClass(FBaseName);
    if (!base)
        throw EInvalidOperation(u"The base class " + (FBaseType ? QualifiedTypeName(*FBaseType) : FBaseName) + u" of " + FName +
                                u" is not registered");
    return base;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const
{
    // A class counts as inheriting from itself. Addresses are compared, so Other must be the
    // registry's entry, not a copy.
    for (const TClassInfo* c = this; c; c = c->Base())
        if (c == &Other)
            return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(const String& PropName) const
{
    const String key = LowerCase(PropName);
    for (const TClassInfo* c = this; c; c = c->Base())
        for (const TPropInfo& p : c->FProperties)
            if (LowerCase(p.Name) == key)
                return &p;
    return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::Properties() const
{
    std::vector<const TPropInfo*> all;
    if (const TClassInfo* base = Base())
        all = base->Properties();
    // With base properties A, B and own ones b, C the result is A, b, C.
    for (const TPropInfo& p : FProperties) {
        bool replaced = false;
        for (auto& slot : all) {
            if (LowerCase(slot->Name) == LowerCase(p.Name)) {
                slot = &p;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            all.push_back(&p);
    }
    return all;
}
