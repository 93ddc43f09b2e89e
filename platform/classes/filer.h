#pragma once
// Filers of the text form-file format: TWriter turns a component tree into text, TReader reads
// the text back into components. Both also serve DefineProperties, through which a class streams
// data that is no published property (a vector's "Values").
//
// The format:
//
//   object Form1: TTestForm            (or "object TTestForm" for a nameless component)
//     Caption = 'it''s'#10'two lines'  strings: quoted UTF-8, '' for a quote, #n for a code point
//     Ratio = 0.1                      reals: the shortest text that reads back to the same double
//     Range.Start = 1.5                a property of a nested object: dotted, never a block
//     Style = [fsBold, fsItalic]       enumerations by name, sets in brackets
//     XVector = Form1.XVector          component references: owner path, resolved after reading
//     OnChange = Form1Change           events: a published method of the root
//     object XVector: TZyLiveVector    owned components, in creation order
//       Values = (
//         1.0
//         2.5)
//     end
//   end

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/formtext.h"
#include "platform/classes/typeinfo.h"
#include "platform/rtl/delegate.h"

class TReader;
class TWriter;
class ReadTracker;

using TReaderProc = TDelegate<void(TReader* Reader)>;
using TWriterProc = TDelegate<void(TWriter* Writer)>;

class TFiler : public TObject {
public:
    // Declares the extra property Name: ReadData reads its value, WriteData writes it when HasData.
    virtual void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) = 0;
    TComponent* Root() const { return FRoot; }

protected:
    TComponent* FRoot = nullptr;
};

class TWriter : public TFiler {
public:
    // Appends the text of Root: its published and defined properties, then the components it owns.
    void WriteRootComponent(TComponent* Root);
    const std::string& Text() const { return FText; }

    void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;

    // Values of a property, for DefineProperties writers. Inside a list each value has its own line.
    void WriteListBegin();
    void WriteListEnd();
    void WriteInteger(long long Value);
    void WriteFloat(double Value);
    void WriteString(std::string_view Value);
    void WriteBoolean(bool Value);
    void WriteIdent(std::string_view Ident);

private:
    void WriteComponent(TComponent* Instance);
    void WriteProperties(TPersistent* Instance, const std::string& Prefix, int Depth);
    void WriteProperty(TPersistent* Instance, const TPropInfo& Prop, const std::string& Prefix);
    void WriteSetValue(const TPropInfo& Prop, unsigned long long Bits);
    void BeginProperty(const std::string& Name);
    void EndProperty() { FText += '\n'; }
    void BeginValue();
    void Indent(int Levels);

    std::string FText;
    std::string FPropPrefix;
    int FLevel = 0;
    int FListDepth = 0;
};

class TReader : public TFiler {
public:
    explicit TReader(std::string_view Text);
    ~TReader() override;

    // Reads the text into Root (whose class must be the one named or a descendant): properties
    // through their setters while csLoading and csReading are set, owned components found by name
    // or created by class name, references resolved after the whole text, then Loaded on every
    // component read. On a fault the components created so far are freed and EReadError passes on.
    void ReadRootComponent(TComponent* Root);

    void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;

    // Values of a property, for DefineProperties readers.
    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();
    int ReadInteger();
    double ReadFloat();
    std::string ReadString();
    bool ReadBoolean();
    std::string ReadIdent();
    int Line() const { return FLexer.Line(); }

private:
    struct Header {
        std::string Name;
        std::string ClassName;
        int Line = 0;
    };
    struct Fixup {
        TPersistent* Target = nullptr;
        TComponent* Holder = nullptr;  // the component that owns Target
        const TPropInfo* Prop = nullptr;
        std::string Path;
        int Line = 0;
    };

    Header ReadHeader();
    void ReadBody(TComponent* Instance, int Depth);
    void ReadChild(int Depth);
    TComponent* FindOrCreate(const Header& header);
    void BeginLoading(TComponent* Instance);
    void ReadProperty(TComponent* Instance);
    void ReadPublished(TComponent* Holder, TPersistent* Target, const TPropInfo& Prop, const std::string& Path);
    void ReadDefined(TPersistent* Target, const std::string& Name, const std::string& Path);
    void Apply(TPersistent* Target, const TPropInfo& Prop, const PropValue& Value, const std::string& Path, int Line);
    void ReadReference(TComponent* Holder, TPersistent* Target, const TPropInfo& Prop, const std::string& Path);
    void ReadEvent(TPersistent* Target, const TPropInfo& Prop);
    std::int64_t ReadOrdinal(const TPropInfo& Prop);
    std::int64_t ReadSetBits(const TPropInfo& Prop);
    std::string ReadDottedName();
    void ResolveFixups();
    TComponent* ResolvePath(const std::string& Path) const;
    void CallLoaded();
    void AbandonRead();

    FormLexer FLexer;
    ComponentPtr<ReadTracker> FTracker;
    std::vector<Fixup> FFixups;
    std::string FPropName;
    bool FPropHandled = false;
};
