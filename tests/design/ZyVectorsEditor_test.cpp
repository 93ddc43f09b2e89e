/*
 * Tests the data-vectors dialog TVectorsEditorForm, which shows each real vector of the source
 * component's owner as a column of a string grid. Column 0 numbers the rows, row 0 holds the
 * vector names, and row r holds value r - 1, with one empty row kept below the longest vector.
 * Typed text reaches a vector through EndEdit; bad text stores nothing and the cell is refilled
 * from the vector. Actions in ActionList1 delete cells, clear a column and switch the date-time
 * display, and the persistence check applies to every listed vector.
 */
#include "design/ZyVectorsEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/datetimetext.h"
#include "platform/rtl/numtext.h"
#include "tests/design/design_fixture.h"

namespace {

std::vector<double> ValuesOf(const TZyCustomRealVector* v) {
    std::vector<double> values;
    for (int i = 0; i < v->Count(); ++i) values.push_back(v->GetValue(i));
    return values;
}

// Values are set from index 0 on, so a new vector grows to the list's length.
void Fill(TZyRealVector* v, std::initializer_list<double> values) {
    int i = 0;
    for (double x : values) v->SetValue(i++, x);
}

}  // namespace

// Vectors A (3 values) and B (5 values) on the fixture's form beside the series' live vectors
// (empty), the dialog opened on B.
class VectorsEditorTest : public DesignTest {
protected:
    // SetSourceComponent fills the grid, so both vectors must exist and hold their values before
    // it is called.
    VectorsEditorTest() {
        A = new TZyRealVector(Form.get());
        A->SetName("A");
        Fill(A, {1, 2, 3});
        B = new TZyRealVector(Form.get());
        B->SetName("B");
        Fill(B, {1, 2, 3, 4, 5});
        Dialog->SetSourceComponent(B);
        Grid = Dialog->DataGrid;
    }
    // Finds a vector's column by its name in the header row and returns -1 when it is not there.
    int Column(const TZyRealVector* v) const {
        for (int c = 1; c < Grid->ColCount(); ++c)
            if (Grid->Cells(c, 0) == v->Name()) return c;
        return -1;
    }
    // Types Text into a cell as a user does and leaves the cell.
    void Type(int ACol, int ARow, const std::string& Text) {
        Grid->SetCol(ACol);
        Grid->SetRow(ARow);
        // Going through ShowEditor and EndEdit uses the grid's own commit path instead of writing
        // the cell directly.
        Grid->ShowEditor();
        Grid->InplaceEditor()->SetText(Text);
        Grid->EndEdit();
    }

    TZyRealVector* A = nullptr;
    TZyRealVector* B = nullptr;
    ComponentPtr<TVectorsEditorForm> Dialog{new TVectorsEditorForm(Application())};
    TStringGrid* Grid = nullptr;
};

TEST_F(VectorsEditorTest, OpensWithAColumnPerVectorAndAnEmptyRowBelow) {
    EXPECT_EQ(Dialog->Caption(), "Edit Data Vectors");
    // Four vectors give four data columns plus the number column; B's five values take rows 1 to
    // 5, which with the header row and one empty row makes 7.
    EXPECT_EQ(Dialog->VectorCount, 4);  // XVector, YVector, A, B in component order
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->Cells(0, 5), "5");
    EXPECT_EQ(Grid->Cells(0, 6), "");
    const int a = Column(A);
    EXPECT_EQ(Grid->Cells(a, 3), "3");
    EXPECT_EQ(Grid->Cells(a, 4), "");
    // The grid opens on B's column at the first data row.
    EXPECT_EQ(Grid->Col(), Column(B));
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_FALSE(Dialog->PersistentCheck->Checked());
}

TEST_F(VectorsEditorTest, TypingAppendsAndOpensANewRow) {
    const int a = Column(A);
    const int b = Column(B);
    // Row 4 directly follows A's three values, so 7 is appended; the grid stays at 7 rows because
    // row 6 is still empty below B.
    Type(a, 4, "7");
    EXPECT_EQ(ValuesOf(A), (std::vector<double>{1, 2, 3, 7}));
    EXPECT_EQ(Grid->RowCount(), 7);
    // Filling the empty row 6 makes B six long, numbers the row and adds a new empty row.
    Type(b, 6, "6");
    EXPECT_EQ(B->Count(), 6);
    EXPECT_EQ(Grid->Cells(0, 6), "6");
    EXPECT_EQ(Grid->RowCount(), 8);
    // Row 2 holds B[1].
    Type(b, 2, "2.5");
    EXPECT_EQ(B->GetValue(1), 2.5);
}

TEST_F(VectorsEditorTest, BadInputStoresNothingAndTheCellShowsTheVector) {
    const int a = Column(A);
    struct Case {
        int row;
        const char* text;
        const char* shown;
    } cases[] = {
        {2, "two", "2"},  // unreadable
        {2, "", "2"},     // empty
        {6, "9", ""},     // below the column's data: no gap is made
    };
    // Each case must leave A at its three values and the cell showing what A holds there, which is
    // empty below its end.
    for (const Case& c : cases) {
        Type(a, c.row, c.text);
        EXPECT_EQ(ValuesOf(A), (std::vector<double>{1, 2, 3})) << c.text;
        EXPECT_EQ(Grid->Cells(a, c.row), c.shown) << c.text;
    }
}

