#pragma once
// The fill of a canvas: a colour and whether it fills at all.

#include "TColor.h"
#include "TGraphicsObject.h"
#include "TickrowExport.h"

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TICKROW_API TBrush : public TGraphicsObject {
public:
    using Inherited = TGraphicsObject;

    void Assign(const TPersistent& Source) override;

    // clWhite by default.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Hatched styles fill solid here; bsClear fills nothing.
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
