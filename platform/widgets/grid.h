#pragma once
// A string grid: a table of text cells with optional fixed rows and columns, one selected cell
// (Col, Row), grid lines, and a vertical scroll bar when the rows do not fit. A click selects the
// cell under the mouse (then OnClick), a double click fires OnDblClick, the arrow keys move the
// selection; the view scrolls so that the selected cell shows.

#include <string>
#include <vector>

#include "platform/widgets/customcontrol.h"

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goEditing };
using TGridOptions = EnumSet<TGridOption>;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A cell position.
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

class TStringGrid : public TCustomControl {
public:
    explicit TStringGrid(TComponent* AOwner);

    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    // The text of a cell; EInvalidOperation "Grid index out of range" outside the grid.
    std::string Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& Value);

    // The selected cell, kept among the non-fixed cells.
    int Col() const { return FCol; }
    void SetCol(int Value);
    int Row() const { return FRow; }
    void SetRow(int Value);
    // The first non-fixed row shown.
    int TopRow() const { return FTopRow; }
    void SetTopRow(int Value);
    // Non-fixed rows that fit completely.
    int VisibleRowCount() const;

    // The cell at a client point ({-1, -1} outside the cells) and a cell's client rectangle (empty
    // when it is scrolled out of view).
    TGridCoord MouseCoord(int X, int Y) const;
    TRect CellRect(int ACol, int ARow) const;
    // Width of the vertical scroll bar while it shows.
    static constexpr int ScrollBarWidth = 16;
    bool ScrollBarShown() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    std::size_t Index(int ACol, int ARow) const;
    void Resize(int Cols, int Rows);
    void Select(int ACol, int ARow);
    void ScrollIntoView();
    int RowTop(int ARow) const;
    void PaintCell(TCanvas* Canvas, int ACol, int ARow, const TRect& R);

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    TScrollStyle FScrollBars = ssBoth;
    int FCol = 1;
    int FRow = 1;
    int FTopRow = 1;
    std::vector<std::string> FCells;
};
