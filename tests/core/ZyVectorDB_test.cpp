#include "core/ZyVector.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/classes/streaming.h"
#include "platform/db/memdataset.h"
#include "platform/db/sqlite.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "tests/core/vector_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<double> Column(TDataSet* ds, const char* name) {
    std::vector<double> out;
    ds->First();
    while (!ds->Eof()) {
        out.push_back(ds->FieldByName(name)->AsFloat());
        ds->Next();
    }
    return out;
}

const TFieldValue kNull = std::monostate{};

// The messages of the errors reported to the application while it lives.
struct ReportedErrors {
    std::vector<std::string> messages;
    ReportedErrors() { Application()->OnException = TExceptionEvent(this, &ReportedErrors::Add); }
    ~ReportedErrors() { Application()->OnException = TExceptionEvent(); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;
    void Add(TObject*, const Exception& e) { messages.push_back(e.Message()); }
};

// A table with a text field "Name" and a real field "Y", a source, and dataset vectors on "Y".
// Built in code, or read from the form text of such a form (then the vectors hook deletions).
struct Table {
    ComponentPtr<TComponent> form{new TComponent(nullptr)};
    TMemDataSet* data = nullptr;
    TDataSource* source = nullptr;
    TZyDBVector* vector = nullptr;
    Recorder recorder;

    explicit Table(bool fromForm, bool sequenced = true, int vectors = 1) {
        form->SetName("DBForm");
        if (fromForm) {
            ComponentPtr<TComponent> model{new TComponent(nullptr)};
            Populate(model.get(), vectors);
            model->SetName("DBForm");
            const std::string text = ObjectToText(model.get());
            model.reset();
            TextToObject(text, form.get());
        } else {
            Populate(form.get(), vectors);
        }
        data = dynamic_cast<TMemDataSet*>(form->FindComponent("Data"));
        source = dynamic_cast<TDataSource*>(form->FindComponent("Source"));
        vector = dynamic_cast<TZyDBVector*>(form->FindComponent("Vector"));
        data->SetSequenced(sequenced);
        data->AddField("Name", ftString);
        data->AddField("Y", ftFloat);
        recorder.Listen(vector);
    }

    static void Populate(TComponent* owner, int vectors) {
        auto* data = new TMemDataSet(owner);
        data->SetName("Data");
        auto* source = new TDataSource(owner);
        source->SetName("Source");
        source->SetDataSet(data);
        for (int k = 0; k < vectors; ++k) {
            auto* vector = new TZyDBVector(owner);
            vector->SetName(k == 0 ? "Vector" : "Vector" + std::to_string(k + 1));
            vector->SetDataSource(source);
            vector->SetDataField("Y");
        }
    }

    void Fill(std::initializer_list<TFieldValue> ys) {
        int n = 0;
        for (const TFieldValue& y : ys) data->AppendRecord({"r" + std::to_string(++n), y});
    }
    TField* Y() const { return data->FieldByName("Y"); }
    void EditRecord(int recNo) {
        data->SetRecNo(recNo);
        data->Edit();
    }
};

TEST(DBVectorTest, OpeningLoadsUpToTheFirstNullAndClosingKeepsTheValues) {
    Table t(false);
    t.Fill({1.0, 2.0, kNull, 4.0});
    EXPECT_EQ(t.vector->Count(), 0);  // nothing before the dataset opens
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 2}}));
    EXPECT_EQ(t.vector->FirstRecNo(), 1);
    EXPECT_FALSE(t.data->ControlsDisabled());

    t.data->Close();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    EXPECT_TRUE(t.recorder.Take().empty());
}

