#pragma once
// Xlib for the X11 host's units. Include it after every widget header: Xlib's macros (KeyPress,
// None, Bool) would otherwise rename the layer's own names, and its Screen type clashes with the
// layer's Screen(), so it is renamed here.

#define Screen XScreen
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Screen
