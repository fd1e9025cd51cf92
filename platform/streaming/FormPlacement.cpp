#include "TFormReader.h"

#include "TControl.h"
#include "TWinControl.h"

// A control read inside another object's block takes that object as its parent when it can
// hold controls; other components only belong to the form.
void PlaceReadComponent(TComponent& Child, TComponent& Container)
{
    auto* control = dynamic_cast<TControl*>(&Child);
    auto* parent = dynamic_cast<TWinControl*>(&Container);
    if (control && parent)
        control->SetParent(parent);
}

TComponent* WrittenContainerOf(TComponent& Component, TComponent& Root)
{
    auto* control = dynamic_cast<TControl*>(&Component);
    if (!control || !control->Parent() || control->Parent() == &Root)
        return nullptr;
    // Only a parent that the root owns is written; others cannot be named in this form.
    TWinControl* parent = control->Parent();
    return parent->Owner() == &Root ? parent : nullptr;
}
