/*
 * Keeps the grid's text in one row-major vector of ColCount × RowCount strings, plus one width per
 * column and one shared row height, and converts between cells and client pixels (ColLeft, RowTop,
 * CellRect, MouseCoord) from the scroll position FTopRow/FLeftCol. Select is the one path that
 * moves the current cell: it clamps into the non-fixed cells, ends an edit when the cell changes,
 * sets the anchor and calls ScrollIntoView, which re-places the editor and invalidates. The mouse
 * and key handlers turn input into Select calls, column sizing, paging or opening the editor.
 * Editing compares the editor against FEditOriginal, so the cell is written and OnSetEditText
 * fired only when the text differs. Paint fills the cell area with the grid-line colour, paints
 * each visible cell over it, then draws the scroll bar.
 */
#include "platform/widgets/grid.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

namespace {

// The defaults given here equal the member initializers in the header, so a fresh grid already
// matches them.
const TClassInfo* const stringGridClass = RegisterClass<TStringGrid, TCustomControl>([](auto& c) {
    c.Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount).Default(5);
    c.Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount).Default(5);
    c.Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols).Default(1);
    c.Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows).Default(1);
    c.Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth).Default(64);
    c.Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight).Default(24);
});

}  // namespace

TStringGrid::TStringGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    // With the default 5 × 5 this makes 25 empty cells; FColWidths already starts with 5 entries
    // in the header.
    FCells.resize(static_cast<std::size_t>(FColCount * FRowCount));
}

// Row-major: with 5 columns, cell (2, 3) is at 3 * 5 + 2 = 17. It throws before any vector access,
// so Cells and SetCells never read outside FCells.
std::size_t TStringGrid::Index(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
        throw EInvalidOperation("Grid index out of range");
    return static_cast<std::size_t>(ARow) * static_cast<std::size_t>(FColCount) + static_cast<std::size_t>(ACol);
}

std::string TStringGrid::Cells(int ACol, int ARow) const { return FCells[Index(ACol, ARow)]; }

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    std::string& cell = FCells[Index(ACol, ARow)];
    // Setting the same text returns early: no repaint and no change to the editor.
    if (cell == Value) return;
    // The editor of this cell shows the new text unless the user changed it.
    if (FEditing && ACol == FCol && ARow == FRow && FEditor->Text() == FEditOriginal) {
        FEditOriginal = Value;
        FEditor->SetText(Value);
    }
    cell = Value;
    Invalidate();
}

// Builds a new vector and moves over the block that both sizes share. For example, 5 × 5 to 7 × 3
// keeps rows 0–2 and columns 0–4, each at r * 7 + c.
void TStringGrid::Resize(int Cols, int Rows) {
    Cols = std::max(Cols, 1);
    Rows = std::max(Rows, 1);
    std::vector<std::string> cells(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows));
    for (int r = 0; r < std::min(Rows, FRowCount); ++r)
        for (int c = 0; c < std::min(Cols, FColCount); ++c)
            cells[static_cast<std::size_t>(r * Cols + c)] = std::move(FCells[Index(c, r)]);
    FCells = std::move(cells);
    // Existing widths stay; only added columns get DefaultColWidth.
    FColWidths.resize(static_cast<std::size_t>(Cols), FDefaultColWidth);
    FColCount = Cols;
    FRowCount = Rows;
    // At least one non-fixed column and row must remain, so with one column FFixedCols drops to 0.
    FFixedCols = std::min(FFixedCols, Cols - 1);
    FFixedRows = std::min(FFixedRows, Rows - 1);
    // Select re-clamps the current cell and the anchor into the new bounds and scrolls.
    Select(FCol, FRow);
}

void TStringGrid::SetColCount(int Value) { Resize(Value, FRowCount); }
void TStringGrid::SetRowCount(int Value) { Resize(FColCount, Value); }

void TStringGrid::SetFixedCols(int Value) {
    // The upper bound leaves one non-fixed column; the horizontal view then starts at the first
    // non-fixed column.
    FFixedCols = std::clamp(Value, 0, FColCount - 1);
    FLeftCol = FFixedCols;
    Select(FCol, FRow);
}

void TStringGrid::SetFixedRows(int Value) {
    FFixedRows = std::clamp(Value, 0, FRowCount - 1);
    FTopRow = FFixedRows;  // the view starts again below the fixed rows
    Select(FCol, FRow);
}

void TStringGrid::SetDefaultColWidth(int Value) {
    FDefaultColWidth = std::max(Value, 1);
    // Overwrites every column, including widths set one by one or by dragging.
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    PlaceEditor();
    Invalidate();
}