TEST(DBVectorTest, AnEditIsCopiedOnEveryChangeAndThePostReloads) {
    Table t(false);
    t.Fill({1.0, 2.0, 3.0, 4.0});
    t.data->Open();
    t.recorder.Take();
    t.EditRecord(3);
    EXPECT_TRUE(t.recorder.Take().empty());  // scrolling and entering edit state change nothing
    t.Y()->SetAsFloat(30);
    t.Y()->SetAsFloat(31);
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{2, false, 4}, {2, false, 4}}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 31, 4}));
    t.data->FieldByName("Name")->SetAsString("other field");
    EXPECT_TRUE(t.recorder.Take().empty());

    t.data->Post();
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 4}}));
    EXPECT_EQ(t.data->State(), dsBrowse);
    EXPECT_EQ(t.data->RecNo(), 3);
    EXPECT_EQ(Column(t.data, "Y"), (std::vector<double>{1, 2, 31, 4}));
}

TEST(DBVectorTest, AnAppendedRecordGoesToTheEndWhileItIsInserted) {
    for (bool append : {true, false}) {
        Table t(false);
        t.Fill({1.0, 2.0, 3.0, 4.0});
        t.data->Open();
        t.data->SetRecNo(2);
        t.recorder.Take();
        if (append) t.data->Append();
        else t.data->Insert();  // before record 2, yet stored at the end until the post
        EXPECT_EQ(t.data->RecNo(), -1);
        t.Y()->SetAsFloat(9);
        t.Y()->SetAsFloat(10);
        EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{4, false, 5}, {4, false, 5}})) << append;
        EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 3, 4, 10}));
        t.data->Post();
        EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 5}}));
        EXPECT_EQ(Values(*t.vector),
                  append ? (std::vector<double>{1, 2, 3, 4, 10}) : (std::vector<double>{1, 10, 2, 3, 4}));
    }
}

TEST(DBVectorTest, AReloadReturnsTheCursorToItsRecord) {
    Table t(false);
    t.Fill({1.0, 2.0, 3.0, 4.0, 5.0});
    t.data->Open();
    for (int recNo : {4, 1}) {
        t.data->SetRecNo(recNo);
        t.vector->UpdateVector(nullptr);
        EXPECT_EQ(t.data->RecNo(), recNo);
    }
}

TEST(DBVectorTest, OnlyAFormLoadedVectorFollowsDeletionsAfterTheApplicationsHandler) {
    for (bool fromForm : {true, false}) {
        Table t(fromForm);
        struct App {
            std::vector<std::string> calls;
            TZyDBVector* vector;
            void BeforeDelete(TDataSet*) { calls.push_back("app, count " + std::to_string(vector->Count())); }
        } app{{}, t.vector};
        t.data->OnBeforeDelete = TDataSetNotifyEvent(&app, &App::BeforeDelete);
        t.Fill({1.0, 2.0, 3.0, 4.0, 5.0});
        t.data->Open();
        t.recorder.Take();
        t.data->SetRecNo(2);
        t.data->Delete();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"app, count 5"}));
        EXPECT_EQ(Column(t.data, "Y"), (std::vector<double>{1, 3, 4, 5}));
        if (fromForm) {
            EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{1, true, 5}}));
            EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 3, 4, 5}));
        } else {
            EXPECT_TRUE(t.recorder.Take().empty());
            EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 3, 4, 5}));
        }
    }
}

TEST(DBVectorTest, RemovingTheSourceClearsItAndKeepsTheValues) {
    Table t(false);
    t.Fill({1.0, 2.0});
    t.data->Open();
    t.source->Free();
    EXPECT_EQ(t.vector->DataSource(), nullptr);
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    t.data->Close();
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
}

// Two form-loaded vectors: whichever goes first, the dataset never calls a freed one, and the
// application's handler stays in place.
TEST(DBVectorTest, DeletionHooksAreRemovedWithTheirVector) {
    for (bool firstGoes : {true, false}) {
        Table t(true, true, 2);
        int appCalls = 0;
        struct App {
            int* calls;
            void BeforeDelete(TDataSet*) { ++*calls; }
        } app{&appCalls};
        t.data->OnBeforeDelete = TDataSetNotifyEvent(&app, &App::BeforeDelete);
        auto* second = dynamic_cast<TZyDBVector*>(t.form->FindComponent("Vector2"));
        t.Fill({1.0, 2.0, 3.0});
        t.data->Open();
        TZyDBVector* survivor = firstGoes ? second : t.vector;
        (firstGoes ? t.vector : second)->Free();
        t.data->First();
        t.data->Delete();
        EXPECT_EQ(appCalls, 1);
        EXPECT_EQ(Values(*survivor), (std::vector<double>{2, 3}));
    }
}

