#include "TFormReader.h"

void PlaceReadComponent(TComponent& Child, TComponent& Container)
{
    Child.SetParentComponent(&Container);
}

TComponent* WrittenContainerOf(TComponent& Component, TComponent& Root)
{
    TComponent* parent = Component.GetParentComponent();
    if (!parent || parent == &Root)
        return nullptr;
    // Only a parent that the root owns is written; others cannot be named in this form.
    return parent->Owner() == &Root ? parent : nullptr;
}
