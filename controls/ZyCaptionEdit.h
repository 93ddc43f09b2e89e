#pragma once
// TZyCaptionEdit: a single-line edit for a rich caption. It stores the caption with its codes,
// shows it formatted as the painter draws it, and lets the user type, delete, select and switch the
// seven attributes without ever seeing a code.
//
// The caret and the selection count display characters; the caption is reached through the
// painter's record (display text, character positions, caption positions and code marks). That
// record is measured again after every change of the caption, so it never describes an older one.
//
// An attribute switched at the caret without a selection puts its code into the caption at once
// and stays pending: the next text typed there gets it, and the caret-changed event already reports
// it. Whenever a code lands directly before a shown blank an extra blank goes with it, because the
// painter swallows one blank after a code; no typed blank is ever lost. A backslash the painter
// drops (one at the end, or before a character that forms no code) shows nothing, so it goes
// whenever text put after it or the removal of the character after it would make it a code.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/widgets/edit.h"
#include "plot/ZyLabel.h"

using TZyOnCaretChangedEvent = TDelegate<void(bool Bold, bool Italic, bool Underline, bool StrikeOut, bool Subscript,
                                              bool Superscript, bool SymbolFont)>;

class TZyCaptionEdit : public TCustomEdit {
public:
    explicit TZyCaptionEdit(TComponent* AOwner);
    ~TZyCaptionEdit() override;

    // The rich caption being edited; SetText is its writer (malformed UTF-8 is stored repaired).
    const TZyCaption& Caption() const { return FCaption; }
    void SetText(const TZyCaption& Value);
    // The display text of the caption, codes removed.
    const std::string& Text() const { return FText; }

    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool Value);

    // Caret and selection in display characters; the caret is 0..Length(Text).
    int CaretPos() const { return FCaretPos; }
    int SelStart() const { return FCaptionRec.SelStart; }
    int SelEnd() const { return FCaptionRec.SelEnd; }
    int ScrollOffset() const { return FScrollOffset; }
    // The painter's record of the current caption.
    const TZyCaptionRec& CaptionRec() const { return FCaptionRec; }

    // The selection in caption terms: its 1-based start (the caret without a selection), its length
    // in caption characters and its text with the codes inside it.
    int GetSelStart() const override;
    int GetSelLength() const override;
    std::string GetSelText() const override;
    // Replaces the selection by caption text, as Insert does.
    void SetSelText(const std::string& Value) override { Insert(Value); }
    // Display indices; start 0 and end -1 select everything. Both are kept inside the text.
    void SetSel(int Start, int End);

    // Whether the attribute is on at display character i (-1: before the first one); at the
    // caret (i = CaretPos - 1) a pending attribute counts.
    bool IsBold(int i) const;
    bool IsItalic(int i) const;
    bool IsUnderline(int i) const;
    bool IsStrikeout(int i) const;
    bool IsSuperscript(int i) const;
    bool IsSubscript(int i) const;
    bool IsSymbolFont(int i) const;

    // Inserts caption text (codes included) at the caret, replacing the selection; malformed UTF-8
    // is inserted repaired.
    void Insert(const std::string& S);
    // Deletes the selection; false when there is none.
    bool SelectionCleared();
    void DoBackspace();
    void DeleteAtCaret();
    void DeleteToEnd();
    // Writes the caption anew from the display text and the code marks.
    void RebuildText();
    void Undo();
    void NoSelection();
    void SelectAll();

    // The attribute commands: on the selection, or pending at the caret.
    void BoldAtrribute();
    void ItalicAtrribute();
    void UnderlineAtrribute();
    void StrikeoutAtrribute();
    void SymbolAtrribute();
    void SubscriptAtrribute();
    void SuperscriptAtrribute();

    void CopyToClipBoard();
    void CutToClipBoard();
    void PasteFromClipBoard();

    // The dialog code of the control for the focus handling of its form.
    int GetDlgCode() const override;

    TZyOnCaretChangedEvent OnCaretChanged;

protected:
    void PaintWindow(cairo_surface_t* Surface, const TRect& Clip) override;
    void Paint() override;

    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void SysKeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void UpdateCaret() override { DoCaret(); }

private:
    // The seven attributes in the order of the caret-changed event.
    enum Attribute { aBold, aItalic, aUnderline, aStrikeOut, aSubscript, aSuperscript, aSymbol, AttributeCount };

    // Text model (ZyCaptionEditText.cpp).
    int DisplayLength() const { return static_cast<int>(FDisplay.size()); }
    bool IsDisplayBackslash(int i) const;
    // 0-based caption index where display character i begins (a literal backslash: its first half).
    int CaptionStartOf(int i) const;
    // 0-based caption index just after display character i; 0 for i = -1.
    int CaptionAfter(int i) const;
    int CaptionLength() const;
    std::vector<bool>& Codes(Attribute A);
    const std::vector<bool>& Codes(Attribute A) const;
    // The caret inside 0..Length(Text).
    int Caret() const;
    bool StartState(Attribute A) const;
    bool IsAttribute(Attribute A, int i) const;
    void InsertCaptionText(int At, const std::string& S);
    void EraseCaptionText(int At, int Count);
    void CaptionEdited();
    void Measure();
    void ToggleAtCaret(Attribute A);
    void ToggleOnSelection(Attribute A);
    void ShiftOnSelection(Attribute A, Attribute Other);
    void AttributeCommand(Attribute A);
    bool HasSelection() const { return FCaptionRec.SelStart < FCaptionRec.SelEnd; }
    void ClampCaretAndSelection();

    // Window side (ZyCaptionEdit.cpp).
    // Repaints now; without a window only the caret is brought up to date.
    void Redraw();
    void DoCaret();
    void ReportCaret();
    void ScrollTo(int X);
    int PointToCaretPos(int X) const;
    int MouseCaretPos() const;
    void CursorBeginWord();
    void CursorBeginNextWord();
    void MoveCaret(int Pos);
    void CaretLeft();
    void CaretRight();
    void CaretWordLeft();
    void CaretWordRight();
    void SelectCharLeft();
    void SelectCharRight();
    void SelectWordLeft();
    void SelectWordRight();
    void SelectToStart();
    void SelectToEnd();
    void BeginSelection();
    void MoveSelectionEnd(int NewCaret, bool TowardsStart);
    void AfterCaretMove();
    bool HandleKey(Word Key, TShiftState Shift);
    void DeleteKey(TShiftState Shift);

    TZyCaptionRec FCaptionRec;
    std::unique_ptr<TCanvas> FEditCanvas = std::make_unique<TCanvas>();
    std::vector<std::string> FDisplay;  // the display characters of FCaptionRec.Text
    bool FCharMetricsMeasured = false;
    bool FHasFocus = false;
    bool FInsertMode = true;
    bool FCaptionChanged = false;
    bool FSelecting = false;
    bool FPainted = false;
    int FCaretPos = -1;
    int FScrollOffset = 0;
    int FCharWidth = 10;
    int FCharHeight = 10;
    int FMouseAnchor = -1;
    int FPendingPos = -1;  // 0-based caption index where typed text goes after a code at the caret
    std::array<bool, AttributeCount> FPending{};
    TZyCaption FCaption;
    std::string FUndoCaption;
    std::string FText;
    TColor FEnabledFontColor = clWindowText;
};
