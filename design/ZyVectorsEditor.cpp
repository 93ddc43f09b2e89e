/*
 * Builds the data vectors dialog in code and keeps its grid and the vectors in step, with grid
 * column c showing Vectors[c - 1] and row r showing index r - 1. SetSourceComponent gathers every
 * TZyRealVector among the owner's components, then scans the owner's series to mark date-time
 * columns and to list, for each vector, the graphs that show it, and fills the grid.
 * DataGridSetEditText stores each accepted cell in its vector and otherwise restores the cell;
 * either way it grows the grid and notifies the graphs. The toolbar actions delete a selection,
 * clear a column or switch a column's date-time display.
 */
#include "design/ZyVectorsEditor.h"

#include <algorithm>

#include "platform/classes/application.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/datetimescan.h"
#include "platform/rtl/datetimetext.h"
#include "platform/rtl/numtext.h"
#include "plot/ZyAxis.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyGraph2D.h"

namespace {

// Registers the form class with the platform's class registry when this unit's statics are
// initialised.
const TClassInfo* const vectorsEditorFormClass = RegisterClass<TVectorsEditorForm, TForm>();

// Only conversion errors turn into false; any other exception from StrToFloat passes on to the
// caller.
bool TryStrToFloat(const std::string& S, double& Value) {
    try {
        Value = StrToFloat(S);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// One size for both the drawn bitmaps and the image list.
constexpr int ImageSize = 24;

TZy2DGraph* GraphOf(const TZySeries* Series) {
    // A series with no X axis, or whose axis parent is not a 2D graph, yields nullptr and is
    // skipped by the caller.
    return Series->XAxis() != nullptr ? dynamic_cast<TZy2DGraph*>(Series->XAxis()->Parent()) : nullptr;
}

// A missing axis counts as not date-time.
bool IsDateTimeAxis(const TZyAxis* Axis) { return Axis != nullptr && Axis->Scaling() == AxDateTime; }

// Tool pictures drawn on a clOlive mask: close (a door arrow), delete (a cross), date-time (a
// clock), an unused slot, clear column (a column with a broom line).
void AddImage(TImageList* Images, void (*Draw)(TCanvas*)) {
    TBitmap image(ImageSize, ImageSize);
    TCanvas* canvas = image.Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect({0, 0, ImageSize, ImageSize});
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    Draw(canvas);
    Images->Add(&image, clOlive);
}

void DrawClose(TCanvas* c) {
    c->Brush()->SetColor(clMaroon);
    c->FillRect({5, 3, 15, 21});
    c->Pen()->SetColor(clYellow);
    c->Pen()->SetWidth(2);
    c->MoveTo(10, 12);
    c->LineTo(21, 12);
    c->MoveTo(17, 8);
    c->LineTo(21, 12);
    c->LineTo(17, 16);
}

void DrawDelete(TCanvas* c) {
    c->Pen()->SetColor(clRed);
    c->Pen()->SetWidth(3);
    c->MoveTo(5, 5);
    c->LineTo(19, 19);
    c->MoveTo(19, 5);
    c->LineTo(5, 19);
}

void DrawClock(TCanvas* c) {
    c->Pen()->SetColor(clNavy);
    c->Brush()->SetColor(clWhite);
    c->Ellipse(3, 3, 21, 21);
    c->MoveTo(12, 6);
    c->LineTo(12, 12);
    c->LineTo(16, 15);
}

void DrawTable(TCanvas* c) {
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(4, 4, 20, 20);
    // Inner rules at y = 8, 12 and 16.
    for (int y = 8; y < 20; y += 4) {
        c->MoveTo(4, y);
        c->LineTo(20, y);
    }
}

void DrawClearColumn(TCanvas* c) {
    DrawTable(c);
    // The fill covers the middle of the table and the rules drawn across it.
    c->Brush()->SetColor(clAqua);
    c->FillRect({9, 5, 15, 19});
}

}  // namespace

TVectorsEditorForm::TVectorsEditorForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Edit Data Vectors");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    SetShowHint(true);
    SetBounds(292, 114, 267, 402);
    // Images must exist before the toolbar and actions use them, and the buttons before
    // CreateActions attaches actions to them; the grid comes last so it can take the focus.
    CreateImages();
    CreateToolBar();
    CreateActions();
    CreateGrid();
    SetActiveControl(DataGrid);
}

void TVectorsEditorForm::CreateImages() {
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetWidth(ImageSize);
    ImageList1->SetHeight(ImageSize);
    // The order fixes the image indexes: close 0, delete 1, clock 2, table 3, clear column 4, as
    // the action rows in CreateActions expect.
    AddImage(ImageList1, DrawClose);
    AddImage(ImageList1, DrawDelete);
    AddImage(ImageList1, DrawClock);
    AddImage(ImageList1, DrawTable);
    AddImage(ImageList1, DrawClearColumn);
}

void TVectorsEditorForm::CreateToolBar() {
    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName("ToolBar1");
    ToolBar1->SetParent(this);
    ToolBar1->SetAlign(alTop);
    ToolBar1->SetBorderWidth(1);
    ToolBar1->SetButtonHeight(30);
    ToolBar1->SetButtonWidth(31);
    ToolBar1->SetHeight(34);
    ToolBar1->SetFlat(true);
    ToolBar1->SetImages(ImageList1);
    ToolBar1->SetShowHint(true);
    auto button = [this](const char* name, TToolButtonStyle style) {
        auto* b = new TToolButton(this);
        b->SetName(name);
        b->SetStyle(style);
        // Separators are 8 wide; the style is set before parenting so the width applies to the
        // separator.
        if (style == tbsSeparator) b->SetWidth(8);
        b->SetParent(ToolBar1);
        return b;
    };
    ToolButton1 = button("ToolButton1", tbsButton);
    ToolSeparator1 = button("ToolSeparator1", tbsSeparator);
    ToolButton2 = button("ToolButton2", tbsButton);
    ToolButton3 = button("ToolButton3", tbsButton);
    ToolButton4 = button("ToolButton4", tbsButton);
    ToolSeparator2 = button("ToolSeparator2", tbsSeparator);
    // The buttons are arranged first so ToolSeparator2's position is final before the check box is
    // placed right after it.
    ToolBar1->ArrangeButtons();
    PersistentCheck = new TCheckBox(this);
    PersistentCheck->SetName("PersistentCheck");
    PersistentCheck->SetParent(ToolBar1);
    PersistentCheck->SetCaption("Values Persistent");
    const TToolButton* last = ToolSeparator2;
    PersistentCheck->SetBounds(last->Left() + last->Width(), last->Top(), 101, 30);
    PersistentCheck->OnClick = TNotifyEvent(this, &TVectorsEditorForm::PersistentCheckClick);
}

void TVectorsEditorForm::CreateActions() {
    ActionList1 = new TActionList(this);
    ActionList1->SetName("ActionList1");
    ActionList1->SetImages(ImageList1);
    struct Row {
        TAction** Field;
        const char* Name;
        const char* Caption;
        const char* Hint;
        int Image;
        TShortCut Key;
        void (TVectorsEditorForm::*Handler)(TObject*);
    };
    // Each row creates one action, stores it through Field and binds Handler; Image indexes
    // ImageList1.
    const Row rows[] = {
        {&DeleteCell, "DeleteCell", "Delete", "Delete the current selection", 1, 16430,
         &TVectorsEditorForm::DeleteCellExecute},
        {&ClearColumn, "ClearColumn", "Clear Column", "Clear the active column", 4, 8238,
         &TVectorsEditorForm::ClearColumnExecute},
        {&DateTimeCol, "DateTimeCol", "Date&Time Column", "Depressed when display of column is date&Time", 2, scNone,
         &TVectorsEditorForm::DateTimeColExecute},
        {&CloseForm, "CloseForm", "&Close", "Closes the values editor", 0, scNone,
         &TVectorsEditorForm::CloseFormExecute},
    };
    for (const Row& row : rows) {
        auto* action = new TAction(this);
        action->SetName(row.Name);
        action->SetActionList(ActionList1);
        action->SetCaption(row.Caption);
        action->SetHint(row.Hint);
        action->SetImageIndex(row.Image);
        action->SetShortCut(row.Key);
        action->OnExecute = TNotifyEvent(this, row.Handler);
        // All four actions share one update handler, which keeps DateTimeCol checked while the
        // current column shows date-time text.
        action->OnUpdate = TNotifyEvent(this, &TVectorsEditorForm::ActionList1Update);
        *row.Field = action;
    }
    ToolButton1->SetAction(CloseForm);
    ToolButton2->SetAction(DeleteCell);
    ToolButton3->SetAction(ClearColumn);
    ToolButton4->SetAction(DateTimeCol);
}

void TVectorsEditorForm::CreateGrid() {
    DataGrid = new TStringGrid(this);
    DataGrid->SetName("DataGrid");
    DataGrid->SetParent(this);
    DataGrid->SetAlign(alClient);
    // The fixed column holds the row numbers and the fixed row holds the vector names.
    DataGrid->SetFixedCols(1);
    DataGrid->SetFixedRows(1);
    DataGrid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing,
                          goEditing, goAlwaysShowEditor});
    // Each edited cell ends up in DataGridSetEditText, which decides whether the vector takes the
    // value.
    DataGrid->OnSetEditText = TSetEditEvent(this, &TVectorsEditorForm::DataGridSetEditText);
}

