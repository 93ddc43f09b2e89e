/*
 * Gives the single process-wide TFormatSettings, created on first call.
 */
#include "platform/rtl/formatsettings.h"

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}
