#pragma once
// String lists: TStrings, the abstract list of text lines each with an optional object, and
// TStringList, the one kept in memory. Text is UTF-8 bytes; comparisons without regard to case fold
// ASCII letters only.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/delegate.h"
#include "platform/rtl/object.h"

class TStrings : public TPersistent {
public:
    // The storage a descendant provides.
    virtual int Count() const = 0;
    virtual const std::string& Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S) = 0;
    virtual TObject* GetObject(int Index) const = 0;
    virtual void PutObject(int Index, TObject* AObject) = 0;
    virtual void InsertObject(int Index, const std::string& S, TObject* AObject) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    const std::string& Strings(int Index) const { return Get(Index); }
    const std::string& operator[](int Index) const { return Get(Index); }
    TObject* Objects(int Index) const { return GetObject(Index); }

    // Adds at the end (or at the sorted place); answers the index of the new line.
    int Add(const std::string& S) { return AddObject(S, nullptr); }
    virtual int AddObject(const std::string& S, TObject* AObject);
    void Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }
    void AddStrings(const TStrings& Source);
    void Move(int CurIndex, int NewIndex);

    // First line equal to S, or -1.
    virtual int IndexOf(std::string_view S) const;
    int IndexOfObject(const TObject* AObject) const;

    // Lines of the form name=value.
    std::string Names(int Index) const;
    std::string ValueFromIndex(int Index) const;
    int IndexOfName(std::string_view Name) const;
    // The value of the first line named Name; empty when there is none.
    std::string Values(std::string_view Name) const;
    // Replaces the value of the line named Name or adds one; the empty value deletes the line.
    void SetValues(const std::string& Name, const std::string& Value);

    // Every line followed by CR LF.
    std::string Text() const;
    // Replaces the lines by those of Value, which may end its lines with CR LF, LF or CR.
    void SetText(std::string_view Value);
    // The lines joined by ",", each quoted with "" when it holds a blank, comma, quote or control
    // character.
    std::string CommaText() const;
    // Replaces the lines by the items of Value, separated by commas or blanks; quoted items may hold
    // both, with "" for a quote.
    void SetCommaText(std::string_view Value);

    // Reads the file's bytes as they are (a leading UTF-8 byte-order mark is dropped).
    void LoadFromFile(const std::string& FileName);
    // Writes Text to the file, replacing it.
    void SaveToFile(const std::string& FileName) const;

    // Copies the lines and objects of another TStrings.
    void Assign(const TPersistent* Source) override;

    // Changes between BeginUpdate and the matching EndUpdate notify once, at the end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Equality of two lines as the list compares them (without regard to ASCII case by default).
    virtual bool SameText(std::string_view A, std::string_view B) const;

protected:
    // Called when the first BeginUpdate starts and the last EndUpdate ends an update.
    virtual void SetUpdateState(bool Updating);
    // Raises EListError "List index out of bounds (%d)" unless 0 <= Index < Limit.
    static void CheckIndex(int Index, int Limit);

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;

    int Count() const final { return static_cast<int>(FItems.size()); }
    const std::string& Get(int Index) const final {
        CheckIndex(Index, Count());  // inline: settings scans call this for every line
        return FItems[static_cast<std::size_t>(Index)].Text;
    }
    void Put(int Index, const std::string& S) override;
    TObject* GetObject(int Index) const final;
    void PutObject(int Index, TObject* AObject) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void InsertObject(int Index, const std::string& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    int IndexOf(std::string_view S) const override;
    bool SameText(std::string_view A, std::string_view B) const override;

    // A sorted list keeps its lines in order (Insert and Put then raise) and finds them by halving.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // What Add does with a line that a sorted list holds already.
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    void Sort();
    // In a sorted list: true when S is there; Index is its first position or where it would go.
    bool Find(std::string_view S, int& Index) const;

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    // Index of the first line from From on for which Matches(line) holds, or Count. Walks the
    // storage directly: the settings scans run it over every line.
    template <class Predicate>
    int FindLine(int From, Predicate Matches) const {
        for (auto it = FItems.begin() + std::max(From, 0); it < FItems.end(); ++it) {
            if (Matches(std::string_view(it->Text))) return static_cast<int>(it - FItems.begin());
        }
        return Count();
    }

    void SetUpdateState(bool Updating) override;
    // Notices around every change; outside an update they call OnChanging and OnChange.
    void Changing();
    void Changed();
    // Counts the changes of the lines, so that a cache of positions can tell it is still valid.
    std::uint64_t EditStamp() const { return FEditStamp; }

private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;
    };

    int Compare(std::string_view A, std::string_view B) const;
    void InsertItem(int Index, const std::string& S, TObject* AObject);
    void CheckUnsorted() const;

    std::vector<Item> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
    // Set by a change during an update, so that its end notifies only when something changed.
    bool FChangedInUpdate = false;
    std::uint64_t FEditStamp = 0;
};

// Holds a list in an update for the lifetime of the guard, so that its changes notify once.
class StringsUpdateGuard {
public:
    explicit StringsUpdateGuard(TStrings& List) : FList(List) { FList.BeginUpdate(); }
    StringsUpdateGuard(const StringsUpdateGuard&) = delete;
    StringsUpdateGuard& operator=(const StringsUpdateGuard&) = delete;
    ~StringsUpdateGuard() { FList.EndUpdate(); }

private:
    TStrings& FList;
};

// Text without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view Text);
