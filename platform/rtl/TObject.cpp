/*
 * Derives class names at run time from the object's dynamic type, falling back to the raw typeid
 * name when demangling fails.
 */
#include "TObject.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

String TObject::QualifiedClassName() const
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return UTF8ToString(status == 0 && name ? name.get() : typeid(*this).name());
}

String TObject::ClassName() const
{
    String q = QualifiedClassName();
    const auto pos = q.rfind(u"::");
    return pos == String::npos ? q : q.substr(pos + 2);
}
