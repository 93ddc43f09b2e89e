/*
 * Drives the library's property and component editors through the fixture's object inspector, one
 * test per kind of editor: axis lists, date-time ends, dataset fields, result identifiers,
 * captions, styles and symbols, coefficient arrays and component verbs. Each test builds
 * components on the fixture's form, selects them in Inspector and checks the offered values, the
 * attributes, or the property after SetValue or Edit. Dialog editors are driven through the
 * fixture's Dialog hook, whose script runs on the modal form and decides the outcome by setting
 * its ModalResult. A script that sets no result leaves the property as it was.
 */
#include "design/ZyTessaplotPropertyEditors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/ZyFittedLine.h"
#include "analysis/ZyLinearRegressionLine.h"
#include "design/ZyCaptionEditor.h"
#include "design/ZyVariablesEditor.h"
#include "design/ZyVectorsEditor.h"
#include "platform/db/datasource.h"
#include "platform/db/memdataset.h"
#include "platform/db/sqlite.h"
#include "platform/designer/compedit.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/datetimetext.h"
#include "plot/ZyDataSeriesSymbols.h"
#include "plot/ZyLabel.h"
#include "plot/ZyResultLabel.h"
#include "tests/design/design_fixture.h"
#include "tests/support/temp_folder.h"

using Names = std::vector<std::string>;

// ---- axis lists --------------------------------------------------------------------------------

TEST_F(DesignTest, AxisListsOfferTheAxesOfTheMatchingOrientation) {
    // The fixture's graph already holds XAxis1 and YAxis1; these add a horizontal and a vertical
    // axis beside them.
    NewAxis("TopAxis", AxTopPos);
    NewAxis("RightAxis", AxRightPos);
    // SlaveAxis is horizontal too, but as a slave of XAxis1 it must still appear in the series'
    // XAxis list while staying out of every master list below.
    TZyAxis* slave = NewAxis("SlaveAxis", AxBottomPos);
    slave->SetMasterAxis(X());
    slave->SetIsSlave(true);

    Inspector.Select({Series});
    // The expected order is alphabetical, not creation order, and each list holds only axes of its
    // own orientation.
    EXPECT_EQ(Inspector.Values("XAxis"), (Names{"SlaveAxis", "TopAxis", "XAxis1"}));
    EXPECT_EQ(Inspector.Values("YAxis"), (Names{"RightAxis", "YAxis1"}));
    // A value picks the axis by its name.
    Inspector.SetValue("YAxis", "RightAxis");
    EXPECT_EQ(Series->YAxis()->Name(), "RightAxis");

    // The master axis list: horizontal, not the axis itself, no slaves.
    Inspector.Select({X()});
    // For XAxis1 only TopAxis is left: the axis itself and the slave are excluded, and vertical
    // axes never appear.
    EXPECT_EQ(Inspector.Values("MasterAxis"), (Names{"TopAxis"}));
    // An axis has one master, so the list offers no multi-select but keeps its value list.
    EXPECT_FALSE(Inspector.Attributes("MasterAxis").Contains(paMultiSelect));
    EXPECT_TRUE(Inspector.Attributes("MasterAxis").Contains(paValueList));
    Inspector.Select({Y()});
    EXPECT_EQ(Inspector.Values("MasterAxis"), (Names{"RightAxis"}));
}

// ---- real or date-time -------------------------------------------------------------------------

