/*
 * Tests of datasets on an in-memory TMemDataSet. They cover navigation and record numbers, field
 * text and conversion, the edit, insert, post and cancel cycle, notifications to field data links,
 * before-delete handler chains, unsequenced record numbers, and a bound control refusing a value.
 * Sample builds a closed dataset with four fields and three records, joined to a data source.
 * LinkLog attaches a TFieldDataLink to a source and records each event with the dataset's state at
 * that moment. Tests compare those event lists after Take empties them. Tests must Open before
 * navigating or editing, since the closed dataset throws.
 */
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/datasource.h"
#include "platform/db/memdataset.h"
#include "platform/rtl/datetimetext.h"
#include "platform/rtl/exceptions.h"

namespace {

// Records every event of a field data link, with the dataset's state at that moment.
struct LinkLog : TObject {
    TFieldDataLink link;
    std::vector<std::string> events;
    // All three link events are routed to members of this object, so the log records data changes,
    // update requests and activity changes alike.
    explicit LinkLog(TDataSource* source, const std::string& field) {
        link.SetDataSource(source);
        link.SetFieldName(field);
        link.OnDataChange = TNotifyEvent(this, &LinkLog::Data);
        link.OnUpdateData = TNotifyEvent(this, &LinkLog::Update);
        link.OnActiveChange = TNotifyEvent(this, &LinkLog::Active);
    }
    std::string State() const {
        // The names are indexed by the dataset's State value, so their order must follow the state
        // enumeration. "none" appears once the link's source has no dataset.
        static const char* names[] = {"inactive", "browse", "edit", "insert"};
        return link.DataSet() != nullptr ? names[link.DataSet()->State()] : "none";
    }
    void Data(TObject*) { events.push_back("data " + State()); }
    void Update(TObject*) { events.push_back("update " + State()); }
    void Active(TObject*) { events.push_back("active " + State()); }
    // Take hands back the events so far and leaves the log empty, so each check sees only what
    // happened since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

struct Sample {
    ComponentPtr<TMemDataSet> data{new TMemDataSet(nullptr)};
    ComponentPtr<TDataSource> source{new TDataSource(nullptr)};
    Sample() {
        data->AddField("Name", ftString);
        data->AddField("N", ftInteger);
        data->AddField("X", ftFloat);
        data->AddField("When", ftDateTime);
        // The records are appended while the dataset is closed. The third X holds the text "7",
        // which later reads as the number 7. The second When holds no value, which makes that
        // field null.
        data->AppendRecord({"a", std::int64_t{1}, 1.5, 2.0});
        data->AppendRecord({"b", std::int64_t{2}, 2.5, std::monostate{}});
        data->AppendRecord({"c", std::int64_t{3}, "7", 45000.5});
        source->SetDataSet(data.get());
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        // The walk moves the shared cursor, leaving the dataset at Eof when it returns.
        for (data->First(); !data->Eof(); data->Next()) out.push_back(data->FieldByName("Name")->DisplayText());
        return out;
    }
};

TEST(DataSetTest, NavigatesWithRecordNumbersAndEof) {
    Sample s;
    // A closed dataset reports record number 0; opening puts the cursor on record 1.
    EXPECT_EQ(s.data->RecNo(), 0);
    EXPECT_THROW(s.data->First(), EDatabaseError);  // closed
    s.data->Open();
    EXPECT_EQ(s.data->RecNo(), 1);
    EXPECT_FALSE(s.data->Eof());
    s.data->Next();
    s.data->Next();
    EXPECT_EQ(s.data->RecNo(), 3);
    EXPECT_FALSE(s.data->Eof());
    s.data->Next();
    // Stepping past the last record sets Eof but leaves RecNo at 3.
    EXPECT_TRUE(s.data->Eof());
    EXPECT_EQ(s.data->RecNo(), 3);
    s.data->SetRecNo(2);
    // The lowercase "name" still finds the field "Name", so field lookup ignores case.
    EXPECT_EQ(s.data->FieldByName("name")->DisplayText(), "b");
    // An out-of-range record number leaves the cursor where it was, on record 2.
    s.data->SetRecNo(9);  // no such record
    EXPECT_EQ(s.data->RecNo(), 2);
    EXPECT_EQ(s.data->RecordCount(), 3);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(DataSetTest, FieldsShowAndConvertTheirValues) {
    Sample s;
    s.data->Open();
    struct Case {
        int recNo;
        const char* field;
        std::string text;
        bool null;
        double number;
    };
    const Case cases[] = {
        {1, "N", "1", false, 1},     {1, "X", "1.5", false, 1.5}, {1, "When", DateTimeToStr(2.0), false, 2},
        {2, "When", "", true, 0},    {3, "X", "7", false, 7},     {3, "When", DateTimeToStr(45000.5), false, 45000.5},
        {3, "Name", "c", false, -1},
    };
    for (const Case& c : cases) {
        s.data->SetRecNo(c.recNo);
        TField* field = s.data->FieldByName(c.field);
        EXPECT_EQ(field->DisplayText(), c.text) << c.recNo << c.field;
        EXPECT_EQ(field->DisplayTextEmpty(), c.text.empty());
        EXPECT_EQ(field->IsNull(), c.null);
        // A number of -1 marks cases with no numeric check, such as the Name field.
        if (c.number >= 0) {
            EXPECT_EQ(field->AsFloat(), c.number) << c.recNo << c.field;
        }
    }
    EXPECT_THROW(s.data->FieldByName("Name")->AsFloat(), EConvertError);
    try {
        s.data->FieldByName("Missing");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Missing' not found");
    }
    // Setting a value needs edit or insert state. Adding a field needs a closed dataset.
    EXPECT_THROW(s.data->FieldByName("X")->SetAsFloat(1), EDatabaseError);  // browse state
    EXPECT_THROW(s.data->AddField("Y", ftFloat), EDatabaseError);           // open
    EXPECT_TRUE(IsNumericFieldType(ftDateTime));
    EXPECT_FALSE(IsNumericFieldType(ftString));
}

TEST(DataSetTest, EditInsertAppendPostAndCancel) {
    Sample s;
    s.data->Open();
    s.data->SetRecNo(2);
    s.data->Edit();
    s.data->FieldByName("X")->SetAsString("9.25");
    EXPECT_TRUE(s.data->Modified());
    // Cancel drops the edit buffer, so X reads its stored 2.5 again and Modified turns false.
    s.data->Cancel();
    EXPECT_EQ(s.data->FieldByName("X")->AsFloat(), 2.5);
    EXPECT_FALSE(s.data->Modified());

    s.data->Insert();  // before record 2
    EXPECT_EQ(s.data->State(), dsInsert);
    // During an insert the new row has record number -1, and RecordCount still counts 3 until it
    // is posted.
    EXPECT_EQ(s.data->RecNo(), -1);
    EXPECT_EQ(s.data->RecordCount(), 3);
    EXPECT_TRUE(s.data->FieldByName("Name")->IsNull());
    s.data->FieldByName("Name")->SetAsString("i");
    s.data->Post();
    // The post places the inserted row where the cursor was, so "i" becomes record 2 and "b" moves
    // to 3.
    EXPECT_EQ(s.data->RecNo(), 2);
    s.data->Append();
    s.data->FieldByName("Name")->SetAsString("z");
    s.data->First();  // navigating posts a modified record
    EXPECT_EQ(s.data->State(), dsBrowse);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"a", "i", "b", "c", "z"}));