int TVectorsEditorForm::TextWidth(const std::string& Text) const {
    // The canvas gets the grid's font so widths are measured as the cells draw them.
    DataGrid->Canvas()->Font()->Assign(DataGrid->Font());
    return DataGrid->Canvas()->TextWidth(Text);
}

std::string TVectorsEditorForm::ValueText(int K, int Index) const {
    const double value = Vectors[static_cast<std::size_t>(K)]->GetValue(Index);
    return DateTimeCols[static_cast<std::size_t>(K)] ? DateTimeToStr(value) : FloatToStr(value);
}

void TVectorsEditorForm::SetSourceComponent(TComponent* AComponent) {
    Vectors.clear();
    VectorCount = 0;
    Graph = nullptr;
    int longest = 0;
    bool anyPersistent = false;
    // Column 1 is the default; it becomes the edited vector's column when that vector is among the
    // owner's components.
    int selected = 1;
    // With no owner the grid gets one column and two rows and no vectors.
    TComponent* owner = AComponent->Owner();
    for (int i = 0; owner != nullptr && i < owner->ComponentCount(); ++i) {
        auto* vector = dynamic_cast<TZyRealVector*>(owner->Components(i));
        if (vector == nullptr) continue;
        Vectors.push_back(vector);
        ++VectorCount;
        if (vector == AComponent) selected = VectorCount;
        longest = std::max(longest, vector->Count());
        // The check box shows checked when any vector keeps its values persistent.
        anyPersistent = anyPersistent || vector->PersistentValues();
    }

    // Date-time vectors and the graphs of each vector.
    DateTimeCols.assign(Vectors.size(), false);
    FGraphs.assign(Vectors.size(), {});
    for (int i = 0; owner != nullptr && i < owner->ComponentCount(); ++i) {
        auto* series = dynamic_cast<TZySeries*>(owner->Components(i));
        TZy2DGraph* graph = series != nullptr ? GraphOf(series) : nullptr;
        if (graph == nullptr) continue;
        for (std::size_t k = 0; k < Vectors.size(); ++k) {
            // A vector can be both the X and the Y data of one series.
            const bool isX = series->XData() == Vectors[k];
            const bool isY = series->YData() == Vectors[k];
            if (!isX && !isY) continue;
            if ((isX && IsDateTimeAxis(series->XAxis())) || (isY && IsDateTimeAxis(series->YAxis())))
                DateTimeCols[k] = true;
            // A graph is listed once per vector even when several of its series show that vector.
            if (std::find(FGraphs[k].begin(), FGraphs[k].end(), graph) == FGraphs[k].end()) FGraphs[k].push_back(graph);
            if (Vectors[k] == AComponent) Graph = graph;
        }
    }

    DataGrid->SetColCount(VectorCount + 1);
    // Header, data rows and one empty row for appending: a longest count of 5 gives 7 rows, with
    // rows 1..5 numbered.
    DataGrid->SetRowCount(longest + 2);
    // The number column is sized for the widest row number, longest + 2, plus 5 pixels.
    DataGrid->SetColWidths(0, TextWidth(IntToStr(longest + 2)) + 5);
    for (int r = 1; r <= longest; ++r) DataGrid->SetCells(0, r, IntToStr(r));
    for (int k = 0; k < VectorCount; ++k) {
        const int c = k + 1;
        TZyRealVector* vector = Vectors[static_cast<std::size_t>(k)];
        DataGrid->SetCells(c, 0, vector->Name());
        // The column width is that of the widest of its name and its values, plus 5 pixels.
        int width = TextWidth(vector->Name()) + 5;
        for (int j = 0; j < vector->Count(); ++j) {
            DataGrid->SetCells(c, j + 1, ValueText(k, j));
            width = std::max(width, TextWidth(DataGrid->Cells(c, j + 1)) + 5);
        }
        DataGrid->SetColWidths(c, width);
    }
    DataGrid->SetCol(selected);
    DataGrid->SetRow(1);
    PersistentCheck->SetChecked(anyPersistent);
}