TEST(DBVectorTest, AVectorThatTurnsAwayFromTheDataSetNoLongerHearsDeletions) {
    Table t(true);
    t.Fill({1.0, 2.0, 3.0});
    t.data->Open();
    ComponentPtr<TMemDataSet> other{new TMemDataSet(nullptr)};
    TDataSource otherSource(nullptr);
    otherSource.SetDataSet(other.get());
    t.vector->SetDataSource(&otherSource);
    t.data->Delete();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 3}));

    // Back on the table, then the table goes before the vector.
    t.vector->SetDataSource(t.source);
    t.data->Delete();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{3}));
    t.vector->SetDataSource(nullptr);
    t.data->Free();
    t.vector->Free();
}

// On a dataset whose record numbers are not positions the vector finds a record by the numbers
// it saw at the load: the cursor never moves, the edit goes on, the record deleted is the one
// the user deleted.
TEST(DBVectorTest, FindingARecordNeverMovesTheCursor) {
    Table t(true, false);
    t.Fill({1.0, 2.0, 3.0, kNull, 5.0});
    t.data->Open();
    t.data->SetRecNo(3);  // a number here, not a position: the third record added
    t.data->Delete();     // record 3 goes; the vector forgets value 3
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    t.recorder.Take();

    t.EditRecord(2);
    t.Y()->SetAsFloat(20);
    EXPECT_EQ(t.data->State(), dsEdit);
    EXPECT_EQ(t.data->RecNo(), 2);
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{1, false, 2}}));
    t.data->Cancel();  // the copied edit goes: a reload
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 2}}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));

    t.data->SetRecNo(5);  // behind the null: not in the vector
    t.data->Delete();
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{}));
    EXPECT_EQ(t.data->RecordCount(), 3);
    t.data->SetRecNo(4);
    EXPECT_TRUE(t.Y()->IsNull());  // the null record is still there, the fifth went
}

// A field that is no number stops the reload: the values stay, the controls are enabled, the
// listeners hear (-1, True) and the next reload works again.
TEST(DBVectorTest, AFailedReloadChangesNothingAndEnablesTheControls) {
    ComponentPtr<TComponent> form{new TComponent(nullptr)};
    auto* data = new TMemDataSet(form.get());
    data->AddField("Y", ftString);
    data->AppendRecord({"1.5"});
    data->AppendRecord({"2.5"});
    auto* source = new TDataSource(form.get());
    source->SetDataSet(data);
    auto* vector = new TZyDBVector(form.get());
    vector->SetDataSource(source);
    vector->SetDataField("Y");
    data->Open();
    Recorder recorder;
    recorder.Listen(vector);
    EXPECT_EQ(Values(*vector), (std::vector<double>{1.5, 2.5}));
    data->SetRecNo(2);

    data->Append();
    // The edit notice cannot read the value: the error reaches the one who set it, and neither
    // the vector nor the record takes the value.
    EXPECT_THROW(data->FieldByName("Y")->SetAsString("three"), EConvertError);
    EXPECT_EQ(recorder.notices.size(), 0u);
    EXPECT_EQ(vector->Count(), 2);
    EXPECT_TRUE(data->FieldByName("Y")->IsNull());
    EXPECT_FALSE(data->Modified());
    data->Cancel();

    // Unheard while the controls are disabled, the value is written; the reload that follows
    // cannot read it and reports to the application, so the post does not look failed.
    data->DisableControls();
    data->Append();
    data->FieldByName("Y")->SetAsString("three");
    data->Post();
    ReportedErrors reports;
    data->EnableControls();
    EXPECT_EQ(reports.messages, (std::vector<std::string>{"'three' is not a valid floating point value"}));
    EXPECT_EQ(data->RecordCount(), 3);
    EXPECT_EQ(Values(*vector), (std::vector<double>{1.5, 2.5}));
    EXPECT_FALSE(data->ControlsDisabled());
    EXPECT_EQ(recorder.Take(), (std::vector<Notice>{{-1, true, 2}}));

    data->SetRecNo(3);
    data->Edit();
    data->FieldByName("Y")->SetAsString("3.5");
    data->Post();
    EXPECT_EQ(Values(*vector), (std::vector<double>{1.5, 2.5, 3.5}));
}

