#pragma once
// Component trees to and from text form files (format described in filer.h).

#include <string>
#include <string_view>

#include "platform/classes/component.h"

// The text of Root with its published properties, defined properties and owned components.
std::string ObjectToText(TComponent* Root);
// Reads Text into the existing Root. Raises EReadError on malformed text.
void TextToObject(std::string_view Text, TComponent* Root);
// Reads Text into Instance, or, when Instance is nullptr, into a new component of the class the
// text names, owned by Owner (freed again when the text is malformed). Returns the component.
TComponent* ReadComponent(std::string_view Text, TComponent* Instance = nullptr, TComponent* Owner = nullptr);
