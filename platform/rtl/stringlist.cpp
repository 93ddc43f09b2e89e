/*
 * TStrings builds its list operations (name=value lookup, text and comma text, files, Assign) only
 * from the abstract storage methods, so every descendant inherits them. TStringList stores its
 * items in a vector; when sorted, it keeps them in Compare order and finds them by binary search.
 * Each change to its items passes through Changing and Changed, which advance the edit stamp and
 * raise OnChanging and OnChange. Bulk operations hold a StringsUpdateGuard, so nested BeginUpdate
 * and EndUpdate calls reduce their notices to one OnChanging at the first change and one OnChange
 * at the outermost EndUpdate, and the latter only if something changed.
 */
#include "platform/rtl/stringlist.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view item) {
    // An empty item is written bare, so "a,,b" holds an empty middle item.
    if (item.empty()) return false;
    return std::any_of(item.begin(), item.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"'; });
}

bool IsCommaTextBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One item of a comma text starting at pos; pos ends behind it.
std::string ReadCommaItem(std::string_view text, std::size_t& pos) {
    std::string item;
    // In a quoted item "" is one quote and a lone quote ends it; a quote that is never closed
    // takes the rest of the text.
    if (pos < text.size() && text[pos] == '"') {
        for (++pos; pos < text.size(); ++pos) {
            if (text[pos] != '"') {
                item += text[pos];
            } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
                item += '"';
                ++pos;
            } else {
                // Steps past the closing quote; any text right after it is read as the next item,
                // so "\"a\"b" gives "a" and "b".
                ++pos;
                break;
            }
        }
        return item;
    }
    while (pos < text.size() && text[pos] != ',' && !IsCommaTextBlank(text[pos])) item += text[pos++];
    return item;
}

void SkipCommaTextBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsCommaTextBlank(text[pos])) ++pos;
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view Text) {
    if (Text.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) Text.remove_prefix(Utf8ByteOrderMark.size());
    return Text;
}

// ---- TStrings ----

int TStrings::AddObject(const std::string& S, TObject* AObject) {
    // The base class appends through InsertObject, so a descendant only has to supply insertion.
    const int index = Count();
    InsertObject(index, S, AObject);
    return index;
}

void TStrings::AddStrings(const TStrings& Source) {
    const StringsUpdateGuard update(*this);
    for (int i = 0; i < Source.Count(); ++i) AddObject(Source.Get(i), Source.GetObject(i));
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex, Count());
    CheckIndex(NewIndex, Count());
    // The line is copied before Delete, since Get returns a reference into the storage that Delete
    // removes.
    const std::string text = Get(CurIndex);
    TObject* object = GetObject(CurIndex);
    const StringsUpdateGuard update(*this);
    Delete(CurIndex);
    // NewIndex counts after the removal: Move(0, 2) on [a, b, c] gives [b, c] and then [b, c, a].
    InsertObject(NewIndex, text, object);
}

int TStrings::IndexOf(std::string_view S) const {
    for (int i = 0; i < Count(); ++i) {
        // Uses the virtual SameText, so a case-sensitive descendant matches exactly.
        if (SameText(Get(i), S)) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
    for (int i = 0; i < Count(); ++i) {
        if (GetObject(i) == AObject) return i;
    }
    return -1;
}

std::string TStrings::Names(int Index) const {
    const std::string& line = Get(Index);
    const auto eq = line.find('=');
    // Splits at the first '=': "a=b=c" has the name "a" and the value "b=c". A line without '='
    // has an empty name.
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int Index) const {
    const std::string& line = Get(Index);
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStrings::IndexOfName(std::string_view Name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string_view line = Get(i);
        const auto eq = line.find('=');
        // Lines without '=' never match, so an empty Name does not match them.
        if (eq != std::string_view::npos && SameText(line.substr(0, eq), Name)) return i;
    }
    return -1;
}

std::string TStrings::Values(std::string_view Name) const {
    const int index = IndexOfName(Name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
    const int index = IndexOfName(Name);
    if (Value.empty()) {
        if (index >= 0) Delete(index);
    } else if (index >= 0) {
        // The line is rewritten with Name as passed, so a match found without regard to case takes
        // the new spelling.
        Put(index, Name + "=" + Value);
    } else {
        Add(Name + "=" + Value);
    }
}

std::string TStrings::Text() const {
    std::size_t size = 0;
    // Sizes the result first so that text is built with a single allocation.
    for (int i = 0; i < Count(); ++i) size += Get(i).size() + LineBreak.size();
    std::string text;
    text.reserve(size);
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += LineBreak;
    }
    return text;
}

void TStrings::SetText(std::string_view Value) {
    const StringsUpdateGuard update(*this);
    Clear();
    std::size_t start = 0;
    while (start < Value.size()) {
        const auto end = std::min(Value.find_first_of("\r\n", start), Value.size());
        Add(std::string(Value.substr(start, end - start)));
        // A last line without a break ends the loop, so "a\r\n" gives only "a" and no empty line
        // after it; "a\n\nb" gives "a", "" and "b".
        if (end == Value.size()) break;
        start = end + 1;
        // CR LF counts as one break; a lone CR or LF is one break each.
        if (Value[end] == '\r' && start < Value.size() && Value[start] == '\n') ++start;
    }
}

std::string TStrings::CommaText() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) text += ',';
        const std::string& item = Get(i);
        if (!NeedsQuotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        // Each quote inside a quoted item is doubled.
        for (char c : item) text += c == '"' ? std::string("\"\"") : std::string(1, c);
        text += '"';
    }
    return text;
}