// After a load that stopped at a null, a record behind it (or a new one) is left for the next
// reload: no value of unset storage ever shows.
TEST(DBVectorTest, RecordsBehindTheNullThatEndedTheLoadAreLeftAlone) {
    Table t(false);
    t.Fill({1.0, kNull, 3.0});
    t.data->Open();
    t.recorder.Take();
    t.EditRecord(3);
    t.Y()->SetAsFloat(30);
    t.data->Cancel();
    t.data->Append();
    t.Y()->SetAsFloat(40);
    t.data->Cancel();
    // Only the reloads after each cancelled edit.
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 1}, {-1, true, 1}}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1}));

    t.EditRecord(1);
    t.Y()->SetAsFloat(10);
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{0, false, 1}}));
}

TEST(DBVectorTest, AMissingFieldIsRefusedAndChangesNothing) {
    Table t(false);
    t.Fill({1.0, 2.0});
    t.data->Open();
    t.recorder.Take();
    try {
        t.vector->SetDataField("Z");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Z' not found");
    }
    EXPECT_EQ(t.vector->DataField(), "Y");
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    EXPECT_TRUE(t.recorder.Take().empty());
}

// A name that the dataset lacks fails the opening as it fails on an open dataset; the vector
// on the right field heard the opening and keeps what it loaded.
TEST(DBVectorTest, AMisspeltFieldFailsTheOpening) {
    Table t(false, true, 2);
    t.Fill({1.0, 2.0});
    t.vector->SetDataField("Yy");  // closed: not checked yet
    auto* right = dynamic_cast<TZyDBVector*>(t.form->FindComponent("Vector2"));
    try {
        t.data->Open();
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Yy' not found");
    }
    EXPECT_FALSE(t.data->Active());
    EXPECT_FALSE(t.data->ControlsDisabled());
    EXPECT_EQ(t.vector->Count(), 0);
    EXPECT_TRUE(t.recorder.Take().empty());
    EXPECT_EQ(Values(*right), (std::vector<double>{1, 2}));

    t.vector->SetDataField("y");
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
}

TEST(DBVectorTest, NothingHappensWithoutSourceDataSetOrField) {
    TZyDBVector vector(nullptr);
    Recorder recorder;
    recorder.Listen(&vector);
    vector.SetDataField("Y");
    vector.UpdateVector(nullptr);
    vector.RecordChanged(nullptr);
    vector.SetRecord(1);
    TDataSource source(nullptr);
    vector.SetDataSource(&source);
    vector.UpdateVector(nullptr);
    EXPECT_EQ(vector.Count(), 0);
    EXPECT_TRUE(recorder.notices.empty());
    vector.SetDataSource(nullptr);
}

// ---- over a SQLite file ------------------------------------------------------------------------

// A measurement table in a file, and a form-loaded vector on its column "y".
struct SQLiteTable {
    TempFolder folder;
    std::string file = folder / "m.db";
    ComponentPtr<TComponent> form{new TComponent(nullptr)};
    TSQLiteConnection* connection = nullptr;
    TSQLiteDataSet* data = nullptr;
    TZyDBVector* vector = nullptr;
    Recorder recorder;

