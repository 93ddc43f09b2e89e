/*
 * Checks the ownership tree of TComponent: an owner keeps its components in order, announces
 * insertions and removals to itself and its components before anything is torn down, and destroys
 * its components last first. FreeNotification adds listeners outside the owner's tree, and the
 * handler tests free components from inside a notice to check that each object still goes exactly
 * once. Probe logs each notice it hears and its own destruction into a shared Log, so each test
 * compares the exact sequence.
 */
#include "platform/classes/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/application.h"
#include "platform/rtl/exceptions.h"

namespace {

using Log = std::vector<std::string>;

// Records every notice it hears as "<receiver> +<subject>" / "<receiver> -<subject>", and its own
// destruction as "~<name>". Holds one reference (Ref) that it clears on a removal notice.
class Probe : public TComponent {
public:
    // The base is built without an owner and the name is set first, so the owner's insert notice
    // and its name-clash check already see the name.
    Probe(TComponent* owner, const std::string& name, Log* log) : TComponent(nullptr), FLog(log) {
        SetName(name);
        if (owner != nullptr) owner->InsertComponent(this);
    }
    ~Probe() override {
        if (FLog != nullptr) FLog->push_back("~" + Name());
    }

    TComponent* Ref = nullptr;
    // Set when the removal notice for Ref arrives while the subject is still a Probe, that is
    // before Probe's destructor has finished; after that, dynamic_cast would no longer find a
    // Probe.
    bool SawWholeSubject = false;
    // Lets a test act from inside a notice, for example freeing components while a broadcast is
    // running.
    std::function<void(TComponent*, TOperation)> OnNotify;

protected:
    // Logs first, clears Ref, then runs the hook, so a hook already sees Ref cleared; the base
    // call comes last.
    void Notification(TComponent* c, TOperation op) override {
        if (FLog != nullptr) FLog->push_back(Name() + (op == opInsert ? " +" : " -") + c->Name());
        if (op == opRemove && c == Ref) {
            Ref = nullptr;
            SawWholeSubject = dynamic_cast<Probe*>(c) != nullptr;
        }
        if (OnNotify) OnNotify(c, op);
        TComponent::Notification(c, op);
    }

private:
    Log* FLog;
};

TEST(ComponentTest, OwnerKeepsComponentsInCreationOrder) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    auto* c = new Probe(&form, "C", &log);
    ASSERT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.Components(0), a);
    EXPECT_EQ(form.Components(2), c);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(b->Owner(), &form);
    // A component with no owner reports index -1.
    EXPECT_EQ(form.ComponentIndex(), -1);
    // Moving C to index 0 shifts A and B up by one.
    c->SetComponentIndex(0);
    EXPECT_EQ(form.Components(0), c);
    EXPECT_EQ(a->ComponentIndex(), 1);
    // An out-of-range index throws EListError whose message carries the index.
    try {
        form.Components(3);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    EXPECT_THROW(form.Components(-1), EListError);
}

TEST(ComponentTest, InsertionIsAnnouncedToTheOwnersTree) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    new Probe(&form, "A", &log);
    // Drops the notices from A's insertion so only B's remain.
    log.clear();
    new Probe(&form, "B", &log);
    // The owner hears it and passes it on to its components, last first.
    EXPECT_EQ(log, (Log{"Form1 +B", "B +B", "A +B"}));
}

TEST(ComponentTest, FreeTellsTheOwnersTreeBeforeTearingDown) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    new Probe(&form, "C", &log);
    a->Ref = b;
    log.clear();
    // The owner hears first, then its components last first (C before A); B never hears of itself,
    // and its destructor runs only after every notice, which is why A saw it whole.
    b->Free();
    EXPECT_EQ(log, (Log{"Form1 -B", "C -B", "A -B", "~B"}));
    EXPECT_EQ(a->Ref, nullptr);
    EXPECT_TRUE(a->SawWholeSubject);
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.FindComponent("B"), nullptr);
}

TEST(ComponentTest, PlainDeleteStillSendsTheNotices) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    a->Ref = b;
    // A plain delete goes the same way as Free: the removal notice still reaches A and B leaves
    // the owner's list.
    delete b;
    EXPECT_EQ(a->Ref, nullptr);
    EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(ComponentTest, OwnerDestroysItsComponentsLastFirstWhileStillWhole) {
    Log log;
    auto* form = new Probe(nullptr, "Form1", &log);
    new Probe(form, "A", &log);
    auto* b = new Probe(form, "B", &log);
    new Probe(b, "B1", &log);
    log.clear();
    // Form1 destroys B before A, and B first destroys its own B1; Form1 has no owner, so nobody
    // logs its removal and ~Form1 comes last.
    form->Free();
    const Log expected{"B -B1",    "~B1",  // B's own component goes first, told to B's tree only
                       "Form1 -B", "A -B", "~B", "Form1 -A", "~A", "~Form1"};
    EXPECT_EQ(log, expected);
}

