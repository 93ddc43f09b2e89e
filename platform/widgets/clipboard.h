#pragma once
// An in-process clipboard with a text format and the picture formats: an enhanced metafile, the
// old (non-enhanced) metafile format, and a bitmap. Putting data on it replaces everything on it
// unless the clipboard is held open, in which case formats accumulate until Close.

#include <memory>
#include <string>

#include "platform/rtl/object.h"

class TMetafile;
class TBitmap;

using TClipboardFormat = unsigned;
inline constexpr TClipboardFormat CF_TEXT = 1;
inline constexpr TClipboardFormat CF_BITMAP = 2;
inline constexpr TClipboardFormat CF_METAFILEPICT = 3;
inline constexpr TClipboardFormat CF_ENHMETAFILE = 14;

class TClipboard : public TPersistent {
public:
    TClipboard();
    ~TClipboard() override;

    void Open();
    void Close();
    void Clear();
    bool HasFormat(TClipboardFormat Format) const;
    int FormatCount() const;

    // UTF-8 text; empty when there is no text.
    std::string AsText() const;
    void SetAsText(const std::string& Value);

    // Copies a metafile (format by its Enhanced flag) or a bitmap onto the clipboard.
    void Assign(const TPersistent* Source) override;

protected:
    // Copies the clipboard's picture into a TMetafile or TBitmap.
    void AssignTo(TPersistent* Dest) const override;

private:
    void Adding();

    int FOpenCount = 0;
    bool FClearOnAdd = true;
    bool FHasText = false;
    std::string FText;
    std::unique_ptr<TMetafile> FMetafile;
    TClipboardFormat FMetafileFormat = CF_ENHMETAFILE;
    std::unique_ptr<TBitmap> FBitmap;
};

// The process-wide clipboard.
TClipboard* Clipboard();