    explicit SQLiteTable(std::initializer_list<TFieldValue> ys) {
        {
            TSQLiteConnection setup(nullptr);
            setup.SetDatabaseName(file);
            setup.SetCreateIfMissing(true);
            setup.ExecSQL("CREATE TABLE m (t REAL, y REAL, note TEXT)");
            double t = 0;
            for (const TFieldValue& y : ys) setup.ExecSQL("INSERT INTO m VALUES (?1, ?2, 'ok')", {t++, y});
            setup.ExecSQL("INSERT INTO m VALUES (99, 1, 'word')");
            setup.ExecSQL("UPDATE m SET note = 'x' || t WHERE note = 'word'");
        }
        Build("y");
    }
    // A table m built by the statements, and the vector on its column y.
    explicit SQLiteTable(std::initializer_list<const char*> statements) {
        {
            TSQLiteConnection setup(nullptr);
            setup.SetDatabaseName(file);
            setup.SetCreateIfMissing(true);
            for (const char* sql : statements) setup.ExecSQL(sql);
        }
        Build("y");
    }

    void Build(const char* field) {
        ComponentPtr<TComponent> model{new TComponent(nullptr)};
        model->SetName("SQLiteForm");
        auto* c = new TSQLiteConnection(model.get());
        c->SetName("Connection");
        c->SetDatabaseName(file);
        c->SetBusyTimeout(0);
        auto* d = new TSQLiteDataSet(model.get());
        d->SetName("Data");
        d->SetConnection(c);
        d->SetTableName("m");
        auto* source = new TDataSource(model.get());
        source->SetName("Source");
        source->SetDataSet(d);
        auto* v = new TZyDBVector(model.get());
        v->SetName("Vector");
        v->SetDataSource(source);
        v->SetDataField(field);
        const std::string text = ObjectToText(model.get());
        model.reset();
        form->SetName("SQLiteForm");
        TextToObject(text, form.get());
        connection = dynamic_cast<TSQLiteConnection*>(form->FindComponent("Connection"));
        data = dynamic_cast<TSQLiteDataSet*>(form->FindComponent("Data"));
        vector = dynamic_cast<TZyDBVector*>(form->FindComponent("Vector"));
        recorder.Listen(vector);
    }

    // Edits record RecNo, or appends one when RecNo is 0.
    void Begin(int recNo) {
        if (recNo == 0) {
            data->Append();
        } else {
            data->SetRecNo(recNo);
            data->Edit();
        }
    }

    std::vector<double> Stored(const char* sql = "SELECT y FROM m ORDER BY rowid") {
        TSQLiteConnection other(nullptr);
        other.SetDatabaseName(file);
        TSQLiteDataSet rows(nullptr);
        rows.SetConnection(&other);
        rows.SetSQL(sql);
        rows.Open();
        return Column(&rows, "y");
    }
};

TEST(DBVectorSQLiteTest, FollowsEditsInsertionsAndDeletionsOfATable) {
    SQLiteTable t({1.0, 2.0, 3.0});
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 3, 1}));
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 4}}));

    t.data->SetRecNo(2);
    t.data->Edit();
    t.data->FieldByName("y")->SetAsFloat(20);
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{1, false, 4}}));
    t.data->Post();
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 4}}));

    t.data->Append();
    t.data->FieldByName("y")->SetAsFloat(5);
    t.data->Post();
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{4, false, 5}, {-1, true, 5}}));

    t.data->SetRecNo(1);
    t.data->Delete();
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{0, true, 5}}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{20, 3, 1, 5}));
    EXPECT_EQ(t.Stored(), Values(*t.vector));
}

TEST(DBVectorSQLiteTest, ANullEndsTheVectorAndAQueryChoosesTheRows) {
    SQLiteTable t({1.0, 2.0, std::monostate{}, 4.0});
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    EXPECT_EQ(t.vector->Count(), static_cast<int>(t.Stored("SELECT y FROM m WHERE rowid < 3").size()));
    t.data->Close();
    t.data->SetTableName("");
    t.data->SetSQL("SELECT y FROM m WHERE y IS NOT NULL AND t >= 1 ORDER BY t DESC");
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 4, 2}));
}

