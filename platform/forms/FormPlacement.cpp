#include "TFormReader.h"

// Without windowed controls every component lives at the root's level.
void PlaceReadComponent(TComponent&, TComponent&) {}

TComponent* WrittenContainerOf(TComponent&, TComponent&)
{
    return nullptr;
}