void TVectorsEditorForm::InvalidateParent(int ACol) {
    // Column 0 wraps round to a huge index and is refused like any column beyond the vectors.
    const auto k = static_cast<std::size_t>(ACol - 1);
    if (k >= FGraphs.size()) return;
    for (TZy2DGraph* graph : FGraphs[k]) graph->Modified();
}

void TVectorsEditorForm::GrowRows(int Count) {
    // The grid grows only when the append row has been filled: with 7 rows and a count of 6, 6 + 1
    // is not below 7, so rows become 8 and row 6 gets its number.
    if (Count + 1 < DataGrid->RowCount()) return;
    DataGrid->SetRowCount(Count + 2);
    const int last = DataGrid->RowCount() - 2;
    DataGrid->SetCells(0, last, IntToStr(last));
    DataGrid->SetColWidths(0, TextWidth(IntToStr(last)) + 5);
}

void TVectorsEditorForm::DataGridSetEditText(TObject*, int ACol, int ARow, const std::string& Value) {
    const int k = ACol - 1;
    // The fixed column, the header row and columns without a vector are ignored.
    if (k < 0 || k >= VectorCount || ARow < 1) return;
    TZyRealVector* vector = Vectors[static_cast<std::size_t>(k)];
    const int index = ARow - 1;
    bool stored = false;
    // A value below the column's data would leave a gap of undefined values: refused.
    if (!Value.empty() && index <= vector->Count()) {
        double value = 0;
        const bool readable =
            DateTimeCols[static_cast<std::size_t>(k)] ? TryStrToDateTime(Value, value) : TryStrToFloat(Value, value);
        if (readable) {
            try {
                vector->SetValue(index, value);
                stored = true;
            } catch (const Exception&) {}
        }
    }
    // The cell returns to what the vector holds at that index, or to blank beyond its data.
    if (!stored) DataGrid->SetCells(ACol, ARow, index < vector->Count() ? ValueText(k, index) : std::string());
    GrowRows(vector->Count());
    // Rows and graphs are updated even when the value was refused.
    InvalidateParent(ACol);
}

