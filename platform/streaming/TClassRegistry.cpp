/*
 * Holds the registered classes in one process-wide list and searches it in order, by type or by
 * name. The two name helpers demangle a C++ type. Add looks the type up first, so a type is held
 * once.
 */
#include "TClassRegistry.h"

#include "Exceptions.h"
#include "PropertyTables.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

String QualifiedTypeName(const std::type_info& Type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status), std::free);
    return UTF8ToString(status == 0 && name ? name.get() : Type.name());
}

String ShortTypeName(const std::type_info& Type)
{
    const String q = QualifiedTypeName(Type);
    const auto pos = q.rfind(u"::");
    return pos == String::npos ? q : q.substr(pos + 2);
}

TClassRegistry& TClassRegistry::Instance()
{
    static TClassRegistry* registry = [] {
        auto* r = new TClassRegistry;
        // The registry is passed explicitly because the overload without it would call Instance
        // again while this static is still being initialised.
        RegisterClass<TComponent>(*r, {});
        return r;
    }();
    return *registry;
}

const TClassInfo& TClassRegistry::Add(TClassInfo Info)
{
    if (FindType(Info.Type()))
        throw EInvalidOperation(u"The class " + Info.QualifiedName() + u" is registered already");
    // Appending to a deque does not move its elements, so references returned earlier stay valid.
    FClasses.push_back(std::move(Info));
    return FClasses.back();
}

const TClassInfo* TClassRegistry::FindClass(const String& Name) const
{
    const String key = LowerCase(Name);
    const TClassInfo* found = nullptr;
    for (const TClassInfo& c : FClasses) {
        if (LowerCase(c.QualifiedName()) == key)
            return &c;
        // The first short match is only remembered, because a qualified match further on takes
        // precedence.
        if (!found && LowerCase(c.Name()) == key)
            found = &c;
    }
    return found;
}

const TClassInfo* TClassRegistry::FindType(const std::type_info& Type) const
{
    for (const TClassInfo& c : FClasses)
        if (c.Type() == Type)
            return &c;
    return nullptr;
}

const TClassInfo* TClassRegistry::ClassOf(const TPersistent& Object) const
{
    return FindType(typeid(Object));
}