// A failed deletion (the file is locked) leaves the record; the vector that already dropped its
// value reloads it.
TEST(DBVectorSQLiteTest, AFailedDeletionReloadsTheVector) {
    SQLiteTable t({1.0, 2.0, 3.0});
    t.data->Open();
    t.recorder.Take();
    TSQLiteConnection locker(nullptr);
    locker.SetDatabaseName(t.file);
    locker.ExecSQL("BEGIN IMMEDIATE");
    t.data->SetRecNo(2);
    EXPECT_THROW(t.data->Delete(), EDatabaseError);
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{1, true, 4}, {-1, true, 4}}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 3, 1}));
    EXPECT_EQ(t.data->RecNo(), 2);
    locker.ExecSQL("ROLLBACK");
}

TEST(DBVectorSQLiteTest, BadInputRaisesAndKeepsTheValues) {
    SQLiteTable t({1.0, 2.0});
    t.data->Open();
    t.recorder.Take();
    const std::vector<double> before = Values(*t.vector);

    EXPECT_THROW(t.vector->SetDataField("missing"), EDatabaseError);
    try {
        t.vector->SetDataField("note");  // a text field: "ok" is no number
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'ok' is not a valid floating point value");
    }
    EXPECT_EQ(t.recorder.Take(), (std::vector<Notice>{{-1, true, 3}}));
    EXPECT_EQ(Values(*t.vector), before);
    EXPECT_FALSE(t.data->ControlsDisabled());
    t.vector->SetDataField("y");
    t.data->Close();

    t.data->SetTableName("absent");
    EXPECT_THROW(t.data->Open(), EDatabaseError);
    t.data->SetTableName("m");

    TSQLiteConnection locker(nullptr);  // an exclusive lock keeps even readers out
    locker.SetDatabaseName(t.file);
    locker.ExecSQL("PRAGMA locking_mode = EXCLUSIVE");
    locker.ExecSQL("BEGIN EXCLUSIVE");
    t.connection->Close();
    EXPECT_THROW(t.data->Open(), EDatabaseError);
    locker.Close();

    WriteFileAtomic(t.file, std::string(4096, 'x'));
    t.connection->Close();
    EXPECT_THROW(t.data->Open(), EDatabaseError);
    EXPECT_FALSE(t.data->Active());
    EXPECT_EQ(Values(*t.vector), before);
}

// Fields are made at the opening: a name the table lacks fails it, and the table is closed.
TEST(DBVectorSQLiteTest, AMisspeltFieldFailsTheOpening) {
    SQLiteTable t({1.0, 2.0});
    t.vector->SetDataField("yy");
    EXPECT_THROW(t.data->Open(), EDatabaseError);
    EXPECT_FALSE(t.data->Active());
    EXPECT_EQ(t.data->FieldCount(), 0);
    EXPECT_EQ(t.vector->Count(), 0);
    t.vector->SetDataField("y");
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2, 1}));
}

// A NaN would be stored as NULL and end the vector there: the post refuses it, the record stays
// in its edit, and the file and, after the cancel, the vector are as they were.
TEST(DBVectorSQLiteTest, ANaNIsRefusedAndLeavesTheTable) {
    for (bool append : {false, true}) {
        SQLiteTable t({1.0, 2.0, 3.0});
        t.data->Open();
        t.Begin(append ? 0 : 2);
        t.data->FieldByName("y")->SetAsFloat(std::numeric_limits<double>::quiet_NaN());
        try {
            t.data->Post();
            FAIL() << append;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Field 'y' cannot store NaN");
        }
        EXPECT_EQ(t.data->State(), append ? dsInsert : dsEdit);
        EXPECT_EQ(t.Stored(), (std::vector<double>{1, 2, 3, 1}));
        t.data->Cancel();
        EXPECT_EQ(Values(*t.vector), t.Stored()) << append;
    }
}