void TStrings::SetCommaText(std::string_view Value) {
    const StringsUpdateGuard update(*this);
    Clear();
    std::size_t pos = 0;
    SkipCommaTextBlanks(Value, pos);
    while (pos < Value.size()) {
        Add(ReadCommaItem(Value, pos));
        SkipCommaTextBlanks(Value, pos);
        if (pos < Value.size() && Value[pos] == ',') {
            ++pos;
            SkipCommaTextBlanks(Value, pos);
            // A trailing comma stands for a final empty item: "a," gives "a" and "".
            if (pos == Value.size()) Add("");
        }
    }
}

// The whole file is read at once, the mark is dropped, and the text is split as SetText does.
void TStrings::LoadFromFile(const std::string& FileName) { SetText(WithoutByteOrderMark(ReadFileContents(FileName))); }

void TStrings::SaveToFile(const std::string& FileName) const { WriteFileContents(FileName, Text()); }

void TStrings::Assign(const TPersistent* Source) {
    // A source that is not a TStrings, including nullptr, is handed to TPersistent::Assign, which
    // tries the source's AssignTo or raises.
    const auto* source = dynamic_cast<const TStrings*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a list to itself would otherwise clear it before copying.
    if (source == this) return;
    const StringsUpdateGuard update(*this);
    Clear();
    AddStrings(*source);
}

void TStrings::BeginUpdate() {
    // Only the step from 0 to 1 starts the update state; nested calls only count.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

bool TStrings::SameText(std::string_view A, std::string_view B) const { return SameTextAscii(A, B); }

void TStrings::SetUpdateState(bool) {}

void TStrings::CheckIndex(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) throw EListError(Format("List index out of bounds (%d)", {Index}));
}

// ---- TStringList ----

void TStringList::Put(int Index, const std::string& S) {
    // A sorted list refuses Put, because the new text could break the order.
    CheckUnsorted();
    CheckIndex(Index, Count());
    Changing();
    FItems[static_cast<std::size_t>(Index)].Text = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)].Object;
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index, Count());
    Changing();
    FItems[static_cast<std::size_t>(Index)].Object = AObject;
    Changed();
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
    if (!FSorted) {
        InsertItem(Count(), S, AObject);
        return Count() - 1;
    }
    int index = 0;
    // Find gives the first equal line, or the place where S would go.
    if (Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EListError("String list does not allow duplicates");
        while (index < Count() && Compare(FItems[static_cast<std::size_t>(index)].Text, S) == 0) ++index;
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
    CheckUnsorted();
    // Count() + 1 allows inserting at the end.
    CheckIndex(Index, Count() + 1);
    InsertItem(Index, S, AObject);
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, Count());
    Changing();
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no notices.
    if (FItems.empty()) return;
    Changing();
    FItems.clear();
    Changed();
}

int TStringList::IndexOf(std::string_view S) const {
    // The binary search agrees with SameText because both Compare and SameText follow
    // FCaseSensitive.
    if (!FSorted) return TStrings::IndexOf(S);
    int index = 0;
    return Find(S, index) ? index : -1;
}

bool TStringList::SameText(std::string_view A, std::string_view B) const {
    return FCaseSensitive ? A == B : SameTextAscii(A, B);
}

void TStringList::SetSorted(bool Value) {
    if (Value == FSorted) return;
    // Turning sorting off keeps the current order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (Value == FCaseSensitive) return;
    FCaseSensitive = Value;
    // The order depends on case sensitivity, so a sorted list is sorted again.
    if (FSorted) Sort();
}

void TStringList::Sort() {
    Changing();
    // A stable sort keeps lines that compare equal in their former order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.Text, b.Text) < 0; });
    Changed();
}

bool TStringList::Find(std::string_view S, int& Index) const {
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), S, [this](const Item& item, std::string_view s) {
        return Compare(item.Text, s) < 0;
    });
    Index = static_cast<int>(it - FItems.begin());
    return it != FItems.end() && Compare(it->Text, S) == 0;
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating) {
        // Each outermost update starts out with no change seen.
        FChangedInUpdate = false;
    } else if (FChangedInUpdate && OnChange) {
        OnChange(this);
    }
}

void TStringList::Changing() {
    // The stamp advances on every change, even inside an update, so caches of positions notice
    // every change.
    ++FEditStamp;
    // Within an update only the first change is announced.
    if ((UpdateCount() == 0 || !FChangedInUpdate) && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    // Inside an update the notice is deferred to the outermost EndUpdate.
    if (UpdateCount() > 0) {
        FChangedInUpdate = true;
    } else if (OnChange) {
        OnChange(this);
    }
}

int TStringList::Compare(std::string_view A, std::string_view B) const {
    return FCaseSensitive ? A.compare(B) : CompareTextAscii(A, B);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
    Changing();
    // No index or sorting check is made here; every caller has done it, or has chosen the sorted
    // place.
    FItems.insert(FItems.begin() + Index, Item{S, AObject});
    Changed();
}

void TStringList::CheckUnsorted() const {
    if (FSorted) throw EListError("Operation not allowed on sorted list");
}
