/*
 * Tests the text format for forms. A sample form has integer, float, boolean, string, enum, set,
 * nested-object, event and reference properties, a defined list property and two owned components.
 * It is written with ObjectToText and compared to exact text, then read back with TextToObject,
 * with ReadComponent, or through a bare TReader and TWriter. The test classes record csReading and
 * csLoading inside setters and Loaded, so tests can check when the reader calls them. The
 * RegisterClass calls publish the properties, and the written text lists them in the order they
 * are registered. The malformed-input tests check each EReadError message, and also check that a
 * failed read leaves no child component and no loading flags behind.
 */
#include "platform/classes/streaming.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/classes/filer.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/exceptions.h"

// ---- classes of a small form --------------------------------------------------------------------

enum TTestShape { shCircle, shSquare, shTriangle };
enum TTestOption { toBold, toItalic, toUnderline };
using TTestOptions = EnumSet<TTestOption>;

// A nested persistent object, published by the form as "Style".
class TTestStyle : public TPersistent {
public:
    double Width() const { return FWidth; }
    void SetWidth(double Value) { FWidth = Value; }
    int Count() const { return FCount; }
    // Negative values raise ERangeError. SetterErrorsBecomeReadErrorsWithTheLine expects this
    // message inside the read error, after the line and the property path.
    void SetCount(int Value) {
        if (Value < 0) throw ERangeError(Format("i=%d index out of range", {Value}));
        FCount = Value;
    }

private:
    // Width has no registered default, so even the initial 1 is written, as Style.Width = 1.0.
    double FWidth = 1;
    int FCount = 0;
};

// Records where it was in the reading when things happened to it.
class TTestVector : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<double> Values;
    bool Persistent = true;
    // Counts calls to Loaded, so a test can check that one read calls it exactly once.
    int LoadedCalls = 0;

    // Adds a "Values" property that the class registration does not publish. The writer calls
    // WriteValues and the reader calls ReadValues, which is why the list appears in kSampleText as
    // Values = ( ... ).
    void DefineProperties(TFiler* Filer) override {
        TComponent::DefineProperties(Filer);
        Filer->DefineProperty("Values", TReaderProc(this, &TTestVector::ReadValues),
                              TWriterProc(this, &TTestVector::WriteValues), Persistent);
    }

protected:
    void Loaded() override {
        TComponent::Loaded();
        ++LoadedCalls;
    }

private:
    // Appends to Values without clearing it, so reading into an existing vector adds to what is
    // already there. ReadingFindsExistingComponentsByName clears it first and expects 10 values,
    // not 20.
    void ReadValues(TReader* Reader) {
        Reader->ReadListBegin();
        while (!Reader->EndOfList()) Values.push_back(Reader->ReadFloat());
        Reader->ReadListEnd();
    }
    void WriteValues(TWriter* Writer) {
        Writer->WriteListBegin();
        for (double v : Values) Writer->WriteFloat(v);
        Writer->WriteListEnd();
    }
};

// Holds a reference to a vector the way a series does: asks to hear when it goes.
class TTestSeries : public TComponent {
public:
    using TComponent::TComponent;
    TTestVector* XData() const { return FXData; }
    // Drops the free notification on the old vector before asking the new one, so only the current
    // target can clear FXData when it is freed. It also records whether the call came while this
    // series was loading, which is how tests see that a forward reference was resolved late.
    void SetXData(TTestVector* Value) {
        if (FXData != nullptr) FXData->RemoveFreeNotification(this);
        FXData = Value;
        if (FXData != nullptr) FXData->FreeNotification(this);
        ReferenceSetWhileLoading = ComponentState().Contains(csLoading);
    }
    TNotifyEvent OnChange;
    bool ReferenceSetWhileLoading = false;
    bool SawDataInLoaded = false;

protected:
    // Clears the reference when the referenced vector is removed.
    // ReferencesReachOtherFormsThroughTheApplication relies on this to find XData null after the
    // other form is freed.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FXData) FXData = nullptr;
    }
    void Loaded() override {
        TComponent::Loaded();
        // True only if the reference was resolved before Loaded ran.
        SawDataInLoaded = FXData != nullptr;
    }

