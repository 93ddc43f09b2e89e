/*
 * Builds library messages by copying the pattern and replacing each %d or %s with the next
 * argument in turn, and %% with %.
 */
#include "platform/rtl/exceptions.h"

namespace {

std::string ArgText(const FormatArg& arg) {
    if (const auto* n = std::get_if<long long>(&arg)) return std::to_string(*n);
    return std::get<std::string>(arg);
}

}  // namespace

std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A lone % at the end is kept as it stands.
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char spec = pattern[++i];
        if (spec == '%') {
            out += '%';
        } else if ((spec == 'd' || spec == 's') && next != args.end()) {
            out += ArgText(*next++);
        } else {
            throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
        }
    }
    return out;
}
