#include "platform/widgets/grid.h"

#include <algorithm>

#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

namespace {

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
    FCells.resize(static_cast<std::size_t>(FColCount * FRowCount));
}

std::size_t TStringGrid::Index(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) throw EInvalidOperation("Grid index out of range");
    return static_cast<std::size_t>(ARow) * static_cast<std::size_t>(FColCount) + static_cast<std::size_t>(ACol);
}

std::string TStringGrid::Cells(int ACol, int ARow) const { return FCells[Index(ACol, ARow)]; }

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
    std::string& cell = FCells[Index(ACol, ARow)];
    if (cell == Value) return;
    cell = Value;
    Invalidate();
}

void TStringGrid::Resize(int Cols, int Rows) {
    Cols = std::max(Cols, 1);
    Rows = std::max(Rows, 1);
    std::vector<std::string> cells(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows));
    for (int r = 0; r < std::min(Rows, FRowCount); ++r)
        for (int c = 0; c < std::min(Cols, FColCount); ++c)
            cells[static_cast<std::size_t>(r * Cols + c)] = std::move(FCells[Index(c, r)]);
    FCells = std::move(cells);
    FColCount = Cols;
    FRowCount = Rows;
    FFixedCols = std::min(FFixedCols, Cols - 1);
    FFixedRows = std::min(FFixedRows, Rows - 1);
    Select(FCol, FRow);
}

void TStringGrid::SetColCount(int Value) { Resize(Value, FRowCount); }
void TStringGrid::SetRowCount(int Value) { Resize(FColCount, Value); }

void TStringGrid::SetFixedCols(int Value) {
    FFixedCols = std::clamp(Value, 0, FColCount - 1);
    Select(FCol, FRow);
}

void TStringGrid::SetFixedRows(int Value) {
    FFixedRows = std::clamp(Value, 0, FRowCount - 1);
    FTopRow = FFixedRows;  // the view starts again below the fixed rows
    Select(FCol, FRow);
}

void TStringGrid::SetDefaultColWidth(int Value) {
    FDefaultColWidth = std::max(Value, 1);
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int Value) {
    FDefaultRowHeight = std::max(Value, 1);
    ScrollIntoView();
}

void TStringGrid::SetGridLineWidth(int Value) {
    FGridLineWidth = std::max(Value, 0);
    Invalidate();
}

void TStringGrid::SetOptions(TGridOptions Value) {
    FOptions = Value;
    Invalidate();
}

void TStringGrid::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    Invalidate();
}

void TStringGrid::SetCol(int Value) { Select(Value, FRow); }
void TStringGrid::SetRow(int Value) { Select(FCol, Value); }

void TStringGrid::Select(int ACol, int ARow) {
    FCol = std::clamp(ACol, FFixedCols, FColCount - 1);
    FRow = std::clamp(ARow, FFixedRows, FRowCount - 1);
    ScrollIntoView();
}

void TStringGrid::SetTopRow(int Value) {
    const int last = std::max(FFixedRows, FRowCount - std::max(VisibleRowCount(), 1));
    FTopRow = std::clamp(Value, FFixedRows, last);
    Invalidate();
}

int TStringGrid::VisibleRowCount() const {
    const int pitch = FDefaultRowHeight + FGridLineWidth;
    const int free = ClientHeight() - FFixedRows * pitch;
    return std::max(free / pitch, 0);
}

bool TStringGrid::ScrollBarShown() const {
    return (FScrollBars == ssVertical || FScrollBars == ssBoth) && FRowCount - FFixedRows > VisibleRowCount();
}

void TStringGrid::ScrollIntoView() {
    const int visible = std::max(VisibleRowCount(), 1);
    if (FRow < FTopRow) FTopRow = FRow;
    else if (FRow >= FTopRow + visible) FTopRow = FRow - visible + 1;
    FTopRow = std::max(FTopRow, FFixedRows);
    Invalidate();
}

int TStringGrid::RowTop(int ARow) const {
    const int pitch = FDefaultRowHeight + FGridLineWidth;
    if (ARow < FFixedRows) return ARow * pitch;
    return (FFixedRows + ARow - FTopRow) * pitch;
}

