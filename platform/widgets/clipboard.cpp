/*
 * Holds text, one metafile and one bitmap in memory. Text also goes to the window system, and text
 * set outside the program is read back from it. Open and Close nest through a counter: the first
 * put after the outermost Open clears the old content, and later puts until Close add formats.
 * Assign and AssignTo copy pictures in and out, and the shared instance comes from Clipboard.
 */
#include "platform/widgets/clipboard.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/widgets/windowsystem.h"

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() = default;

void TClipboard::Open() {
    // Only the outermost Open arms the clear, so nested Opens do not wipe formats already put.
    if (FOpenCount++ == 0) FClearOnAdd = true;
}

void TClipboard::Close() {
    if (FOpenCount > 0) --FOpenCount;
}

void TClipboard::Clear() {
    // The window system hears of a removal only when there was text to remove.
    if (FHasText) CurrentWindowSystem().ClipboardTextChanged(std::nullopt);
    FHasText = false;
    FText.clear();
    FMetafile.reset();
    FBitmap.reset();
    // Reset here so later puts in the same Open accumulate. Example: Open, SetAsText, Assign of a
    // bitmap, then Close keeps both text and bitmap. Without Open, the bitmap would replace the
    // text.
    FClearOnAdd = false;
}

// Outside Open/Close every put replaces the content; inside, the first one does.
void TClipboard::Adding() {
    if (FOpenCount == 0 || FClearOnAdd) Clear();
}

bool TClipboard::HasFormat(TClipboardFormat Format) const {
    switch (Format) {
        case CF_TEXT:
            // Outside text, when the window system reports some, decides alone. Empty outside text
            // counts as no text, even when the clipboard holds its own.
            if (const auto outside = CurrentWindowSystem().OutsideClipboardText()) return !outside->empty();
            return FHasText;
        case CF_BITMAP: return FBitmap != nullptr;
        case CF_METAFILEPICT:
        case CF_ENHMETAFILE: return FMetafile != nullptr && FMetafileFormat == Format;
        default: return false;
    }
}

// Counts only the clipboard's own formats, not outside text.
int TClipboard::FormatCount() const { return (FHasText ? 1 : 0) + (FBitmap ? 1 : 0) + (FMetafile ? 1 : 0); }

std::string TClipboard::AsText() const {
    if (auto outside = CurrentWindowSystem().OutsideClipboardText()) return std::move(*outside);
    return FHasText ? FText : std::string();
}

void TClipboard::SetAsText(const std::string& Value) {
    Adding();
    FText = Value;
    FHasText = true;
    CurrentWindowSystem().ClipboardTextChanged(FText);
}

void TClipboard::Assign(const TPersistent* Source) {
    if (const auto* metafile = dynamic_cast<const TMetafile*>(Source)) {
        // The copy is made before Adding, so an Assign that throws leaves the old content in
        // place.
        auto copy = std::make_unique<TMetafile>();
        copy->Assign(metafile);
        Adding();
        FMetafileFormat = metafile->Enhanced() ? CF_ENHMETAFILE : CF_METAFILEPICT;
        FMetafile = std::move(copy);
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(bitmap);
        Adding();
        FBitmap = std::move(copy);
        return;
    }
    TPersistent::Assign(Source);
}

void TClipboard::AssignTo(TPersistent* Dest) const {
    if (auto* metafile = dynamic_cast<TMetafile*>(Dest); metafile != nullptr && FMetafile) {
        metafile->Assign(FMetafile.get());
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(Dest); bitmap != nullptr && FBitmap) {
        bitmap->Assign(FBitmap.get());
        return;
    }
    TPersistent::AssignTo(Dest);
}

TClipboard* Clipboard() {
    // Created on the first call and kept for the life of the process.
    static TClipboard* clipboard = new TClipboard;
    return clipboard;
}
