#pragma once
// A string grid: a table of text cells with optional fixed rows and columns, one selected cell
// (Col, Row), grid lines, and a vertical scroll bar when the rows do not fit. A click selects the
// cell under the mouse (then OnClick), a double click fires OnDblClick, the arrow keys move the
// selection; the view scrolls so that the selected cell shows (columns scroll too).
//
// Each column has its own width (ColWidths). With goColSizing a column's right edge in a fixed
// row can be dragged. With goRangeSelect a Shift+click, a Shift+arrow or a drag extends the
// selection from the anchor cell (Selection); otherwise the selection is the current cell.
//
// Editing (goEditing): an in-place single-line editor over the current cell takes the typed text
// (with goAlwaysShowEditor it stands there whenever the grid or the editor has the focus; without
// it, typing a character opens it). The edited text is taken when the cell is left: when the
// selection moves, Enter is pressed, the editor is hidden or the grid loses the focus. Only then
// does the cell get the text and OnSetEditText fire (once, and only when the text changed), so a
// half-typed value is never handed on. Esc puts the cell's text back into the editor.

#include <string>
#include <vector>

#include "platform/widgets/customcontrol.h"
#include "platform/widgets/edit.h"

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goEditing,
    goColSizing,
    goAlwaysShowEditor
};
using TGridOptions = EnumSet<TGridOption>;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A cell position.
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells, both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

class TInplaceEdit;

using TSetEditEvent = TDelegate<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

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

    // Column widths; a new column gets DefaultColWidth. Index outside the columns: EInvalidOperation.
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int Value);
    // The first non-fixed column shown.
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int Value);

    // The selected block: the current cell and the anchor of a range selection.
    TGridRect Selection() const;
    // Selects the block; the current cell becomes its bottom-right corner, the anchor its
    // top-left (kept among the non-fixed cells).
    void SetSelection(const TGridRect& Value);

    // The in-place editor (nullptr before editing first started).
    TInplaceEdit* InplaceEditor() const { return FEditor; }
    bool EditorMode() const;
    // Opens the editor on the current cell (with goEditing), or takes its text and hides it.
    void ShowEditor();
    void HideEditor();
    // Hands the editor's text to the cell when it changed (see above).
    void CommitEdit();
    // Commits and ends the editing of the current cell (the editor may stay in view).
    void EndEdit();

    TSetEditEvent OnSetEditText;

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
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    // The edited text of a cell: fires OnSetEditText.
    virtual void SetEditText(int ACol, int ARow, const std::string& Value);

private:
    friend class TInplaceEdit;
    std::size_t Index(int ACol, int ARow) const;
    void Resize(int Cols, int Rows);
    void Select(int ACol, int ARow, bool Extend = false);
    void ScrollIntoView();
    int RowTop(int ARow) const;
    int ColLeft(int ACol) const;
    void PaintCell(TCanvas* Canvas, int ACol, int ARow, const TRect& R);
    bool InSelection(int ACol, int ARow) const;
    // The column whose right edge in a fixed row lies under X (sizing), or -1.
    int SizingColumnAt(int X, int Y) const;
    void PlaceEditor();
    bool Editable() const { return FOptions.Contains(goEditing); }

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
    int FAnchorCol = 1;
    int FAnchorRow = 1;
    int FTopRow = 1;
    int FLeftCol = 1;
    std::vector<std::string> FCells;
    std::vector<int> FColWidths = std::vector<int>(5, 64);
    TInplaceEdit* FEditor = nullptr;
    bool FEditing = false;
    std::string FEditOriginal;  // the cell's text when the editor opened
    int FSizingCol = -1;        // the column being sized by a drag
    int FSizingStart = 0;
    bool FSelecting = false;  // a drag extends the selection
};

// The grid's editor: a single-line edit that hands the keys of the grid on to it.
class TInplaceEdit : public TCustomEdit {
public:
    explicit TInplaceEdit(TStringGrid* Grid);
    // Types Key at the caret as the user would.
    void TypeChar(char32_t Key);

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoExit() override;

private:
    TStringGrid* FGrid;
};