    s.data->SetRecNo(3);
    s.data->Edit();
    // Leaving an edit with no change cancels it rather than posting it.
    s.data->Next();  // unmodified: cancelled
    EXPECT_EQ(s.data->State(), dsBrowse);
    s.data->SetRecNo(3);
    // Record 3 is "b" after the insert, so the list becomes a, i, c, z.
    s.data->Delete();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"a", "i", "c", "z"}));
    s.data->Append();
    s.data->Delete();  // deleting an insertion cancels it
    // The append was never posted, so Delete drops the pending row and the four stored records
    // remain.
    EXPECT_EQ(s.data->RecordCount(), 4);
}

TEST(DataSetTest, LinksHearDataChangesUpdatesAfterThePostAndActivity) {
    Sample s;
    LinkLog log(s.source.get(), "X");
    // The link resolves its field only once the dataset is open.
    EXPECT_EQ(log.link.Field(), nullptr);
    s.data->Open();
    EXPECT_EQ(log.link.Field(), s.data->FieldByName("X"));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"active browse"}));
    s.data->Next();
    s.data->Edit();
    s.data->FieldByName("Name")->SetAsString("other field: not heard");
    s.data->FieldByName("X")->SetAsFloat(1);
    s.data->Post();
    // Next gives "data browse" and Edit gives "data edit". Only the X change brings the second
    // "data edit", since the Name change concerns another field. The post sends a data change back
    // in browse state and then the update request, also in browse.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"data browse", "data edit", "data edit", "data browse", "update browse"}));

    s.data->DisableControls();
    // DisableControls nests: after two calls, one EnableControls still leaves the controls
    // disabled. Only the last call delivers the held-back notice, as one data change and one
    // update.
    s.data->DisableControls();
    s.data->First();
    s.data->Edit();
    s.data->FieldByName("X")->SetAsFloat(2);
    s.data->Post();
    s.data->EnableControls();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(s.data->ControlsDisabled());
    s.data->EnableControls();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"data browse", "update browse"}));

    s.data->Close();
    // Closing tells the link the dataset went inactive and clears its field.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"active inactive"}));
    EXPECT_EQ(log.link.Field(), nullptr);
    s.source->SetDataSet(nullptr);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"active none"}));
}

