#pragma once
// An edit as readers see it: text whose name is the edit's hint (readers take a label's
// otherwise), whose text facet is what the window shows (a password as its mask characters),
// editable unless read-only. Each change of the shown text reaches readers as one removal and
// one insertion around the part that stayed.

#include "TControlAccessible.h"
#include "TickrowExport.h"

class TCustomEdit;

class TICKROW_API TEditAccessible : public TControlAccessible {
public:
    explicit TEditAccessible(TCustomEdit* Edit);
    TCustomEdit* Edit() const;

    TAccessibleRole Role() const override { return TAccessibleRole::Text; }
    String Name() const override;
    TAccessibleStates States() const override;
    bool HasText() const override { return true; }
    String Text() const override;

    // The edit's notice after its text changed.
    void TextMayHaveChanged();
    // An edit's caption is its text, told as a text change, not as a new name.
    void CaptionChanged() override {}

private:
    String FHeardText;
};