TEST(ComponentTest, ComponentPtrFreesThroughFree) {
    Log log;
    {
        // ComponentPtr releases through Free, so the log matches form->Free: A is announced and
        // destroyed before Form1.
        ComponentPtr<Probe> form(new Probe(nullptr, "Form1", &log));
        new Probe(form.get(), "A", &log);
        log.clear();
    }
    EXPECT_EQ(log, (Log{"Form1 -A", "~A", "~Form1"}));
}

TEST(ComponentTest, FreeNotificationLinksComponentsOfDifferentOwners) {
    Log log;
    auto form1 = std::make_unique<Probe>(nullptr, "Form1", &log);
    auto form2 = std::make_unique<Probe>(nullptr, "Form2", &log);
    auto* series = new Probe(form1.get(), "Series", &log);
    auto* vector = new Probe(form2.get(), "Vector", &log);
    series->Ref = vector;
    // Series is under another owner, so this link is what carries Vector's removal notice to it.
    vector->FreeNotification(series);
    log.clear();
    form2.reset();
    EXPECT_EQ(series->Ref, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Series -Vector"), 1);
    // The link is gone on both sides: destroying the survivor touches nothing freed.
    form1.reset();
}

TEST(ComponentTest, FreeNotificationLinkIsCleanedWhenTheListenerGoesFirst) {
    Log log;
    auto form1 = std::make_unique<Probe>(nullptr, "Form1", &log);
    auto form2 = std::make_unique<Probe>(nullptr, "Form2", &log);
    auto* series = new Probe(form1.get(), "Series", &log);
    auto* vector = new Probe(form2.get(), "Vector", &log);
    vector->FreeNotification(series);
    form1.reset();  // the listener goes first
    log.clear();
    // The listener's end broke the link, so Vector's removal is told only to its owner.
    vector->Free();
    EXPECT_EQ(log, (Log{"Form2 -Vector", "~Vector"}));
}

TEST(ComponentTest, RemoveFreeNotificationStopsTheNotice) {
    Log log;
    Probe listener(nullptr, "Listener", &log);
    auto* other = new Probe(nullptr, "Other", &log);
    other->FreeNotification(&listener);
    other->RemoveFreeNotification(&listener);
    log.clear();
    other->Free();
    EXPECT_EQ(log, (Log{"~Other"}));
}

TEST(ComponentTest, SiblingLinkedByFreeNotificationHearsOnlyOnce) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    b->FreeNotification(a);
    log.clear();
    b->Free();
    // A is already told as Form1's component, so the extra link does not add a second notice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A -B"), 1);
}

// Handlers that free components while notices are going out.
TEST(ComponentTest, HandlerMayFreeOtherComponentsDuringTheNotice) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    auto* c = new Probe(&form, "C", &log);
    auto* d = new Probe(&form, "D", &log);
    // While hearing of D, C frees A, a component the broadcast has not reached yet.
    c->OnNotify = [&](TComponent* subject, TOperation op) {
        if (op == opRemove && subject == d) FreeAndNil(a);  // the broadcast may come by twice
    };
    // After Form1, the components hear last first: C, then B, then A; C frees A before the
    // broadcast reaches it, so the broadcast must skip A, leaving B and C.
    d->Free();
    ASSERT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Components(0), b);
    EXPECT_EQ(form.Components(1), c);
}

TEST(ComponentTest, HandlerFreeingTheDoomedComponentOrItselfIsSafe) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    auto* c = new Probe(&form, "C", &log);
    a->OnNotify = [&](TComponent* subject, TOperation op) {
        if (op != opRemove) return;
        subject->Free();  // already on its way out: ignored
        a->Free();        // its own Notification is running: deferred until it returns
    };
    // A's hook calls Free on C, which is already going and is ignored, and on itself, which waits
    // until A's Notification returns; only B remains and each is destroyed once.
    c->Free();
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), b);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~C"), 1);
}

