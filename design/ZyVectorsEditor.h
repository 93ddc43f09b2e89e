#pragma once
// The data vectors dialog: every plain and live vector of one owner side by side in a grid, one
// column per vector and one row per index, with a row more for appending. Edits go straight into
// the vectors; the graphs that show an edited vector are told. Vectors that a series plots against
// a date-time axis show date-time text. TZyVectorsEditor opens it from a vector's context menu
// ("&Values Editor").
//
// Sound handling of the edits: a value typed below a column's data (beyond the vector's count) is
// refused, since the vector would get a gap of undefined values; an unreadable text stores
// nothing; in both cases the cell shows what the vector holds when the cell is left.

#include <vector>

#include "core/ZyVector.h"
#include "platform/designer/compedit.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/checkbox.h"
#include "platform/widgets/form.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/toolbar.h"

class TZy2DGraph;

class TVectorsEditorForm : public TForm {
public:
    explicit TVectorsEditorForm(TComponent* AOwner);

    TToolBar* ToolBar1;
    TToolButton* ToolButton1;
    TToolButton* ToolSeparator1;
    TToolButton* ToolButton2;
    TToolButton* ToolButton3;
    TToolButton* ToolButton4;
    TToolButton* ToolSeparator2;
    TCheckBox* PersistentCheck;
    TStringGrid* DataGrid;
    TImageList* ImageList1;
    TActionList* ActionList1;
    TAction* DeleteCell;
    TAction* ClearColumn;
    TAction* DateTimeCol;
    TAction* CloseForm;

    // The graph of the last series that shows the edited vector, nullptr when there is none.
    TZy2DGraph* Graph = nullptr;
    int VectorCount = 0;
    std::vector<TZyRealVector*> Vectors;
    std::vector<bool> DateTimeCols;

    // Fills the dialog with the vectors of AComponent's owner; AComponent is the edited vector.
    void SetSourceComponent(TComponent* AComponent);
    // Tells every graph that shows the vector of grid column ACol.
    void InvalidateParent(int ACol);

    void DeleteCellExecute(TObject* Sender);
    void ClearColumnExecute(TObject* Sender);
    void DateTimeColExecute(TObject* Sender);
    void CloseFormExecute(TObject* Sender);
    void ActionList1Update(TObject* Sender);
    void PersistentCheckClick(TObject* Sender);
    void DataGridSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);

private:
    void CreateImages();
    void CreateToolBar();
    void CreateActions();
    void CreateGrid();
    // The text of value Index of vector K, as its column shows it.
    std::string ValueText(int K, int Index) const;
    // Rewrites the data cells of column ACol from its vector (cells beyond its count empty).
    void RefreshColumn(int ACol);
    void GrowRows(int Count);
    int TextWidth(const std::string& Text) const;

    std::vector<std::vector<TZy2DGraph*>> FGraphs;  // per vector, the graphs showing it
};

class TZyVectorsEditor : public TComponentEditor {
public:
    void Edit() override;
    void ExecuteVerb(int Index) override;
    std::string GetVerb(int Index) override;
    int GetVerbCount() override;
};