TEST(DataSetTest, ALinkRefusesAFieldTheOpenDataSetLacks) {
    Sample s;
    // The missing field is only looked up when the dataset opens.
    LinkLog log(s.source.get(), "Missing");  // closed: not checked yet
    LinkLog other(s.source.get(), "X");
    // Opening checks it: the opening fails, and every link hears it and the closing after it.
    try {
        s.data->Open();
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Missing' not found");
    }
    EXPECT_FALSE(s.data->Active());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"active inactive"}));
    // The link with a valid field first hears the dataset become active, then hears the close that
    // follows the failed open.
    EXPECT_EQ(other.Take(), (std::vector<std::string>{"active browse", "active inactive"}));
    EXPECT_EQ(s.data->RecordCount(), 3);  // the records it keeps while closed are kept

    // An empty field name lets the dataset open, with the link holding no field.
    log.link.SetFieldName("");
    s.data->Open();
    EXPECT_EQ(log.link.Field(), nullptr);
    // On an open dataset the unknown name is refused at once, and the link keeps its empty name.
    EXPECT_THROW(log.link.SetFieldName("Nope"), EDatabaseError);
    // A source that gets the open dataset: its links all hear, then the error passes on.
    TDataSource second(nullptr);
    LinkLog misspelt(&second, "Nope");
    LinkLog heard(&second, "X");
    // Attaching the dataset still takes effect and the "X" link hears it go active before the
    // error from the "Nope" link passes out of SetDataSet.
    EXPECT_THROW(second.SetDataSet(s.data.get()), EDatabaseError);
    EXPECT_EQ(second.DataSet(), s.data.get());
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"active browse"}));
    EXPECT_EQ(log.link.FieldName(), "");
    // The lowercase "n" resolves to field N.
    log.link.SetFieldName("n");
    EXPECT_EQ(log.link.Field(), s.data->FieldByName("N"));
}