// +inf written into a text column is stored as the text "Inf", which the reload after the post
// cannot read: the vector ends before that record, as at a null, so that it holds the column's
// values before it and a deletion of that record lets the rest in.
TEST(DBVectorSQLiteTest, AReloadThatCannotReadARecordEndsTheValuesThere) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* rows;
        int recNo;  // 0: append
        std::vector<double> afterPost, afterDelete;
    };
    const Case cases[] = {
        {"", 0, {}, {}},
        {"(0, '1.5'), (1, '2.5')", 0, {1.5, 2.5}, {1.5, 2.5}},
        {"(0, '1.5'), (1, '2.5')", 1, {}, {2.5}},
        {"(0, '1.5'), (1, '2.5'), (2, '3.5')", 2, {1.5}, {1.5, 3.5}},
    };
    for (const Case& c : cases) {
        std::string fill = c.rows[0] != '\0' ? std::string("INSERT INTO m VALUES ") + c.rows : "SELECT 1";
        SQLiteTable t({"CREATE TABLE m (t REAL, y TEXT)", fill.c_str()});
        t.data->Open();
        t.Begin(c.recNo);
        t.data->FieldByName("y")->SetAsFloat(inf);
        ReportedErrors reports;
        t.data->Post();
        EXPECT_EQ(reports.messages, (std::vector<std::string>{"'Inf' is not a valid floating point value"}));
        EXPECT_EQ(Values(*t.vector), c.afterPost) << c.rows << " " << c.recNo;
        EXPECT_FALSE(t.data->ControlsDisabled());

        t.data->Delete();  // the record of the "Inf"
        EXPECT_EQ(Values(*t.vector), c.afterDelete) << c.rows << " " << c.recNo;
        EXPECT_EQ(Values(*t.vector), t.Stored());
    }
}

// After a cancelled edit or insertion the vector holds the column again.
TEST(DBVectorSQLiteTest, ACancelledEditLeavesNoTrace) {
    for (bool append : {false, true}) {
        SQLiteTable t({1.0, 2.0, 3.0});
        t.data->Open();
        t.Begin(append ? 0 : 2);
        t.data->FieldByName("y")->SetAsFloat(20);
        EXPECT_EQ(Values(*t.vector),
                  append ? (std::vector<double>{1, 2, 3, 1, 20}) : (std::vector<double>{1, 20, 3, 1}));
        t.data->Cancel();
        EXPECT_EQ(Values(*t.vector), t.Stored()) << append;
    }
}

// A deletion of the record whose null ended the load lets the values behind it in, as a fresh
// load would; on a dataset whose record numbers are keys too.
TEST(DBVectorSQLiteTest, DeletingTheNullThatEndedTheLoadLoadsTheRest) {
    SQLiteTable t({1.0, 2.0, std::monostate{}, 4.0});
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1, 2}));
    t.data->SetRecNo(1);
    t.data->Delete();  // a record before the null first: the null's position moves
    t.data->SetRecNo(2);
    t.data->Delete();
    EXPECT_EQ(Values(*t.vector), t.Stored());
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{2, 4, 1}));

    Table keyed(true, false);
    keyed.Fill({1.0, kNull, 3.0, kNull, 5.0});
    keyed.data->Open();
    keyed.data->SetRecNo(2);
    keyed.data->Delete();
    EXPECT_EQ(Values(*keyed.vector), (std::vector<double>{1, 3}));
}

// The values behind the deleted null cannot be read: the deletion stands and the error is
// reported once; the vector keeps the values it has.
TEST(DBVectorSQLiteTest, DeletingTheNullBeforeATextThatIsNoNumberKeepsTheValues) {
    SQLiteTable t({"CREATE TABLE m (t REAL, y TEXT)", "INSERT INTO m VALUES (0, '1.5'), (1, NULL), (2, 'abc')"});
    t.data->Open();
    t.data->SetRecNo(2);
    ReportedErrors reports;
    EXPECT_NO_THROW(t.data->Delete());
    EXPECT_EQ(reports.messages, (std::vector<std::string>{"'abc' is not a valid floating point value"}));
    EXPECT_EQ(t.Stored("SELECT count(*) AS y FROM m"), (std::vector<double>{2}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1.5}));
    EXPECT_FALSE(t.data->ControlsDisabled());
}

