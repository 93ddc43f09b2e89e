/*
 * Two process-wide registries sit behind function-local statics. One is a vector of pages, each
 * holding class pointers in registration order. The other is a map from upper-cased resource name
 * to bitmap factory. Page names are compared exactly. Resource names are upper-cased on every
 * register and lookup, so "Btn" and "BTN" reach the same entry.
 */
#include "platform/designer/palette.h"

#include <algorithm>
#include <map>

#include "platform/classes/typeinfo.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/asciitext.h"

namespace {

struct Page {
    std::string Name;
    std::vector<const TClassInfo*> Classes;
};

std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

std::map<std::string, std::function<std::unique_ptr<TBitmap>()>>& Resources() {
    static std::map<std::string, std::function<std::unique_ptr<TBitmap>()>> resources;
    return resources;
}

Page& PageNamed(const std::string& Name) {
    for (Page& page : Pages())
        if (page.Name == Name) return page;
    // A page is appended only when its name is first used, which gives PalettePages its
    // first-registration order.
    return Pages().emplace_back(Page{Name, {}});
}

}  // namespace

void RegisterComponents(const std::string& PageName, std::initializer_list<const TClassInfo*> Classes) {
    // Every class is checked for null before the page is looked up or created, so a failing call
    // changes nothing.
    if (std::find(Classes.begin(), Classes.end(), nullptr) != Classes.end())
        throw EComponentError("Class not registered");
    Page& page = PageNamed(PageName);
    for (const TClassInfo* cls : Classes)
        if (std::find(page.Classes.begin(), page.Classes.end(), cls) == page.Classes.end()) page.Classes.push_back(cls);
}

std::vector<std::string> PalettePages() {
    std::vector<std::string> names;
    for (const Page& page : Pages()) names.push_back(page.Name);
    return names;
}

std::vector<const TClassInfo*> PaletteClasses(const std::string& PageName) {
    for (const Page& page : Pages())
        if (page.Name == PageName) return page.Classes;
    return {};
}

bool IsOnPalette(const TClassInfo* Class) {
    for (const Page& page : Pages())
        if (std::find(page.Classes.begin(), page.Classes.end(), Class) != page.Classes.end()) return true;
    return false;
}

void RegisterBitmapResource(const std::string& Name, std::function<std::unique_ptr<TBitmap>()> Factory) {
    // Registering the same name again, in any case, replaces the earlier factory.
    Resources()[UpperCaseAscii(Name)] = std::move(Factory);
}

bool HasBitmapResource(const std::string& Name) { return Resources().count(UpperCaseAscii(Name)) != 0; }

std::unique_ptr<TBitmap> LoadBitmapResource(const std::string& Name) {
    const auto found = Resources().find(UpperCaseAscii(Name));
    if (found == Resources().end()) throw EResNotFound(Format("Resource %s not found", {Name}));
    // The factory runs on each load, so every caller gets the bitmap it returns at that moment.
    return found->second();
}