TRect TStringGrid::CellRect(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return {};
    if (ARow >= FFixedRows && ARow < FTopRow) return {};
    const int left = ACol * (FDefaultColWidth + FGridLineWidth);
    const int top = RowTop(ARow);
    if (top >= ClientHeight()) return {};
    return {left, top, left + FDefaultColWidth, top + FDefaultRowHeight};
}

TGridCoord TStringGrid::MouseCoord(int X, int Y) const {
    const int cellsRight = ClientWidth() - (ScrollBarShown() ? ScrollBarWidth : 0);
    if (X < 0 || Y < 0 || X >= cellsRight) return {-1, -1};
    const int col = X / (FDefaultColWidth + FGridLineWidth);
    const int slot = Y / (FDefaultRowHeight + FGridLineWidth);
    const int row = slot < FFixedRows ? slot : FTopRow + slot - FFixedRows;
    if (col >= FColCount || row >= FRowCount) return {-1, -1};
    return {col, row};
}

void TStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (CanFocus() && !Focused()) SetFocus();
    if (Button == mbLeft && ScrollBarShown() && X >= ClientWidth() - ScrollBarWidth) {
        // The bar pages: above its middle up, below it down.
        const int page = std::max(VisibleRowCount(), 1);
        SetTopRow(Y < ClientHeight() / 2 ? FTopRow - page : FTopRow + page);
    } else if (Button == mbLeft) {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows) Select(cell.X, cell.Y);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TStringGrid::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
        case VK_LEFT:
            Select(FCol - 1, FRow);
            break;
        case VK_RIGHT:
            Select(FCol + 1, FRow);
            break;
        case VK_UP:
            Select(FCol, FRow - 1);
            break;
        case VK_DOWN:
            Select(FCol, FRow + 1);
            break;
        case VK_PRIOR:
            Select(FCol, FRow - std::max(VisibleRowCount(), 1));
            break;
        case VK_NEXT:
            Select(FCol, FRow + std::max(VisibleRowCount(), 1));
            break;
        default:
            break;
    }
}

void TStringGrid::PaintCell(TCanvas* Canvas, int ACol, int ARow, const TRect& R) {
    const bool fixed = ACol < FFixedCols || ARow < FFixedRows;
    const bool selected = !fixed && ACol == FCol && ARow == FRow;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(fixed ? clBtnFace : selected ? clHighlight : Color());
    Canvas->FillRect(R);
    Canvas->Font()->Assign(Font());
    if (selected) Canvas->Font()->SetColor(clHighlightText);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(R.Left + 2, R.Top + 2, FCells[Index(ACol, ARow)]);
}

void TStringGrid::Paint() {
    TCanvas* canvas = Canvas();
    const int cellsRight = ClientWidth() - (ScrollBarShown() ? ScrollBarWidth : 0);
    const CanvasClipState saved = canvas->SaveClipState();
    canvas->IntersectClipRect(0, 0, cellsRight, ClientHeight());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clSilver);  // the grid lines show between the cells
    canvas->FillRect({0, 0, std::min(cellsRight, FColCount * (FDefaultColWidth + FGridLineWidth)),
                      std::min(ClientHeight(), RowTop(FRowCount - 1) + FDefaultRowHeight + FGridLineWidth)});
    for (int r = 0; r < FRowCount; ++r)
        for (int c = 0; c < FColCount; ++c) {
            const TRect rect = CellRect(c, r);
            if (!EmptyRect(rect)) PaintCell(canvas, c, r, rect);
        }
    canvas->RestoreClipState(saved);
    if (!ScrollBarShown()) return;
    const TRect bar{cellsRight, 0, ClientWidth(), ClientHeight()};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clScrollBar);
    canvas->FillRect(bar);
    const int rows = std::max(FRowCount - FFixedRows, 1);
    const int thumbTop = bar.Height() * (FTopRow - FFixedRows) / rows;
    const int thumbHeight = std::max(bar.Height() * VisibleRowCount() / rows, 8);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({bar.Left + 1, thumbTop, bar.Right - 1, std::min(thumbTop + thumbHeight, bar.Bottom)});
}