private:
    TTestVector* FXData = nullptr;
};

class TTestForm : public TComponent {
public:
    using TComponent::TComponent;
    int Left() const { return FLeft; }
    // Records whether the reader called this setter while the form still had csReading set.
    void SetLeft(int Value) {
        FLeft = Value;
        LeftSetWhileReading = ComponentState().Contains(csReading);
    }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape Value) { FShape = Value; }
    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions Value) { FOptions = Value; }
    TTestStyle* Style() const { return FStyle.get(); }
    int Hidden() const { return FHidden; }
    void SetHidden(int Value) { FHidden = Value; }

    // The target named by OnChange = FormChange. Calling it counts the call, so a test can prove
    // the event was bound to the copy.
    void FormChange(TObject*) { ++Changes; }
    void OtherChange(TObject*) {}

    bool LeftSetWhileReading = false;
    int Changes = 0;

private:
    int FLeft = 0;
    double FRatio = 0;
    bool FVisible = true;
    std::string FCaption;
    TTestShape FShape = shCircle;
    TTestOptions FOptions;
    // The form owns the style. Because it is registered with Object, its properties are written
    // with a "Style." prefix instead of as a separate object block.
    std::unique_ptr<TTestStyle> FStyle = std::make_unique<TTestStyle>();
    int FHidden = 0;
};

namespace {

// Count is written only when it differs from its default 0.
const TClassInfo* const styleClass = RegisterClass<TTestStyle, TPersistent>([](auto& c) {
    c.Property("Width", &TTestStyle::Width, &TTestStyle::SetWidth);
    c.Property("Count", &TTestStyle::Count, &TTestStyle::SetCount).Default(0);
});

// Nothing is published, so Values reaches the text only through DefineProperties.
const TClassInfo* const vectorClass = RegisterClass<TTestVector, TComponent>();

const TClassInfo* const seriesClass = RegisterClass<TTestSeries, TComponent>([](auto& c) {
    c.Property("XData", &TTestSeries::XData, &TTestSeries::SetXData);
    c.Event("OnChange", &TTestSeries::OnChange);
});

// Visible is left out when true and Hidden is never written. The two Method entries are the names
// an event in the text may refer to. Enum and Set take the value names in enum order.
const TClassInfo* const formClass = RegisterClass<TTestForm, TComponent>([](auto& c) {
    c.Property("Left", &TTestForm::Left, &TTestForm::SetLeft);
    c.Property("Ratio", &TTestForm::Ratio, &TTestForm::SetRatio);
    c.Property("Visible", &TTestForm::Visible, &TTestForm::SetVisible).Default(true);
    c.Property("Caption", &TTestForm::Caption, &TTestForm::SetCaption);
    c.Enum("Shape", &TTestForm::Shape, &TTestForm::SetShape, {"shCircle", "shSquare", "shTriangle"});
    c.Set("Options", &TTestForm::Options, &TTestForm::SetOptions, {"toBold", "toItalic", "toUnderline"});
    c.Object("Style", &TTestForm::Style);
    c.Property("Hidden", &TTestForm::Hidden, &TTestForm::SetHidden).Stored(false);
    c.Method("FormChange", &TTestForm::FormChange);
    c.Method("OtherChange", &TTestForm::OtherChange);
});

// Compares bit patterns, so -0.0 and 0.0, which == treats as equal, count as different. The
// round-trip test thus proves that the sign of zero survives.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A form with every kind of property and a reference to a vector created after the series.
struct SampleForm {
    // Members are set up in declaration order: the form first, then the series and then the
    // vector, both owned by the form. The series is therefore written first, while its XData
    // points to a vector written after it.
    ComponentPtr<TTestForm> form{new TTestForm(nullptr)};
    TTestSeries* series = new TTestSeries(form.get());
    TTestVector* vector = new TTestVector(form.get());