int TStringGrid::ColWidths(int ACol) const {
    if (ACol < 0 || ACol >= FColCount) throw EInvalidOperation("Grid index out of range");
    return FColWidths[static_cast<std::size_t>(ACol)];
}

void TStringGrid::SetColWidths(int ACol, int Value) {
    if (ACol < 0 || ACol >= FColCount) throw EInvalidOperation("Grid index out of range");
    // Zero is allowed here, unlike DefaultColWidth, which is at least 1.
    FColWidths[static_cast<std::size_t>(ACol)] = std::max(Value, 0);
    PlaceEditor();
    Invalidate();
}

void TStringGrid::SetLeftCol(int Value) {
    FLeftCol = std::clamp(Value, FFixedCols, FColCount - 1);
    PlaceEditor();
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int Value) {
    // A height of at least 1 keeps the row pitch positive for the divisions in VisibleRowCount and
    // MouseCoord.
    FDefaultRowHeight = std::max(Value, 1);
    ScrollIntoView();
}

void TStringGrid::SetGridLineWidth(int Value) {
    // Zero is allowed; the pitch is still at least the row height.
    FGridLineWidth = std::max(Value, 0);
    Invalidate();
}

void TStringGrid::SetOptions(TGridOptions Value) {
    FOptions = Value;
    // Turning goEditing off commits through HideEditor; turning goAlwaysShowEditor on while
    // focused opens the editor at once.
    if (!Editable()) HideEditor();
    else if (FOptions.Contains(goAlwaysShowEditor) && Focused()) ShowEditor();
    Invalidate();
}

void TStringGrid::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    Invalidate();
}

void TStringGrid::SetCol(int Value) { Select(Value, FRow); }
void TStringGrid::SetRow(int Value) { Select(FCol, Value); }

void TStringGrid::Select(int ACol, int ARow, bool Extend) {
    // Both coordinates are clamped, so key moves past an edge keep the cell where it is.
    const int col = std::clamp(ACol, FFixedCols, FColCount - 1);
    const int row = std::clamp(ARow, FFixedRows, FRowCount - 1);
    // The edit ends only on a real move; selecting the same cell again keeps the typed text.
    if (col != FCol || row != FRow) EndEdit();
    FCol = col;
    FRow = row;
    // Without Extend, or without goRangeSelect, the anchor follows the current cell and the
    // selection is that one cell.
    if (!Extend || !FOptions.Contains(goRangeSelect)) {
        FAnchorCol = FCol;
        FAnchorRow = FRow;
    }
    // Re-clamped because Resize and the fixed-count setters call Select after the bounds have
    // changed.
    FAnchorCol = std::clamp(FAnchorCol, FFixedCols, FColCount - 1);
    FAnchorRow = std::clamp(FAnchorRow, FFixedRows, FRowCount - 1);
    ScrollIntoView();
}

TGridRect TStringGrid::Selection() const {
    // Normalises the corners: current (2, 4) with anchor (4, 1) gives {2, 1, 4, 4}.
    return {std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
            std::max(FRow, FAnchorRow)};
}

void TStringGrid::SetSelection(const TGridRect& Value) {
    // Select resets the anchor to the current cell; the lines below then overwrite it with the
    // top-left corner.
    Select(Value.Right, Value.Bottom);
    FAnchorCol = std::clamp(Value.Left, FFixedCols, FColCount - 1);
    FAnchorRow = std::clamp(Value.Top, FFixedRows, FRowCount - 1);
    Invalidate();
}

bool TStringGrid::InSelection(int ACol, int ARow) const {
    const TGridRect r = Selection();
    return ACol >= r.Left && ACol <= r.Right && ARow >= r.Top && ARow <= r.Bottom;
}

void TStringGrid::SetTopRow(int Value) {
    // The last top row that still fills the view: 20 rows, 1 fixed and 5 visible give 15, so rows
    // 15–19 show.
    const int last = std::max(FFixedRows, FRowCount - std::max(VisibleRowCount(), 1));
    FTopRow = std::clamp(Value, FFixedRows, last);
    Invalidate();
}

int TStringGrid::VisibleRowCount() const {
    // Counts only complete rows: ClientHeight 120, pitch 25 and 1 fixed row leave 95 pixels, so 3
    // rows.
    const int pitch = FDefaultRowHeight + FGridLineWidth;
    const int free = ClientHeight() - FFixedRows * pitch;
    return std::max(free / pitch, 0);
}

bool TStringGrid::ScrollBarShown() const {
    // Only the vertical bar exists, so ssHorizontal never shows one.
    return (FScrollBars == ssVertical || FScrollBars == ssBoth) && FRowCount - FFixedRows > VisibleRowCount();
}