// A post holds what the file holds: a real written into a text column is kept with 15 digits.
TEST(DBVectorSQLiteTest, APostShowsTheStoredValue) {
    SQLiteTable t({"CREATE TABLE m (t REAL, y TEXT)", "INSERT INTO m VALUES (0, '1.5'), (1, '2.5')"});
    t.data->Open();
    t.data->SetRecNo(2);
    t.data->Edit();
    t.data->FieldByName("y")->SetAsFloat(0.1 + 0.2);
    t.data->Post();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{1.5, 0.3}));
    EXPECT_EQ(Values(*t.vector), t.Stored());
}

// The record is written: the reload that cannot read it reports the error to the application
// instead of failing the post, so a caller never writes the record twice.
TEST(DBVectorSQLiteTest, AWrittenRecordIsNotReportedAsAFailedPost) {
    SQLiteTable t({"CREATE TABLE m (t REAL, y TEXT DEFAULT 'abc')", "INSERT INTO m VALUES (0, '1.5')"});
    t.data->Open();
    t.data->Append();
    EXPECT_THROW(t.data->FieldByName("y")->SetAsString("x"), EConvertError);  // refused
    t.data->FieldByName("t")->SetAsFloat(1);
    ReportedErrors reports;
    EXPECT_NO_THROW(t.data->Post());  // the table's default is no number
    EXPECT_EQ(reports.messages, (std::vector<std::string>{"'abc' is not a valid floating point value"}));
    EXPECT_EQ(t.data->State(), dsBrowse);
    EXPECT_EQ(t.data->RecordCount(), 2);
    EXPECT_EQ(t.Stored("SELECT count(*) AS y FROM m"), (std::vector<double>{2}));
    EXPECT_EQ(t.Stored("SELECT count(*) AS y FROM m WHERE y = 'x'"), (std::vector<double>{0}));
    EXPECT_FALSE(t.data->ControlsDisabled());
}

// The row-id column changed by an edit: the record is followed under its new id.
TEST(DBVectorSQLiteTest, AnEditedRowIdKeepsTheVectorOnItsRecords) {
    SQLiteTable t({"CREATE TABLE m (id INTEGER PRIMARY KEY, y REAL)", "INSERT INTO m VALUES (1, 1.5), (2, 2.5)"});
    t.data->Open();
    t.data->Edit();
    t.data->FieldByName("id")->SetAsFloat(10);
    t.data->Post();
    t.data->Append();
    t.data->FieldByName("id")->SetAsFloat(1);
    t.data->FieldByName("y")->SetAsFloat(7.25);
    t.data->Post();
    t.data->SetRecNo(3);
    ASSERT_EQ(t.data->FieldByName("id")->AsFloat(), 10);
    t.data->Edit();
    t.data->FieldByName("y")->SetAsFloat(9.5);
    t.data->Post();
    EXPECT_EQ(t.Stored("SELECT y FROM m ORDER BY id"), (std::vector<double>{7.25, 2.5, 9.5}));
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{7.25, 2.5, 9.5}));
}

// A date-time column of ISO texts shows as day numbers; an edit goes back as such text.
TEST(DBVectorSQLiteTest, ADateTimeColumnOfTextShowsDayNumbers) {
    SQLiteTable t({"CREATE TABLE m (t REAL, y DATETIME)",
                   "INSERT INTO m VALUES (0, '2026-03-04 05:06:07'), (1, 45000.5), (2, '2026-03-04T12:00:00.125')"});
    t.data->Open();
    EXPECT_EQ(Values(*t.vector), (std::vector<double>{EncodeDateTime(2026, 3, 4, 5, 6, 7, 0), 45000.5,
                                                      EncodeDateTime(2026, 3, 4, 12, 0, 0, 125)}));
    t.data->Edit();
    t.data->FieldByName("y")->SetAsFloat(EncodeDate(2026, 3, 5));
    t.data->Post();
    EXPECT_EQ(t.vector->GetValue(0), EncodeDate(2026, 3, 5));
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(t.file);
    TSQLiteDataSet rows(nullptr);
    rows.SetConnection(&other);
    rows.SetSQL("SELECT y || '' AS y FROM m WHERE t = 0");
    rows.Open();
    EXPECT_EQ(rows.FieldByName("y")->DisplayText(), "2026-03-05 00:00:00");
}

}  // namespace