TEST_F(DesignTest, DateTimeAxesShowAndTakeTheirEndsAsDateTimeText) {
    // Both ends are fixed and the axis switched to date-time scaling before Start is set, so the
    // inspector shows Start and Stop as date-time text.
    X()->SetScaling(AxDateTime);
    X()->SetStartEnd(AxFixed);
    X()->SetStopEnd(AxFixed);
    X()->SetStart(45000.5);
    Inspector.Select({X()});
    // The shown text must equal DateTimeToStr of the stored number, so reading and writing use the
    // same conversion.
    EXPECT_EQ(Inspector.Value("Start"), DateTimeToStr(45000.5));
    Inspector.SetValue("Stop", DateTimeToStr(45010.25));
    EXPECT_DOUBLE_EQ(X()->Stop(), 45010.25);

    // Empty text stores 0 and shows as empty text again, not as the date of 0.
    Inspector.SetValue("Start", "");
    EXPECT_EQ(X()->Start(), 0);
    EXPECT_EQ(Inspector.Value("Start"), "");
    // Unreadable text throws EConvertError and leaves the previous Stop of 45010.25 in place.
    EXPECT_THROW(Inspector.SetValue("Stop", "no date"), EConvertError);
    EXPECT_DOUBLE_EQ(X()->Stop(), 45010.25);

    // Linear alone: plain numbers; together with a date-time axis: date-time text.
    Y()->SetStartEnd(AxFixed);
    Y()->SetStart(2.5);
    Inspector.Select({Y()});
    EXPECT_EQ(Inspector.Value("Start"), "2.5");
    // With X in the selection the shared Start is shown as date-time text, so one date-time axis
    // is enough to switch the whole selection from the plain 2.5.
    Inspector.Select({Y(), X()});
    EXPECT_EQ(Inspector.Value("Start"), DateTimeToStr(2.5));
}

// ---- dataset fields ----------------------------------------------------------------------------

TEST_F(DesignTest, DataFieldOffersTheNumericFieldsOfTheDataset) {
    // One field of each kind; only the float, integer and date-time fields count as numeric.
    auto* data = new TMemDataSet(Form.get());
    data->AddField("Name", ftString);
    data->AddField("Height", ftFloat);
    data->AddField("Count", ftInteger);
    data->AddField("Picture", ftBlob);
    data->AddField("Taken", ftDateTime);
    auto* source = new TDataSource(Form.get());
    auto* vector = new TZyDBVector(Form.get());
    vector->SetName("DBVector1");
    Inspector.Select({vector});
    // With no data source, and again with a source that has no dataset, the list is empty rather
    // than failing.
    EXPECT_EQ(Inspector.Values("DataField"), Names{});
    vector->SetDataSource(source);
    EXPECT_EQ(Inspector.Values("DataField"), Names{});
    source->SetDataSet(data);
    // Fields come in dataset order, with the string and blob fields left out.
    EXPECT_EQ(Inspector.Values("DataField"), (Names{"Height", "Count", "Taken"}));
    Inspector.SetValue("DataField", "Height");
    EXPECT_EQ(vector->DataField(), "Height");
}

// A closed SQLite table offers its numeric columns from the schema; a BOOLEAN column is no number.
TEST_F(DesignTest, DataFieldOffersTheNumericColumnsOfAClosedTable) {
    TempFolder folder;
    auto* connection = new TSQLiteConnection(Form.get());
    connection->SetDatabaseName(folder / "d.db");
    connection->SetCreateIfMissing(true);
    // The table is created through the connection, but the dataset on it is not opened before the
    // first listing.
    connection->ExecSQL("CREATE TABLE m (name TEXT, ok BOOLEAN, height REAL, n INTEGER, taken DATETIME)");
    auto* data = new TSQLiteDataSet(Form.get());
    data->SetConnection(connection);
    data->SetTableName("m");
    auto* source = new TDataSource(Form.get());
    source->SetDataSet(data);
    auto* vector = new TZyDBVector(Form.get());
    vector->SetName("DBVector1");
    vector->SetDataSource(source);
    Inspector.Select({vector});
    // Columns come from the schema of the closed table in table order, with their lower-case
    // names; TEXT and BOOLEAN columns are left out.
    EXPECT_EQ(Inspector.Values("DataField"), (Names{"height", "n", "taken"}));
    // Listing the fields must not open the dataset.
    EXPECT_FALSE(data->Active());
    data->Open();
    // Once the dataset is open the list is the same.
    EXPECT_EQ(Inspector.Values("DataField"), (Names{"height", "n", "taken"}));
}

// ---- result identifiers ------------------------------------------------------------------------

