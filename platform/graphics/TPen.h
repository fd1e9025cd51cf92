#pragma once
// The lines of a canvas: colour, width in whole pixels, style.

#include "TColor.h"
#include "TGraphicsObject.h"
#include "TickrowExport.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor };

class TICKROW_API TPen : public TGraphicsObject {
public:
    using Inherited = TGraphicsObject;

    void Assign(const TPersistent& Source) override;

    // clBlack by default.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // At least 1; EConvertError below.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    // psDot and psDash draw every other pixel; psClear draws nothing.
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    // pmCopy paints the colour, pmNot and pmXor invert what is there (sizing lines).
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};
