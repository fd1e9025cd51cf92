/*
 * Registers TComponent, with no properties, in the registry passed in.
 */
#include "PropertyTables.h"

void RegisterPlatformClasses(TClassRegistry& Registry)
{
    RegisterClass<TComponent>(Registry, {});
}