void TVectorsEditorForm::RefreshColumn(int ACol) {
    const int k = ACol - 1;
    const TZyRealVector* vector = Vectors[static_cast<std::size_t>(k)];
    for (int r = 1; r < DataGrid->RowCount(); ++r)
        DataGrid->SetCells(ACol, r, r - 1 < vector->Count() ? ValueText(k, r - 1) : std::string());
}

void TVectorsEditorForm::DeleteCellExecute(TObject*) {
    // Ends any open edit first, so the text being typed is handled before values are removed.
    DataGrid->EndEdit();
    const TGridRect selection = DataGrid->Selection();
    // The fixed column is skipped by starting at 1, and columns past the last vector are not
    // touched.
    for (int c = std::max(selection.Left, 1); c <= selection.Right && c <= VectorCount; ++c) {
        TZyRealVector* vector = Vectors[static_cast<std::size_t>(c - 1)];
        const int last = std::min(selection.Bottom, vector->Count());
        // Deletes at index Top - 1, once for each selected row that holds data: rows 2..4 of 10
        // values make three calls at index 1.
        for (int r = selection.Top; r <= last; ++r) vector->Delete(selection.Top - 1);
        // Columns that lost values are redrawn; the grid keeps its rows and blanks the cells past
        // the new count.
        if (last >= selection.Top) RefreshColumn(c);
        InvalidateParent(c);
    }
    // The in-place editor is shown again if the grid is still in edit mode.
    if (DataGrid->InplaceEditor() != nullptr && DataGrid->EditorMode()) DataGrid->ShowEditor();
}

