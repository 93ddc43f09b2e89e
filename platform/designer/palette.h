#pragma once
// The component palette: pages of component classes in the order they were registered, and the
// pictures of their buttons, kept as named bitmap resources (the class name in upper case).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

class TBitmap;

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};
class TClassInfo;

// Adds the classes to the end of the page (created on first use); a class already on the page
// keeps its place. A null class raises EComponentError.
void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes);

// Page names in the order of their first registration.
std::vector<std::string> PalettePages();
// The classes of a page in button order (empty for an unknown page).
std::vector<const TClassInfo*> PaletteClasses(const std::string& Page);
// Whether a class is on any page.
bool IsOnPalette(const TClassInfo* Class);

// Bitmap resources, by name (case-insensitive). The factory draws a new copy on each load.
void RegisterBitmapResource(const std::string& Name, std::function<std::unique_ptr<TBitmap>()> Factory);
bool HasBitmapResource(const std::string& Name);
// A new copy of the resource; EResNotFound "Resource %s not found" when there is none.
std::unique_ptr<TBitmap> LoadBitmapResource(const std::string& Name);