    SampleForm() {
        form->SetName("Form1");
        form->SetLeft(-12);
        form->SetRatio(0.1);
        form->SetVisible(false);
        // Holds an apostrophe, a line feed and bytes above 127, to exercise string quoting.
        form->SetCaption("it's\nok \xC3\xBC");
        form->SetShape(shTriangle);
        form->SetOptions({toBold, toUnderline});
        form->Style()->SetWidth(2.5);
        form->SetTag(7);
        series->SetName("Series1");
        series->SetXData(vector);
        series->OnChange = TNotifyEvent(form.get(), &TTestForm::FormChange);
        vector->SetName("Vec");
        // These are negative zero, a decimal with no exact binary form, a repeating fraction, the
        // smallest subnormal and smallest normal doubles, a value near the top of the range,
        // infinity and a large whole number. Each must read back bit for bit.
        vector->Values = {1,
                          2.5,
                          -0.0,
                          0.1,
                          1.0 / 3,
                          5e-324,
                          2.2250738585072014e-308,
                          1.7e308,
                          std::numeric_limits<double>::infinity(),
                          123456789012345680.0};
    }
};

// Tag comes from TComponent and is written before the form's own properties. Floats always carry a
// point or an exponent (1.0, 1.7e+308). The apostrophe is doubled and the line feed goes as #10
// outside the quotes. The reference names the vector through its owner, as Form1.Vec.
const char* const kSampleText =
    "object Form1: TTestForm\n"
    "  Tag = 7\n"
    "  Left = -12\n"
    "  Ratio = 0.1\n"
    "  Visible = False\n"
    "  Caption = 'it''s'#10'ok \xC3\xBC'\n"
    "  Shape = shTriangle\n"
    "  Options = [toBold, toUnderline]\n"
    "  Style.Width = 2.5\n"
    "  object Series1: TTestSeries\n"
    "    XData = Form1.Vec\n"
    "    OnChange = FormChange\n"
    "  end\n"
    "  object Vec: TTestVector\n"
    "    Values = (\n"
    "      1.0\n"
    "      2.5\n"
    "      -0.0\n"
    "      0.1\n"
    "      0.3333333333333333\n"
    "      5e-324\n"
    "      2.2250738585072014e-308\n"
    "      1.7e+308\n"
    "      Inf\n"
    "      123456789012345680.0)\n"
    "  end\n"
    "end\n";

TEST(StreamingTest, WritesPublishedNestedDefinedAndOwnedInOrder) {
    SampleForm sample;
    EXPECT_EQ(ObjectToText(sample.form.get()), kSampleText);
}

TEST(StreamingTest, ReadsBackEveryValueExactly) {
    SampleForm sample;
    ComponentPtr<TTestForm> copy(new TTestForm(nullptr));
    // Reads into a fresh, unnamed form; the name, properties and both children all come from the
    // text.
    TextToObject(ObjectToText(sample.form.get()), copy.get());

    EXPECT_EQ(copy->Name(), "Form1");
    EXPECT_EQ(copy->Left(), -12);
    // Shows that properties are set while the root still has csReading.
    EXPECT_TRUE(copy->LeftSetWhileReading);
    EXPECT_EQ(copy->Ratio(), 0.1);
    EXPECT_FALSE(copy->Visible());
    EXPECT_EQ(copy->Caption(), sample.form->Caption());
    EXPECT_EQ(copy->Shape(), shTriangle);
    EXPECT_EQ(copy->Options(), (TTestOptions{toBold, toUnderline}));
    EXPECT_EQ(copy->Style()->Width(), 2.5);
    EXPECT_EQ(copy->Tag(), 7);
    ASSERT_EQ(copy->ComponentCount(), 2);

    auto* series = dynamic_cast<TTestSeries*>(copy->FindComponent("Series1"));
    auto* vector = dynamic_cast<TTestVector*>(copy->FindComponent("Vec"));
    ASSERT_NE(series, nullptr);
    ASSERT_NE(vector, nullptr);
    ASSERT_EQ(vector->Values.size(), sample.vector->Values.size());
    for (std::size_t i = 0; i < vector->Values.size(); ++i)
        EXPECT_TRUE(SameBits(vector->Values[i], sample.vector->Values[i])) << i;

    // The reference pointed forward in the text: it was set after the whole form, still loading,
    // and Loaded came after it.
    EXPECT_EQ(series->XData(), vector);
    // Series1 is read before Vec exists, so its reference is resolved only after the whole form is
    // read. That happens while csLoading is still set and before Loaded, which is why
    // SawDataInLoaded is true.
    EXPECT_TRUE(series->ReferenceSetWhileLoading);
    EXPECT_TRUE(series->SawDataInLoaded);
    EXPECT_EQ(vector->LoadedCalls, 1);
    // Neither flag may remain once reading has finished.
    for (TComponent* c : {static_cast<TComponent*>(copy.get()), static_cast<TComponent*>(series)})
        EXPECT_TRUE((c->ComponentState() * TComponentState{csLoading, csReading}).Empty());

    // The event name was resolved against the root being read, so the call reaches the copy's
    // FormChange.
    series->OnChange(series);
    EXPECT_EQ(copy->Changes, 1);
    // Writing the copy reproduces the original text.
    EXPECT_EQ(ObjectToText(copy.get()), kSampleText);
}

TEST(StreamingTest, DefaultsAndStoredPredicatesKeepPropertiesOut) {
    ComponentPtr<TTestForm> form(new TTestForm(nullptr));
    form->SetHidden(5);  // never stored
    const std::string text = ObjectToText(form.get());
    // The form has no name, so the header is just object TTestForm. Tag 0 and Visible true are
    // left out. Left, Ratio, Caption, Shape, Options and Style.Width have no registered default,
    // so they appear with their initial values.
    EXPECT_EQ(text,
              "object TTestForm\n"
              "  Left = 0\n"
              "  Ratio = 0.0\n"
              "  Caption = ''\n"
              "  Shape = shCircle\n"
              "  Options = []\n"
              "  Style.Width = 1.0\n"
              "end\n");
    // Count now differs from its default 0, so it is written.
    form->Style()->SetCount(3);
    EXPECT_NE(ObjectToText(form.get()).find("  Style.Count = 3\n"), std::string::npos);
}

TEST(StreamingTest, ReadingFindsExistingComponentsByName) {
    SampleForm sample;
    const std::string text = ObjectToText(sample.form.get());
    sample.vector->Values.clear();
    // Children named in the text are matched to existing ones by name and reused, so the count
    // stays at 2.
    TextToObject(text, sample.form.get());
    EXPECT_EQ(sample.form->ComponentCount(), 2);
    EXPECT_EQ(sample.vector->Values.size(), 10u);
    EXPECT_EQ(sample.series->XData(), sample.vector);
}

TEST(StreamingTest, ReferencesReachOtherFormsThroughTheApplication) {
    // Application owns form2, which is what lets a name lookup from another form find it.
    ComponentPtr<TTestForm> form2(new TTestForm(Application()));
    form2->SetName("StreamForm2");
    auto* remote = new TTestVector(form2.get());
    remote->SetName("Remote");

    ComponentPtr<TTestForm> form1(new TTestForm(nullptr));
    auto* series = new TTestSeries(form1.get());
    series->SetName("S");
    series->SetXData(remote);
    // A reference to a component outside form1 is written as OtherFormName.ComponentName.
    const std::string text = ObjectToText(form1.get());
    EXPECT_NE(text.find("XData = StreamForm2.Remote\n"), std::string::npos);

    ComponentPtr<TTestForm> copy(new TTestForm(nullptr));
    TextToObject(text, copy.get());
    auto* copied = dynamic_cast<TTestSeries*>(copy->FindComponent("S"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->XData(), remote);

    // The other form closes: the reference is cleared, not left dangling.
    form2.reset();
    EXPECT_EQ(copied->XData(), nullptr);
    // A form that is not open leaves the reference unset.
    ComponentPtr<TTestForm> again(new TTestForm(nullptr));
    TextToObject(text, again.get());
    EXPECT_EQ(dynamic_cast<TTestSeries*>(again->FindComponent("S"))->XData(), nullptr);
}

TEST(StreamingTest, ReadComponentCreatesTheRootByClassName) {
    SampleForm sample;
    sample.form->SetName("StreamCreated");
    // With no instance given, the root is created from the class name in the header, and
    // Application becomes its owner.
    TComponent* created = ReadComponent(ObjectToText(sample.form.get()), nullptr, Application());
    ASSERT_NE(dynamic_cast<TTestForm*>(created), nullptr);
    EXPECT_EQ(Application()->FindComponent("StreamCreated"), created);
    EXPECT_EQ(created->ComponentCount(), 2);
    // Application owns the created form rather than a ComponentPtr, so it is freed by hand.
    created->Free();
}

TEST(StreamingTest, FilerValuesRoundTrip) {
    TWriter writer;
    writer.WriteListBegin();
    writer.WriteInteger(-2147483648LL);
    writer.WriteString("");
    writer.WriteString("\x01'x'\x7F");
    writer.WriteBoolean(true);
    writer.WriteListBegin();
    writer.WriteFloat(std::nan(""));
    writer.WriteFloat(-std::numeric_limits<double>::infinity());
    writer.WriteListEnd();
    writer.WriteListEnd();
    // Lists are wrapped in parentheses, with items indented two spaces per level and the closing
    // parenthesis straight after the last item. Control bytes go as #n outside the quotes, and
    // apostrophes inside the quotes are doubled.
    EXPECT_EQ(writer.Text(), "(\n  -2147483648\n  ''\n  #1'''x'''#127\n  True\n  (\n    NaN\n    -Inf))");

    TReader reader(writer.Text());
    reader.ReadListBegin();
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int before it is
    // negated.
    EXPECT_EQ(reader.ReadInteger(), -2147483647 - 1);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), "\x01'x'\x7F");
    EXPECT_TRUE(reader.ReadBoolean());
    reader.ReadListBegin();
    EXPECT_TRUE(std::isnan(reader.ReadFloat()));
    EXPECT_EQ(reader.ReadFloat(), -std::numeric_limits<double>::infinity());
    // EndOfList must report the end before ReadListEnd consumes the closing parenthesis.
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    reader.ReadListEnd();

