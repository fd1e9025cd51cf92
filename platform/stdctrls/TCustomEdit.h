#pragma once
// The edit control: one line of text, or several with ES_MULTILINE, with a caret, a selection
// made with the mouse or the keys, the editing keys, the clipboard and one level of undo.
// The window's style decides the layout: ES_MULTILINE breaks lines, and a multi-line edit
// without ES_AUTOHSCROLL wraps words at the right edge of its formatting rectangle instead of
// scrolling sideways; ES_LEFT / ES_CENTER / ES_RIGHT align the lines; ES_READONLY refuses
// changes. The edit messages (EM_SETSEL, EM_REPLACESEL, EM_SETRECTNP ...) and WM_SETTEXT /
// WM_GETTEXT behave as the platform's edit does.
//
// Input: WM_KEYDOWN goes through KeyDown / OnKeyDown first (a handler that sets Key to 0 keeps
// it from the edit), then to the edit's own key handling; WM_CHAR likewise through KeyPress.
// Every change of the text by the user sets Modified and fires OnChange once.
//
// The input method: a composition (WM_IME_STARTCOMPOSITION ... WM_IME_ENDCOMPOSITION) is drawn
// at the caret, underlined, and is no part of Text until the input method commits it as
// characters. While the edit has the focus it tells the input method where its caret stands,
// and asks for the ImeMode it wants (restoring the earlier state when it loses the focus).

#include "ImeMode.h"
#include "TControlCanvas.h"
#include "TCustomEditBuffer.h"
#include "TWinControl.h"
#include "TickrowExport.h"

#include <memory>
#include <optional>
#include <vector>

// Edit messages beyond the common ones.
enum : UINT {
    EM_SETRECT = 0x00B3,
    EM_SETRECTNP = 0x00B4,
    EM_SCROLLCARET = 0x00B7,
    EM_GETMODIFY = 0x00B8,
    EM_SETMODIFY = 0x00B9,
    EM_GETLINECOUNT = 0x00BA,
    EM_REPLACESEL = 0x00C2,
    EM_CANUNDO = 0x00C6,
    EM_UNDO = 0x00C7,
    EM_GETLIMITTEXT = 0x00D5,
    WM_CUT = 0x0300,
    WM_COPY = 0x0301,
    WM_PASTE = 0x0302,
    WM_CLEAR = 0x0303,
    WM_UNDO = 0x0304,
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TICKROW_API TCustomEdit : public TWinControl {
public:
    using Inherited = TWinControl;

    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // ---- selection (positions in UTF-16 units)
    int SelStart() const { return FBuffer.SelStart(); }
    void SetSelStart(int Value);
    int SelLength() const { return FBuffer.SelLength(); }
    void SetSelLength(int Value);
    String SelText() const { return FBuffer.SelText(); }
    // Replaces the selection as typing would, but also in a read-only edit.
    virtual void SetSelText(const String& Value);
    // The caret: the moving end of the selection.
    int CaretPosition() const { return FBuffer.Caret(); }
    void SelectAll();
    void ClearSelection();
    void Clear();

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const { return FBuffer.CanUndo(); }
    void Undo();

    // ---- settings
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    // 0: no limit. Limits what the user types and pastes, not Text. EInvalidOperation for a
    // negative limit.
    int MaxLength() const { return FBuffer.MaxLength(); }
    void SetMaxLength(int Value);
    // Select all text when the edit gets the focus from the keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Hide the selection while the edit does not have the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    // Shown instead of every character when not 0.
    char16_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char16_t Value);

    // ---- layout, for painting and for aiming at text
    // The window style now in effect (from the window, or CreateParams before it exists).
    DWORD EditStyle() const;
    bool IsMultiline() const { return (EditStyle() & ES_MULTILINE) != 0; }
    // Lines as shown, in text positions.
    const std::vector<TEditLine>& Lines() const;
    int LineHeight() const;
    // The formatting rectangle the text is laid out in (client coordinates).
    TRect FormatRect() const;
    // The client point of the top left of the character at Pos (its line's top).
    TPoint PosToClient(int Pos) const;
    // The text position nearest to a client point.
    int ClientToPos(TPoint P) const;
    // The first shown line and the horizontal scroll in pixels.
    int TopLine() const { return FTopLine; }
    int ScrollX() const { return FScrollX; }

    // What the window shows: readers get this, never a password in the clear.
    String ShownText() const { return DisplayText(); }
    // The text being composed at the caret; empty when none.
    const String& CompositionText() const { return FComposition; }

