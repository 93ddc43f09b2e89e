#pragma once
// TCustomEdit: a single-line text editor drawn by the library itself (there is no system edit
// window). It keeps a caret and a selection in characters (code points) of Text, types, deletes,
// moves by characters and words, and copies, cuts and pastes through the clipboard.
//
// Every change of Text, typed or set in code, runs the virtual Change (which fires OnChange) at
// once, and only when the text really differs. The selection is clamped to the new text.
//
// The work is split so that a subclass can take over any piece:
// - KeyDown / KeyPress fire the user's events first; a key they leave over goes to EditKey /
//   EditChar, which do what the editor does with it.
// - MouseDown / MouseMove place the caret and drag a selection; DblClick selects a word.
// - Paint draws the frame, the text and the selection band in EditRect; UpdateCaret places the
//   caret while the edit has the focus.
// - The selection is read and written through the virtual GetSel... / SetSel... pairs.
// Characters below U+0020 and U+007F are never typed or pasted into the text.

#include <string>

#include "platform/widgets/customcontrol.h"

class TCustomEdit : public TCustomControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    // Selection: SelStart is the first selected character (the caret when nothing is selected),
    // SelLength the count. Setting SelStart empties the selection; SetSelText replaces it.
    virtual int GetSelStart() const;
    virtual int GetSelLength() const;
    virtual std::string GetSelText() const;
    virtual void SetSelStart(int Value);
    virtual void SetSelLength(int Value);
    virtual void SetSelText(const std::string& Value);
    int SelStart() const { return GetSelStart(); }
    int SelLength() const { return GetSelLength(); }
    std::string SelText() const { return GetSelText(); }
    void SelectAll();
    void ClearSelection() { SetSelText(""); }

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // The most characters the user may type or paste (0: no limit); text set in code is kept whole.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Select the whole text when the edit gets the focus.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    // Where the caret would go for a client point's X: before the character whose middle lies right
    // of it.
    int CharAtX(int X);

    TNotifyEvent OnChange;

protected:
    // The text changed; fires OnChange.
    virtual void Change();
    void TextChanged() override;

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    // Editing keys: arrows, Home, End, Delete (Shift: cut), Ctrl+Insert (copy), Shift+Insert (paste).
    virtual void EditKey(Word& Key, TShiftState Shift);
    // Typed characters: Backspace, Ctrl+A/C/V/X and printable characters.
    virtual void EditChar(char32_t& Key);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void FontChanged() override;
    void EnabledChanged() override;

    void Paint() override;
    // The client area the text is drawn and clipped in.
    virtual TRect EditRect() const;
    // Creates, places and shows the caret while focused.
    virtual void UpdateCaret();

    // Replaces the selection by Text as if the user typed it (MaxLength and ReadOnly apply).
    void TypeText(const std::u32string& Text);
    // The caret (the end of the selection that moves) and the anchor (the end that stays).
    int CaretPos() const { return FCaret; }
    void MoveCaret(int Pos, bool Extend);
    // The text as characters.
    std::u32string Chars() const;

private:
    void ReplaceSelection(const std::u32string& With);
    void ClampSelection();
    int WordStart(int Pos) const;
    int WordEnd(int Pos) const;
    int TextX(const std::u32string& chars, int Count);
    void ScrollToCaret();
    void PrepareFont();

    int FCaret = 0;
    int FAnchor = 0;
    int FScroll = 0;  // pixels of text scrolled out on the left
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FAutoSelect = true;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};