TEST_F(DesignTest, IdentifiersComeFromTheResultsOfTheLabelsSeries) {
    auto* label = new TZyResultLabel(Form.get());
    label->SetName("ResultLabel1");
    label->SetParent(Graph);
    Inspector.Select({label});
    // A result label with no series offers no identifiers.
    EXPECT_EQ(Inspector.Values("Identifier"), Names{});

    // Five points on y = 2x + 1, from (0, 1) to (4, 9), give the regression line data to fit.
    for (int i = 0; i < 5; ++i) {
        XData->SetValue(i, i);
        YData->SetValue(i, 2 * i + 1);
    }
    auto* line = new TZyLinearRegressionLine(Form.get());
    line->SetName("Regression1");
    line->SetParentSeries(Series);
    // Painting runs the graph's calculation, so the line has its results before the label is tied
    // to it and the list is read.
    Paint();
    label->SetSeries(line);
    const Names keys = Inspector.Values("Identifier");
    // Each key of the line's results list, once per occurrence.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Caption"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Slope"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Offset"), 1);
    // The chosen key is stored as the label's Identifier.
    Inspector.SetValue("Identifier", "Slope");
    EXPECT_EQ(label->Identifier(), "Slope");
}

// ---- captions ----------------------------------------------------------------------------------

TEST_F(DesignTest, CaptionsAreEditedInTheCaptionDialogForEverySelectedComponent) {
    auto* label = new TZyLabel(Form.get());
    label->SetName("Label1");
    label->SetParent(Graph);
    // An axis and a label selected together share Caption, which is edited in a dialog.
    Inspector.Select({X(), label});
    EXPECT_TRUE(Inspector.Attributes("Caption").Contains(paDialog));
    {
        // The script writes a caption with a superscript code and ends with OK; the hook only
        // lasts for this block.
        auto hook = Dialog<TZyCaptionEditForm>([](TZyCaptionEditForm* form) {
            form->SciStringEdit->SetText("t\\+2");
            form->SetModalResult(mrOk);
        });
        Inspector.Edit("Caption");
    }
    // Every selected component gets the dialog's text, not only the first.
    EXPECT_EQ(X()->GetCaption(), "t\\+2");
    EXPECT_EQ(label->GetCaption(), "t\\+2");
    {
        // The script sets no modal result, so the dialog does not end with OK and the text it
        // typed is dropped.
        auto hook = Dialog<TZyCaptionEditForm>([](TZyCaptionEditForm* form) { form->SciStringEdit->SetText("lost"); });
        Inspector.Edit("Caption");
    }
    EXPECT_EQ(X()->GetCaption(), "t\\+2");
}

// ---- styles and symbols ------------------------------------------------------------------------

TEST_F(DesignTest, StylesExpandIntoTheirProperties) {
    Inspector.Select({Series});
    // The style is an object property: it shows its class name in brackets, cannot be typed over,
    // and opens into sub-properties named as LineStyle.Width.
    EXPECT_EQ(Inspector.Value("LineStyle"), "(TZyLineStyle)");
    const TPropertyAttributes attributes = Inspector.Attributes("LineStyle");
    EXPECT_TRUE(attributes.Contains(paSubProperties));
    EXPECT_TRUE(attributes.Contains(paReadOnly));
    const Names subs = Inspector.SubPropertyNames("LineStyle");
    EXPECT_NE(std::find(subs.begin(), subs.end(), "Width"), subs.end());
    Inspector.SetValue("LineStyle.Width", "3");
    EXPECT_EQ(Series->LineStyle()->Width(), 3);

    Inspector.Select({Graph});
    // The graph's frame line uses the same editor.
    EXPECT_EQ(Inspector.Value("FrameLine"), "(TZyLineStyle)");
}