    // What the edit asks of the input method while it has the focus: imOpen and the script
    // modes (imHanguel ...) open it, imClose, imDisable and the Latin modes close it,
    // imDontCare leaves it as the user had it. The name is kept for the program to read; the
    // input method is not switched by name.
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value);
    const TImeName& ImeName() const { return FImeName; }
    void SetImeName(const TImeName& Value) { FImeName = Value; }

    TNotifyEvent OnChange;

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    String GetText() const override { return FBuffer.Text(); }
    void SetTextBuf(const String& Value) override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();

    // Fired after the text changed (OnChange).
    virtual void Change();
    // May the user change the text now? (False when read-only.)
    virtual bool EditCanModify();
    // The editing actions the keys, the clipboard and EM_REPLACESEL map onto; a masked edit
    // replaces them. Each answers whether the text changed.
    virtual bool EditInsert(const String& Value);
    virtual bool EditDelete(bool Backward, bool Word);
    // What the edit shows for the text (the password character, the mask's blanks ...).
    virtual String DisplayText() const;

    // Whether a composition may start here now: the text may change and is not a password.
    virtual bool CanCompose();
    virtual void WMImeStartComposition(TMessage& Message);
    virtual void WMImeComposition(TMessage& Message);
    virtual void WMImeEndComposition(TMessage& Message);

    // The edit's own handling of a key after KeyDown / OnKeyDown left it.
    virtual void EditKeyDown(WORD Key, TShiftState Shift);
    virtual void EditChar(char16_t Ch);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoEnter() override;
    void WMKeyDown(TWMKey& Message) override;
    void WMChar(TWMKey& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void WMSetText(TWMSetText& Message) override;
    void WMSize(TWMSize& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    virtual void WMTimer(TWMTimer& Message);
    // The edit messages: EM_* and the clipboard's WM_CUT ... WM_UNDO.
    virtual void EditMessage(TMessage& Message);

    // After the caret moved or the text changed: scroll the caret into view, restart the
    // blink, repaint. TextChanged also sets Modified and fires Change.
    void CaretMoved();
    void TextChanged();
    void InvalidateLayout() { FLinesValid = false; }

    TCustomEditBuffer& Buffer() { return FBuffer; }
    const TCustomEditBuffer& Buffer() const { return FBuffer; }
    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    // The WM_TIMER id of the caret's blink.
    static constexpr std::uintptr_t CaretTimerID = 1;

    void SyncBuffer() const;
    // The shown text with the composition laid in at the caret, and positions in it.
    String LayoutText() const;
    int ShownPos(int Pos) const;
    int ShownCaret() const { return FBuffer.Caret() + FCompositionCursor; }
    TPoint ShownPosToClient(int Pos) const;
    // The composing text's place, or the caret's when nothing is composed (client coordinates).
    TRect CompositionRect() const;
    void TellCaretRect();
    void ApplyImeMode();
    void RestoreImeMode();
    void ScrollCaretIntoView();
    int LineOffset(const TEditLine& Line) const;
    // The width of shown line Index, measured once per layout.
    int LineWidth(int Index) const;
    int MeasureText(std::u16string_view Text) const;
    void SetCaretTimer(bool On);
    void MoveVertically(int Lines, bool Extend);
    bool Wraps() const;
    char16_t ConvertCase(char16_t Ch) const;

    mutable TCustomEditBuffer FBuffer;
    std::unique_ptr<TControlCanvas> FCanvas;
    mutable std::vector<TEditLine> FLines;
    mutable std::vector<int> FLineWidths;
    mutable bool FLinesValid = false;
    mutable int FLayoutWidth = -1;

    bool FModified = false;
    bool FReadOnly = false;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FHideSelection = true;
    TEditCharCase FCharCase = ecNormal;
    char16_t FPasswordChar = 0;

    String FComposition;
    int FCompositionCursor = 0;
    TImeMode FImeMode = imDontCare;
    TImeName FImeName;
    // The input method's state before the edit asked for its mode, restored on leaving.
    std::optional<bool> FImeRestore;

    bool FHasFormatRect = false;
    TRect FFormatRect;
    int FTopLine = 0;
    int FScrollX = 0;
    int FGoalX = -1;
    bool FCaretOn = false;
    bool FSelecting = false;
    bool FMouseFocusing = false;
    bool FWordSelecting = false;
    int FWordAnchorStart = 0;
    int FWordAnchorEnd = 0;
};