void TVectorsEditorForm::ClearColumnExecute(TObject*) {
    DataGrid->EndEdit();
    const int c = DataGrid->Col();
    if (c < 1 || c > VectorCount) return;
    // Every row is blanked, including the append row, before the vector itself is cleared.
    for (int r = 1; r < DataGrid->RowCount(); ++r) DataGrid->SetCells(c, r, "");
    Vectors[static_cast<std::size_t>(c - 1)]->Clear();
    InvalidateParent(c);
}

void TVectorsEditorForm::DateTimeColExecute(TObject*) {
    DataGrid->EndEdit();
    const int c = DataGrid->Col();
    if (c < 1 || c > VectorCount) return;
    const auto k = static_cast<std::size_t>(c - 1);
    DateTimeCols[k] = !DateTimeCols[k];
    // Only cells holding values are rewritten; the vector is unchanged, so no graph is notified.
    for (int j = 0; j < Vectors[k]->Count(); ++j) DataGrid->SetCells(c, j + 1, ValueText(c - 1, j));
}

void TVectorsEditorForm::CloseFormExecute(TObject*) { Close(); }

void TVectorsEditorForm::ActionList1Update(TObject*) {
    // Column 0 wraps round to a huge index, which leaves DateTimeCol unchecked.
    const auto k = static_cast<std::size_t>(DataGrid->Col() - 1);
    DateTimeCol->SetChecked(k < DateTimeCols.size() && DateTimeCols[k]);
}

void TVectorsEditorForm::PersistentCheckClick(TObject*) {
    // The setting goes to every vector in the dialog, not only the edited one.
    for (TZyRealVector* vector : Vectors) vector->SetPersistentValues(PersistentCheck->Checked());
}

// ---- component editor --------------------------------------------------------------------------

void TZyVectorsEditor::Edit() {
    ComponentPtr<TVectorsEditorForm> form(new TVectorsEditorForm(Application()));
    form->SetSourceComponent(Component());
    // Edits reach the vectors live, so the designer is marked modified however the dialog closed.
    form->ShowModal();
    if (Designer() != nullptr) Designer()->Modified();
}

void TZyVectorsEditor::ExecuteVerb(int Index) {
    if (Index == 0) Edit();
}

// Only index 0 has a caption, which matches the single verb GetVerbCount reports.
std::string TZyVectorsEditor::GetVerb(int Index) { return Index == 0 ? "&Values Editor" : std::string(); }

int TZyVectorsEditor::GetVerbCount() { return 1; }
