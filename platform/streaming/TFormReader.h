#pragma once
// Reads a form description into a form object.
//
// Call flow: parse the whole text (syntax errors stop before anything exists); set csLoading
// and csReading on the root; apply the root's properties; then for each object in written
// order: resolve its class (the form class's field type first, then the registry), create it
// with the root as owner, place it in its container, assign the form's field, apply its
// properties (links to components wait). Then link references by name, clear csReading, and
// run Loaded on the root and every created component in creation order.
// On any error the created components are freed and the fields cleared before the
// EFormError propagates; the root, whose own properties may have been set, is meant to be
// discarded by the caller (a form constructor that throws).

#include "EFormError.h"
#include "FormSyntax.h"
#include "TFormClass.h"
#include "TickrowExport.h"

#include <string_view>

class TICKROW_API TFormReader {
public:
    TFormReader(TComponent& Root, const TFormClass& Class, String SourceName);
    ~TFormReader();

    void Read(std::string_view Source);
    void Read(const TFormObject& RootObject);

private:
    struct TState;
    TComponent& FRoot;
    const TFormClass& FClass;
    String FSourceName;
};

TICKROW_API void ReadForm(TComponent& Root, const TFormClass& Class, std::string_view Source, const String& SourceName);

// Where a component read inside another object's block goes (SetParentComponent: a control
// gets that container as parent); the writer's reverse: the object a component is written
// inside (its GetParentComponent when the root owns it), or nullptr for the root's level.
TICKROW_API void PlaceReadComponent(TComponent& Child, TComponent& Container);
TICKROW_API TComponent* WrittenContainerOf(TComponent& Component, TComponent& Root);