TEST(DataSetTest, BeforeDeleteHandlersRunInOrderAndCanStopTheDeletion) {
    Sample s;
    s.data->Open();
    struct Handler {
        std::vector<std::string>* log;
        std::string name;
        TDataSet* removeFrom = nullptr;
        Handler* victim = nullptr;
        bool refuse = false;
        // Run logs the handler name with the current record's Name. It may then remove another
        // handler from the dataset's chain, and may throw to stop the deletion.
        void Run(TDataSet* ds) {
            log->push_back(name + " on " + ds->FieldByName("Name")->DisplayText());
            if (victim != nullptr) removeFrom->RemoveBeforeDeleteHandler(TDataSetNotifyEvent(victim, &Handler::Run));
            if (refuse) throw EDatabaseError("refused");
        }
    };
    std::vector<std::string> log;
    Handler app{&log, "app"}, first{&log, "first"}, second{&log, "second"};
    first.removeFrom = s.data.get();
    first.victim = &second;
    s.data->OnBeforeDelete = TDataSetNotifyEvent(&app, &Handler::Run);
    s.data->AddBeforeDeleteHandler(TDataSetNotifyEvent(&first, &Handler::Run));
    s.data->AddBeforeDeleteHandler(TDataSetNotifyEvent(&second, &Handler::Run));
    // A handler added a second time is kept only once, so first runs once.
    s.data->AddBeforeDeleteHandler(TDataSetNotifyEvent(&first, &Handler::Run));  // once only
    s.data->SetRecNo(2);
    s.data->Delete();
    // The OnBeforeDelete property runs first, then the added handlers in the order added. Because
    // first removes second during the pass, second never runs, and record "b" is deleted.
    EXPECT_EQ(log, (std::vector<std::string>{"app on b", "first on b"}));  // second was removed during the pass

    app.refuse = true;
    // The throwing handler stops the deletion and its exception reaches the caller, so record "c"
    // stays.
    EXPECT_THROW(s.data->Delete(), EDatabaseError);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"a", "c"}));
}

TEST(DataSetTest, UnsequencedRecordNumbersAreKeysThatSurviveDeletions) {
    TMemDataSet data(nullptr);
    // The sequencing mode is set before the fields and records are added and before the dataset
    // opens.
    data.SetSequenced(false);
    data.AddField("Y", ftFloat);
    for (double y : {10.0, 20.0, 30.0}) data.AppendRecord({y});
    data.Open();
    EXPECT_FALSE(data.IsSequenced());
    data.SetRecNo(2);
    data.Delete();
    data.Append();
    data.FieldByName("Y")->SetAsFloat(40);
    data.Post();
    // Record numbers act as keys here. After record 2 is deleted, the appended row gets 4 rather
    // than the freed 2 or the count 3, and 3 still finds the value 30.
    EXPECT_EQ(data.RecNo(), 4);
    data.SetRecNo(3);
    EXPECT_EQ(data.FieldByName("Y")->AsFloat(), 30);
    // Sequencing cannot be turned on while the dataset is open.
    EXPECT_THROW(data.SetSequenced(true), EDatabaseError);
}

// A bound control that raises on a field change refuses the value: the edit buffer keeps what it
// held, and a post writes the record without it.
TEST(DataSetTest, AValueABoundControlRefusesStaysOutOfTheRecord) {
    Sample s;
    struct Refuser : TObject {
        TFieldDataLink link;
        void Changed(TObject*) {
            // The refusal applies only outside browse state and only to a negative X. Values read
            // back in browse state are never refused.
            if (link.DataSet()->State() != dsBrowse && link.Field()->AsFloat() < 0) throw EConvertError("refused");
        }
    } refuser;
    refuser.link.SetDataSource(s.source.get());
    refuser.link.SetFieldName("X");
    refuser.link.OnDataChange = TNotifyEvent(&refuser, &Refuser::Changed);
    s.data->Open();
    s.data->Edit();
    EXPECT_THROW(s.data->FieldByName("X")->SetAsFloat(-1), EConvertError);
    // The refused value never reaches the edit buffer, so X keeps 1.5 and the record is not marked
    // modified.
    EXPECT_EQ(s.data->FieldByName("X")->AsFloat(), 1.5);
    EXPECT_FALSE(s.data->Modified());
    s.data->FieldByName("Name")->SetAsString("changed");
    EXPECT_THROW(s.data->FieldByName("X")->SetAsFloat(-2), EConvertError);
    // The accepted Name change keeps the record modified through the second refusal, and the post
    // writes it while X stays at 1.5.
    EXPECT_TRUE(s.data->Modified());  // the name's change stays
    s.data->Post();
    EXPECT_EQ(s.data->FieldByName("X")->AsFloat(), 1.5);
    EXPECT_EQ(s.data->FieldByName("Name")->DisplayText(), "changed");
}

}  // namespace