TEST_F(VectorsEditorTest, DeleteRemovesTheSelectedRowsThatHoldValues) {
    const int a = Column(A);
    const int b = Column(B);
    // Rows 2 to 3 of B's column hold the values 2 and 3.
    Grid->SetSelection({b, 2, b, 3});
    // Ctrl+Delete is the delete action's shortcut: later values move up and the freed cells at the
    // end are emptied.
    Dialog->ActionList1->IsShortCut(VK_DELETE, {ssCtrl});
    EXPECT_EQ(ValuesOf(B), (std::vector<double>{1, 4, 5}));
    EXPECT_EQ(Grid->Cells(b, 2), "4");
    EXPECT_EQ(Grid->Cells(b, 4), "");
    EXPECT_EQ(Grid->Cells(b, 5), "");

    // Rows 4 to 6 lie below A's three values, so there is nothing to delete.
    Grid->SetSelection({a, 4, a, 6});
    Dialog->DeleteCell->Execute();
    EXPECT_EQ(ValuesOf(A), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Grid->Cells(a, 3), "3");
}

TEST_F(VectorsEditorTest, ClearColumnEmptiesTheCurrentColumn) {
    const int b = Column(B);
    Grid->SetCol(b);
    // Shift+Delete clears the current column, and the grid is not shrunk: it keeps 7 rows and its
    // numbering although the longest remaining vector has 3 values.
    Dialog->ActionList1->IsShortCut(VK_DELETE, {ssShift});
    EXPECT_EQ(B->Count(), 0);
    EXPECT_EQ(Grid->Cells(b, 1), "");
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->Cells(0, 5), "5");
}

TEST_F(VectorsEditorTest, DateTimeColumnsFollowTheSeriesAxes) {
    XData->SetValue(0, 45000.5);
    YData->SetValue(0, 1);
    // X gets date-time scaling after the values are set, and the dialog is reopened on XData so
    // the columns are read again.
    X()->SetScaling(AxDateTime);
    Dialog->SetSourceComponent(XData);
    const int x = Column(XData);
    EXPECT_EQ(Grid->Cells(x, 1), DateTimeToStr(45000.5));
    // UpdateActions sets DateTimeCol's check from the current column, and Execute switches that
    // column between date-time text and plain numbers.
    Dialog->ActionList1->UpdateActions();
    EXPECT_TRUE(Dialog->DateTimeCol->Checked());
    Dialog->DateTimeCol->Execute();
    EXPECT_EQ(Grid->Cells(x, 1), "45000.5");
    Dialog->ActionList1->UpdateActions();
    EXPECT_FALSE(Dialog->DateTimeCol->Checked());
    Dialog->DateTimeCol->Execute();
    EXPECT_EQ(Grid->Cells(x, 1), DateTimeToStr(45000.5));
    // Unreadable date-time text stores nothing.
    Type(x, 1, "soon");
    EXPECT_EQ(XData->GetValue(0), 45000.5);
    EXPECT_EQ(Grid->Cells(x, 1), DateTimeToStr(45000.5));
}

TEST_F(VectorsEditorTest, AnEditMarksTheGraphsThatShowTheVector) {
    // Painting clears the graph's calculate flag, so only an edit can set it again.
    Paint();
    ASSERT_FALSE(Graph->NeedsCalculate());
    Type(Column(A), 1, "5");
    EXPECT_FALSE(Graph->NeedsCalculate());  // A is on no graph
    Type(Column(YData), 1, "5");
    EXPECT_TRUE(Graph->NeedsCalculate());
}

TEST_F(VectorsEditorTest, PersistenceIsSetForEveryListedVector) {
    A->SetPersistentValues(true);
    // A single persistent vector is enough to check the box when the dialog opens, and opening
    // then makes every listed vector persistent.
    Dialog->SetSourceComponent(B);
    EXPECT_TRUE(Dialog->PersistentCheck->Checked());
    for (TZyRealVector* v : Dialog->Vectors) EXPECT_TRUE(v->PersistentValues()) << v->Name();
    Dialog->PersistentCheck->SetChecked(false);
    for (TZyRealVector* v : Dialog->Vectors) EXPECT_FALSE(v->PersistentValues()) << v->Name();
}

TEST_F(DesignTest, TheValuesVerbOpensTheGridForTheVectorsOwner) {
    int columns = 0;
    {
        // The verb on XData lists the fixture's two vectors and marks the designer modified once.
        auto hook = Dialog<TVectorsEditorForm>([&](TVectorsEditorForm* form) { columns = form->VectorCount; });
        GetComponentEditor(XData, &Designer)->ExecuteVerb(0);
    }
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(Designer.ModifiedCount(), 1);
}