    // '+' joins string parts across spaces, and a #code joins a quoted part directly, giving
    // "abAc". The 7 that is left over is not a string, so the next ReadString raises.
    TReader joined("'a' + 'b'#65 +'c' 7");
    EXPECT_EQ(joined.ReadString(), "abAc");
    EXPECT_THROW(joined.ReadString(), EReadError);
}

// Malformed form files: each raises EReadError with a message, creates nothing that survives and
// leaves no component in the loading state.
TEST(StreamingTest, MalformedTextRaisesReadErrors) {
    std::string deep = "object Form1: TTestForm\n";
    for (int i = 0; i < 100; ++i) deep += "object TTestVector\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string head = "object Form1: TTestForm\n";
    const Case cases[] = {
        {"", "Line 1: 'object' expected"},
        {"object", "Line 1: Identifier expected"},
        {head, "Line 2: 'end' expected"},
        {"object Form1: TNoSuchClass\nend", "Line 1: Class TNoSuchClass not found"},
        {"object Form1: TTestVector\nend", "Line 1: A TTestForm cannot be read as a TTestVector"},
        {head + "Left = \nend", "Line 3: Integer expected"},
        {head + "Left 5\nend", "Line 2: '=' expected"},
        {head + "Left = 2147483648\nend", "Line 2: Integer out of range"},
        {head + "Left = 1.5\nend", "Line 2: Integer expected"},
        {head + "Left = 12abc\nend", "Line 2: Invalid number"},
        {head + "Ratio = 1e999\nend", "Line 2: Invalid floating point number"},
        {head + "Ratio = 1.\nend", "Line 2: Invalid number"},
        {head + "Ratio = 'x'\nend", "Line 2: Floating point number expected"},
        {head + "Caption = 'abc\nend", "Line 2: Unterminated string"},
        {head + "Caption = #55296\nend", "Line 2: Invalid character code"},
        {head + "Caption = #99999999\nend", "Line 2: Invalid character code"},
        {head + "Caption = 5\nend", "Line 2: String expected"},
        {head + "Visible = Maybe\nend", "Line 2: True or False expected"},
        {head + "Shape = shHexagon\nend", "Line 2: Invalid property value shHexagon"},
        {head + "Options = [toBold\nend", "Line 3: ']' expected"},
        {head + "Bogus = 1\nend", "Property Bogus does not exist"},
        {head + "Style.Bogus = 1\nend", "Property Style.Bogus does not exist"},
        {head + "Left.X = 1\nend", "Property Left.X does not exist"},
        {head + "Style = 1\nend", "Line 2: Invalid property value"},
        {head + "Left = 1 ; \nend", "Line 2: Invalid character (code 59)"},
        {head + "end\nend", "Line 3: End of text expected after 'end'"},
        {head + "object V: TTestVector\nValues = (1 2 x)\nend\nend", "Line 3: Floating point number expected"},
        {head + "object V: TTestVector\nValues = (1 2\nend\nend", "Line 4: Floating point number expected"},
        {head + "object S: TTestSeries\nXData = Form1.Nothing\nend\nend", "Line 3: Unresolved reference Form1.Nothing"},
        {head + "object S: TTestSeries\nXData = Form1\nend\nend", "Line 3: Form1 is not a TTestVector"},
        {head + "object S: TTestSeries\nOnChange = NoSuchMethod\nend\nend", "Line 3: Method NoSuchMethod not found"},
        {head + "object S: TTestSeries\nend\nobject S: TTestVector\nend\nend", "Line 4: S is not a TTestVector"},
        {head + "object 9: TTestVector\nend\nend", "Line 2: Identifier expected"},
        {head + "object TPersistent\nend\nend", "Line 2: Cannot create a TPersistent"},
        {deep, "Line 65: Objects nested too deeply"},
    };
    for (const Case& c : cases) {
        // Each case reads into a fresh form named Form1, so the root name in the text matches.
        ComponentPtr<TTestForm> form(new TTestForm(nullptr));
        form->SetName("Form1");
        try {
            TextToObject(c.text, form.get());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
        // Children created before the error must not survive the failed read.
        EXPECT_EQ(form->ComponentCount(), 0) << c.text;
        EXPECT_TRUE((form->ComponentState() * TComponentState{csLoading, csReading}).Empty()) << c.text;
    }
}

TEST(StreamingTest, SetterErrorsBecomeReadErrorsWithTheLine) {
    ComponentPtr<TTestForm> form(new TTestForm(nullptr));
    try {
        TextToObject("object TTestForm\n  Left = 1\n  Style.Count = -1\nend", form.get());
        ADD_FAILURE();
    } catch (const EReadError& e) {
        // The setter's ERangeError becomes an EReadError carrying the line and the dotted property
        // path.
        EXPECT_EQ(e.Message(), "Line 3: Error reading Style.Count: i=-1 index out of range");
    }
    EXPECT_EQ(form->Left(), 1);  // what was read before the fault stays
}

}  // namespace