TEST(ComponentTest, HandlerMayFreeTheOwnerOfTheDoomedComponent) {
    Log log;
    auto* form = new Probe(nullptr, "Form1", &log);
    auto* a = new Probe(form, "A", &log);
    auto* b = new Probe(form, "B", &log);
    a->OnNotify = [&](TComponent* subject, TOperation op) {
        if (op == opRemove && subject == b) form->Free();
    };
    // A's hook frees Form1 in the middle of B's removal broadcast, yet Form1, A and B must each
    // still be destroyed once.
    b->Free();
    // Everything is gone exactly once; ASan checks that nothing was touched after.
    EXPECT_EQ(std::count(log.begin(), log.end(), "~Form1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "~B"), 1);
}

TEST(ComponentTest, HandlerMayFreeASiblingWhileTheOwnerIsBeingDestroyed) {
    Log log;
    auto* form = new Probe(nullptr, "Form1", &log);
    auto* a = new Probe(form, "A", &log);
    auto* b = new Probe(form, "B", &log);
    new Probe(form, "C", &log);
    // Hearing of C's end, B frees A, which the owner would have destroyed after B.
    b->OnNotify = [&](TComponent*, TOperation op) {
        // FreeAndNil sets a to null, so later removal notices that B hears do not free A again.
        if (op == opRemove && a != nullptr) FreeAndNil(a);
    };
    // Form1 destroys C first; B, hearing of C, frees A early, so the owner must skip A when it
    // gets there, and ~Form1 still comes last.
    form->Free();
    for (const char* gone : {"~A", "~B", "~C", "~Form1"})
        EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
    EXPECT_EQ(log.back(), "~Form1");
}

TEST(ComponentTest, ComponentsMayBeMovedBetweenOwners) {
    Log log;
    Probe form1(nullptr, "Form1", &log);
    Probe form2(nullptr, "Form2", &log);
    auto* a = new Probe(&form1, "A", &log);
    log.clear();
    // Inserting into a new owner first removes A from the old one, then announces it in the new
    // tree.
    form2.InsertComponent(a);
    EXPECT_EQ(log, (Log{"Form1 -A", "Form2 +A", "A +A"}));
    EXPECT_EQ(a->Owner(), &form2);
    EXPECT_EQ(form1.ComponentCount(), 0);
    // RemoveComponent leaves A without an owner, so it has to be freed by hand.
    form2.RemoveComponent(a);
    EXPECT_EQ(a->Owner(), nullptr);
    a->Free();
}

TEST(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwner) {
    Probe form(nullptr, "Form1", nullptr);
    auto* a = new Probe(&form, "XVector", nullptr);
    auto* b = new Probe(&form, "", nullptr);
    struct Case {
        std::string name;
        std::string message;
    };
    // A leading digit, a space, a dot and non-ASCII letters are refused, as is a name differing
    // from a sibling's only in case.
    const Case bad[] = {{"1abc", "'1abc' is not a valid component name"},
                        {"a b", "'a b' is not a valid component name"},
                        {"a.b", "'a.b' is not a valid component name"},
                        {"Größe", "'Größe' is not a valid component name"},
                        {"xvector", "A component named xvector already exists"}};
    for (const Case& c : bad) {
        try {
            b->SetName(c.name);
            ADD_FAILURE() << c.name;
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // A refused name leaves the old, empty name in place.
        EXPECT_EQ(b->Name(), "");
    }
    a->SetName("XVECTOR");  // its own name in other case
    b->SetName("_Y2");
    // FindComponent ignores case as well; looking up an empty name finds nothing.
    EXPECT_EQ(form.FindComponent("xvector"), a);
    EXPECT_EQ(form.FindComponent("_y2"), b);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.FindComponent("Other"), nullptr);
    Probe other(nullptr, "Other", nullptr);
    new Probe(&other, "XVector", nullptr);  // another owner: no clash
    // Inserting a component whose name clashes in the new owner throws, and the component stays
    // with its old owner.
    EXPECT_THROW(form.InsertComponent(other.Components(0)), EComponentError);
    EXPECT_EQ(other.ComponentCount(), 1);
}

TEST(ComponentTest, StateTracksDestroyingAndDesigning) {
    Log log;
    Probe form(nullptr, "Form1", &log);
    auto* a = new Probe(&form, "A", &log);
    auto* b = new Probe(&form, "B", &log);
    bool destroyingSeen = false;
    a->OnNotify = [&](TComponent* subject, TOperation op) {
        // During a removal notice the subject already carries csDestroying.
        if (op == opRemove) destroyingSeen = subject->ComponentState().Contains(csDestroying);
    };
    b->Free();
    EXPECT_TRUE(destroyingSeen);

    form.SetDesigning(true);
    // SetDesigning on the owner reaches its existing components and any component inserted later.
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    auto* c = new Probe(&form, "C", &log);
    EXPECT_TRUE(c->ComponentState().Contains(csDesigning));
    // With the second argument false only the owner's flag is cleared; A stays in design state.
    form.SetDesigning(false, false);
    EXPECT_FALSE(form.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
}

TEST(ComponentTest, ApplicationOwnsFormsAndFindsThemByName) {
    auto* form = new Probe(Application(), "AppTestForm", nullptr);
    // Application is an owner like any other, found by case-insensitive name, and has an empty
    // name itself.
    EXPECT_EQ(Application()->FindComponent("apptestform"), form);
    EXPECT_EQ(Application()->Name(), "");
    form->Free();
    EXPECT_EQ(Application()->FindComponent("AppTestForm"), nullptr);
}

}  // namespace
