#pragma once
// An edit whose text follows an edit mask (EditMask.h). The window shows EditText: one
// character per mask slot, literals in place and empty slots as the mask's blank character.
// Typing fills the slot at or after the caret and moves past the literals that follow; a
// character the slot refuses is refused; typing a literal where the mask shows it skips over
// it. Backspace and Delete empty slots instead of shifting the text. Text is what the program
// reads: empty slots as blanks (trimmed at the end), the literals only when the mask saves them.
// Without a mask it is a plain edit.

#include "EditMask.h"
#include "Exceptions.h"
#include "TCustomEdit.h"
#include "TickrowExport.h"

#include <memory>

// A masked edit was left (or validated) with a required character missing.
class TICKROW_API EDBEditError : public Exception {
public:
    using Exception::Exception;
};

class TICKROW_API TCustomMaskEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;

    explicit TCustomMaskEdit(TComponent* AOwner);
    ~TCustomMaskEdit() override;

    const String& EditMask() const { return FMask.Mask(); }
    // EConvertError for a malformed mask, leaving mask and text as they were. The text now
    // held is laid over the new mask.
    void SetEditMask(const String& Value);
    bool IsMasked() const { return FMask.IsMasked(); }
    const TEditMask& Mask() const { return FMask; }

    // The text as shown, literals and blanks included.
    String EditText() const { return Buffer().Text(); }
    // Sets the shown text; characters are matched slot by slot against the mask.
    void SetEditText(const String& Value);
    // With a mask, empties the selected slots and lays Value into the slots from the
    // selection's start, as typing it would: the edit text keeps one character a slot.
    void SetSelText(const String& Value) override;

    // Raises EDBEditError, with the caret on the first empty required slot, when the text
    // was changed and misses a required character. Leaving such an edit brings the focus
    // back to it and raises the error from the message loop.
    virtual void ValidateEdit();
    // Escape: back to the text the edit had when it got the focus.
    void Reset();

protected:
    String GetText() const override;
    void SetTextBuf(const String& Value) override;
    bool EditInsert(const String& Value) override;
    bool EditDelete(bool Backward, bool Word) override;
    void EditKeyDown(WORD Key, TShiftState Shift) override;
    // A mask composes only where the next slot takes letters: a digits-only slot refuses it.
    bool CanCompose() override;
    void DoEnter() override;
    void CMExit(TMessage& Message) override;

private:
    // Stores a new edit text with the caret at Caret, as the user's change.
    void ApplyEditText(const String& Value, int Caret);
    String Conform(const String& Value) const;

    TEditMask FMask;
    String FOldValue;
    // Expires with the edit: a deferred validation finds out whether it still exists.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
