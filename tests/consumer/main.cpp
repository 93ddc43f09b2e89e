#include <iostream>

#include "core/ZyConsts.h"
#include "core/ZyLargeIni.h"

int main() {
    TZyIniList settings;  // settings in INI form, kept in memory
    settings.WriteReal("Graph", "Scale", 2.5);
    std::cout << ProgName << ": Scale=" << settings.ReadString("Graph", "Scale", "") << "\n";  // ProgName: set at load
    return settings.ReadReal("Graph", "Scale", 0) == 2.5 && ProgName == "consumer" ? 0 : 1;
}