TEST_F(DesignTest, PointSymbolsAreListedAndDrawnInAFramedBox) {
    auto* data = new TZyDataSeries(Form.get());
    data->SetName("DataSeries1");
    Inspector.Select({data});
    EXPECT_EQ(Inspector.Value("PointStyle"), "(TZyPointStyle)");
    // One entry for each symbol from 0 to LastPtSymbol.
    EXPECT_EQ(Inspector.Values("PointStyle.Style").size(), static_cast<std::size_t>(LastPtSymbol) + 1);
    // Entries are the names in PointSymbolNames, indexed by symbol.
    Inspector.SetValue("PointStyle.Style", PointSymbolNames()[SySquare]);
    EXPECT_EQ(data->PointStyle()->Style(), SySquare);

    auto editor = Inspector.Editor("PointStyle.Style");
    // Only the point-type editor draws its own list items, which the rest of this test relies on.
    ASSERT_NE(dynamic_cast<TZyPointTypeEditor*>(editor.get()), nullptr);
    TBitmap image(120, 16);
    TCanvas* canvas = image.Canvas();
    // A yellow background tells drawn pixels apart from untouched ones.
    canvas->Brush()->SetColor(clYellow);
    canvas->FillRect({0, 0, 120, 16});
    int width = 50;
    editor->ListMeasureWidth("SySquare", canvas, width);
    // Measuring widens the item by twice the text height, so 50 becomes 50 + 2 * TextHeight.
    EXPECT_EQ(width, 50 + 2 * canvas->TextHeight("X"));
    editor->ListDrawValue(PointSymbolNames()[SyCircle], canvas, {0, 0, 120, 16}, false);
    // The box is 32 wide: its frame in the text colour, its inside in the window colour, the
    // symbol around (14, 7), and the name right of the box.
    EXPECT_EQ(canvas->Pixels(1, 8), ColorToRGB(clWindowText));
    EXPECT_EQ(canvas->Pixels(30, 8), ColorToRGB(clWindowText));
    EXPECT_EQ(canvas->Pixels(25, 3), ColorToRGB(clWindow));
    // A pixel 5 to the right of the symbol's centre must be in the text colour.
    EXPECT_EQ(canvas->Pixels(14 + 5, 7), ColorToRGB(clWindowText));
}

// ---- coefficient arrays ------------------------------------------------------------------------

TEST_F(DesignTest, VariablesAreEditedInTheFitVariablesDialog) {
    auto* line = new TZyFittedLine(Form.get());
    line->SetName("Fit1");
    const std::vector<double> start{1, 2, 3};
    // SetCoefs gives the fitted line three variables, which the inspector edits as a read-only
    // object through a dialog.
    line->SetCoefs(start);
    Inspector.Select({line});
    EXPECT_EQ(Inspector.Value("Variables"), "(TZyVariables)");
    EXPECT_TRUE(Inspector.Attributes("Variables").Contains(paReadOnly));
    {
        auto hook = Dialog<TEditVarsForm>([](TEditVarsForm* form) {
            // Appends a 0 before ending with OK.
            form->PlusBtnClick(nullptr);
            form->SetModalResult(mrOk);
        });
        Inspector.Edit("Variables");
    }
    // The order follows the number of variables, and the designer is told of the change.
    EXPECT_EQ(line->Variables(), (std::vector<double>{1, 2, 3, 0}));
    EXPECT_EQ(line->Order(), 4);
    EXPECT_GE(Designer.ModifiedCount(), 1);
}

// ---- component editors -------------------------------------------------------------------------

TEST_F(DesignTest, VectorsAndFittedLinesHaveOneVerbEach) {
    auto* fit = new TZyFittedLine(Form.get());
    // Each entry pairs a component with the single verb its editor must offer.
    struct Case {
        TComponent* component;
        const char* verb;
    } cases[] = {{XData, "&Values Editor"}, {fit, "&Variables Editor"}};
    for (const Case& c : cases) {
        auto editor = GetComponentEditor(c.component, &Designer);
        EXPECT_EQ(editor->GetVerbCount(), 1);
        EXPECT_EQ(editor->GetVerb(0), c.verb);
        // Asking for a verb past the count gives empty text rather than failing.
        EXPECT_EQ(editor->GetVerb(1), "");
    }
    // A series gets an editor with no verbs.
    EXPECT_EQ(GetComponentEditor(Series, &Designer)->GetVerbCount(), 0);
}