void TStringGrid::ScrollIntoView() {
    const int visible = std::max(VisibleRowCount(), 1);
    // Scrolls as little as possible: with 3 visible rows and top row 1, selecting row 5 makes row
    // 3 the top.
    if (FRow < FTopRow) FTopRow = FRow;
    else if (FRow >= FTopRow + visible) FTopRow = FRow - visible + 1;
    FTopRow = std::max(FTopRow, FFixedRows);
    // Columns: the current one's right edge inside the cells' area, unless it is wider.
    const int cellsRight = ClientWidth() - (ScrollBarShown() ? ScrollBarWidth : 0);
    FLeftCol = std::clamp(FLeftCol, FFixedCols, FColCount - 1);
    if (FCol < FLeftCol) FLeftCol = FCol;
    while (FLeftCol < FCol && ColLeft(FCol) + ColWidths(FCol) > cellsRight) ++FLeftCol;
    PlaceEditor();
    Invalidate();
}

int TStringGrid::ColLeft(int ACol) const {
    const int pitch = FGridLineWidth;
    int left = 0;
    // Fixed columns always come first, each followed by a grid line. With widths 64, line width 1,
    // 1 fixed column and LeftCol 3, ColLeft(5) is 65 + 65 + 65 = 195.
    for (int c = 0; c < std::min(ACol, FFixedCols); ++c) left += ColWidths(c) + pitch;
    if (ACol < FFixedCols) return left;
    // Columns between the fixed ones and FLeftCol take no space; CellRect rejects them.
    for (int c = FLeftCol; c < ACol; ++c) left += ColWidths(c) + pitch;
    return left;
}

int TStringGrid::RowTop(int ARow) const {
    const int pitch = FDefaultRowHeight + FGridLineWidth;
    if (ARow < FFixedRows) return ARow * pitch;
    // Fixed rows 1, top row 4 and pitch 25 put row 6 at (1 + 6 − 4) * 25 = 75.
    return (FFixedRows + ARow - FTopRow) * pitch;
}

TRect TStringGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
    if (ARow >= FFixedRows && ARow < FTopRow) return {};
    if (ACol >= FFixedCols && ACol < FLeftCol) return {};
    const int left = ColLeft(ACol);
    const int top = RowTop(ARow);
    // A cell that only starts inside the client area keeps its full size; Paint's clip trims the
    // part outside.
    if (top >= ClientHeight() || left >= ClientWidth()) return {};
    return {left, top, left + ColWidths(ACol), top + FDefaultRowHeight};
}

TGridCoord TStringGrid::MouseCoord(int X, int Y) const {
    const int cellsRight = ClientWidth() - (ScrollBarShown() ? ScrollBarWidth : 0);
    // Points in the scroll-bar strip or at negative coordinates hit no cell.
    if (X < 0 || Y < 0 || X >= cellsRight) return {-1, -1};
    int col = -1;
    for (int c = 0; c < FColCount; ++c) {
        if (c >= FFixedCols && c < FLeftCol) continue;
        const int left = ColLeft(c);
        // The grid line to a column's right counts as part of that column, so a click on a line
        // picks the column on its left.
        if (X >= left && X < left + ColWidths(c) + FGridLineWidth) {
            col = c;
            break;
        }
    }
    const int slot = Y / (FDefaultRowHeight + FGridLineWidth);
    // Y = 80 with pitch 25 gives slot 3; with 1 fixed row and top row 4 that is row 6.
    const int row = slot < FFixedRows ? slot : FTopRow + slot - FFixedRows;
    if (col < 0 || row >= FRowCount) return {-1, -1};
    return {col, row};
}

int TStringGrid::SizingColumnAt(int X, int Y) const {
    // Sizing works only inside the band of fixed rows, within 2 pixels of a right edge; the first
    // column in order wins.
    if (!FOptions.Contains(goColSizing) || Y >= FFixedRows * (FDefaultRowHeight + FGridLineWidth)) return -1;
    for (int c = 0; c < FColCount; ++c) {
        if (c >= FFixedCols && c < FLeftCol) continue;
        const int edge = ColLeft(c) + ColWidths(c);
        if (X >= edge - 2 && X <= edge + 2) return c;
    }
    return -1;
}

void TStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (CanFocus() && !Focused()) SetFocus();
    // The scroll bar is checked before any cell, so clicks on it never select.
    if (Button == mbLeft && ScrollBarShown() && X >= ClientWidth() - ScrollBarWidth) {
        // The bar pages: above its middle up, below it down.
        const int page = std::max(VisibleRowCount(), 1);
        // The page direction depends on which half of the client height was clicked, not on where
        // the thumb is.
        SetTopRow(Y < ClientHeight() / 2 ? FTopRow - page : FTopRow + page);
    } else if (Button == mbLeft && (FSizingCol = SizingColumnAt(X, Y)) >= 0) {
        // Stores the offset so that MouseMove sets width = X − start: an edge at 130 with width 64
        // and X = 129 gives 65, and moving to 150 gives 85.
        FSizingStart = X - ColWidths(FSizingCol);
    } else if (Button == mbLeft) {
        const TGridCoord cell = MouseCoord(X, Y);
        // Clicks on fixed cells, or outside the cells ({-1, -1}), do not move the selection.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
            Select(cell.X, cell.Y, Shift.Contains(ssShift));
            FSelecting = FOptions.Contains(goRangeSelect);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
    if (FSizingCol >= 0) {
        // SetColWidths clamps the width to 0 or more when dragged past the column's left edge.
        SetColWidths(FSizingCol, X - FSizingStart);
    } else if (FSelecting) {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows) Select(cell.X, cell.Y, true);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FSizingCol = -1;
    FSelecting = false;
    // Select may have ended the edit, so a left release opens the editor again on the current
    // cell.
    if (FOptions.Contains(goAlwaysShowEditor) && Button == mbLeft) ShowEditor();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TStringGrid::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const bool extend = Shift.Contains(ssShift);
    const int page = std::max(VisibleRowCount(), 1);
    switch (Key) {
        case VK_LEFT: Select(FCol - 1, FRow, extend); break;
        case VK_RIGHT: Select(FCol + 1, FRow, extend); break;
        case VK_UP: Select(FCol, FRow - 1, extend); break;
        case VK_DOWN: Select(FCol, FRow + 1, extend); break;
        case VK_PRIOR: Select(FCol, FRow - page, extend); break;
        case VK_NEXT: Select(FCol, FRow + page, extend); break;
        // Enter commits but keeps FEditing, so the editor stays open on the same cell.
        case VK_RETURN: CommitEdit(); break;
        // Other keys leave the editor alone.
        default: return;
    }
    if (FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TStringGrid::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    // Control characters and DEL never open the editor.
    if (!Editable() || Key < U' ' || Key == 0x7F) return;
    // A character typed on the grid opens the editor with it in place of the cell's text.
    ShowEditor();
    FEditor->SetText("");
    FEditor->TypeChar(Key);
    // Clears the character so it counts as handled.
    Key = 0;
}

void TStringGrid::DoEnter() {
    TCustomControl::DoEnter();
    if (FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TStringGrid::DoExit() {
    TCustomControl::DoExit();
    // Focus moving into the grid's own editor does not leave the cell, so nothing is committed
    // then.
    if (FEditor == nullptr || !FEditor->Focused()) CommitEdit();
}

// This is the size-change override, not the private Resize(Cols, Rows); it only re-places the
// editor.
void TStringGrid::Resize() {
    TCustomControl::Resize();
    PlaceEditor();
}

// ---- editing -----------------------------------------------------------------------------------

bool TStringGrid::EditorMode() const { return FEditing; }

void TStringGrid::ShowEditor() {
    if (!Editable()) return;
    // The editor is created on first use and stays for the grid's life; later calls reuse it.
    if (FEditor == nullptr) FEditor = new TInplaceEdit(this);
    // The baseline is taken only when an edit starts, so calling again keeps text already typed.
    if (!FEditing) {
        FEditing = true;
        FEditOriginal = Cells(FCol, FRow);
        FEditor->SetText(FEditOriginal);
        FEditor->SelectAll();
    }
    PlaceEditor();
    FEditor->SetVisible(true);
    // The focus moves to the editor only when the grid already has it.
    if (Focused() && FEditor->CanFocus()) {
        FEditor->SetFocus();
        FEditor->SelectAll();
    }
}

void TStringGrid::HideEditor() {
    EndEdit();
    if (FEditor != nullptr) FEditor->SetVisible(false);
}

void TStringGrid::CommitEdit() {
    if (!FEditing || FEditor == nullptr) return;
    const std::string text = FEditor->Text();
    // Unchanged text writes nothing and fires no event.
    if (text == FEditOriginal) return;
    // Updated before SetCells, so that SetCells sees the editor as unchanged and simply keeps it
    // in step.
    FEditOriginal = text;
    SetCells(FCol, FRow, text);
    SetEditText(FCol, FRow, text);
    // The handler may have rewritten the cell: the editor shows what the cell holds now.
    if (FEditing) {
        FEditOriginal = Cells(FCol, FRow);
        FEditor->SetText(FEditOriginal);
    }
}

// After this the editor may still be visible, but the next ShowEditor takes a fresh baseline.
void TStringGrid::EndEdit() {
    CommitEdit();
    FEditing = false;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

void TStringGrid::PlaceEditor() {
    if (FEditor == nullptr) return;
    const TRect r = CellRect(FCol, FRow);
    // A cell scrolled out of view shrinks the editor to nothing without hiding it.
    if (EmptyRect(r)) {
        FEditor->SetBounds(0, 0, 0, 0);
        return;
    }
    FEditor->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // Outside an edit the editor follows the cell's text, so a visible editor never shows another
    // cell's value.
    if (!FEditing) FEditor->SetText(Cells(FCol, FRow));
}

TInplaceEdit::TInplaceEdit(TStringGrid* Grid) : TCustomEdit(Grid), FGrid(Grid) {
    SetParent(Grid);
    // Stays hidden until ShowEditor.
    SetVisible(false);
}

void TInplaceEdit::TypeChar(char32_t Key) { TypeText(std::u32string(1, Key)); }

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    switch (Key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_RETURN:
        case VK_TAB:
            // The grid's KeyDown moves or commits, which ends the edit through Select. Left and
            // Right stay here to move the caret.
            FGrid->KeyDown(Key, Shift);
            Key = 0;
            return;
        case VK_ESCAPE:
            // Esc restores the baseline text but does not end the edit.
            SetText(FGrid->FEditOriginal);
            SelectAll();
            Key = 0;
            return;
        default: TCustomEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::DoExit() {
    TCustomEdit::DoExit();
    if (!FGrid->Focused()) FGrid->CommitEdit();
}

void TStringGrid::PaintCell(TCanvas* Canvas, int ACol, int ARow, const TRect& R) {
    // Fixed cells get the button face, selected non-fixed cells the highlight, and all others the
    // grid's colour.
    const bool fixed = ACol < FFixedCols || ARow < FFixedRows;
    const bool selected = !fixed && InSelection(ACol, ARow);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(fixed ? clBtnFace : selected ? clHighlight : Color());
    Canvas->FillRect(R);
    Canvas->Font()->Assign(Font());
    if (selected) Canvas->Font()->SetColor(clHighlightText);
    // The clear brush keeps the fill behind the text, which is inset by 2 pixels.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(R.Left + 2, R.Top + 2, FCells[Index(ACol, ARow)]);
}

void TStringGrid::Paint() {
    TCanvas* canvas = Canvas();
    const int cellsRight = ClientWidth() - (ScrollBarShown() ? ScrollBarWidth : 0);
    const CanvasClipState saved = canvas->SaveClipState();
    // Clipped so that neither cells nor background reach the scroll-bar strip.
    canvas->IntersectClipRect(0, 0, cellsRight, ClientHeight());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clSilver);  // the grid lines show between the cells
    // The silver fill stops at the last column and row; the cells painted over it leave it showing
    // only in the grid-line gaps.
    canvas->FillRect({0, 0, std::min(cellsRight, ColLeft(FColCount - 1) + ColWidths(FColCount - 1) + FGridLineWidth),
                      std::min(ClientHeight(), RowTop(FRowCount - 1) + FDefaultRowHeight + FGridLineWidth)});
    for (int r = 0; r < FRowCount; ++r)
        for (int c = 0; c < FColCount; ++c) {
            const TRect rect = CellRect(c, r);
            // Every cell is visited; CellRect filters out those not in view.
            if (!EmptyRect(rect)) PaintCell(canvas, c, r, rect);
        }
    canvas->RestoreClipState(saved);
    if (!ScrollBarShown()) return;
    const TRect bar{cellsRight, 0, ClientWidth(), ClientHeight()};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clScrollBar);
    canvas->FillRect(bar);
    const int rows = std::max(FRowCount - FFixedRows, 1);
    // Bar height 120, 19 non-fixed rows and a top offset of 3 give a thumb top of 120 * 3 / 19 =
    // 18.
    const int thumbTop = bar.Height() * (FTopRow - FFixedRows) / rows;
    // The thumb is never shorter than 8 pixels, and the clamp below keeps it inside the bar.
    const int thumbHeight = std::max(bar.Height() * VisibleRowCount() / rows, 8);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({bar.Left + 1, thumbTop, bar.Right - 1, std::min(thumbTop + thumbHeight, bar.Bottom)});
}
