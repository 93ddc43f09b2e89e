#pragma once
// The headless host: it keeps the windows' backing surfaces and their pending update areas, paints
// them from the message loop, composes a window's picture from its surface and its child windows'
// surfaces, and delivers simulated mouse and keyboard input the way a window system would.
//
// Mouse input is given in client coordinates of a top-level window and goes to the topmost
// visible, enabled control under the point (windowed children above graphic ones, later siblings
// above earlier ones). A button press captures the mouse for the control it hit until the last
// button is released: moves and the release reach that control even outside its bounds, in its
// client coordinates. A left press and release inside the same control is a Click. Keyboard input
// goes to the focused control of the active form (to the form first when it has KeyPreview); before
// that a key-down may be a shortcut of one of the form's action lists, or a dialog key the control
// does not want (Esc, Enter: the form's buttons); an unhandled Tab moves the focus. An exception
// escaping a handler goes to Application()->HandleException, as in a real message loop.

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/color.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/input.h"

class TControl;
class TWinControl;

void SimulateMouseDown(TWinControl* Window, TMouseButton Button, TShiftState Shift, int X, int Y);
void SimulateMouseMove(TWinControl* Window, TShiftState Shift, int X, int Y);
void SimulateMouseUp(TWinControl* Window, TMouseButton Button, TShiftState Shift, int X, int Y);
// A left press and release at (X, Y).
void SimulateClick(TWinControl* Window, int X, int Y);
// Press, release, a second press with ssDouble (which runs DblClick first), release.
void SimulateDblClick(TWinControl* Window, int X, int Y);

void SimulateKeyDown(Word Key, TShiftState Shift = {});
void SimulateKeyUp(Word Key, TShiftState Shift = {});
void SimulateKeyPress(char32_t Key);
// A character typed with Alt held (after the key-down with ssAlt).
void SimulateSysKeyPress(char32_t Key);
// Key down and key up.
void SimulateKeyStroke(Word Key, TShiftState Shift = {});
// A key press for every code point of the UTF-8 text.
void SimulateTyping(const std::string& Text);

// The control that would receive a mouse event at the client point of Window (Window itself when no
// child is hit), or nullptr outside Window.
TControl* ControlAtPoint(TWinControl* Window, int X, int Y);
// The control that holds the mouse between a press and the release, or nullptr.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The cursor shown now: the screen's when it is not crDefault, else the Cursor of the control
// under the mouse or of its nearest parent that sets one.
TCursor ShownCursor();
// The control with the keyboard focus, or nullptr.
TWinControl* FocusedControl();

// A new RGB24 image of the window's picture: its backing surface with its visible child windows'
// pictures on top. Paints what is pending first. An empty pointer when the window has none.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
SurfacePtr ComposeWindowImage(TWinControl* Window);
// The same picture for reading only: the backing surface of one window itself when that alone makes
// it (a child window covering the whole client area, say), else a new composed image.
SurfacePtr WindowPicture(TWinControl* Window);
// The colour of that picture at a client point; -1 outside it or without a window.
TColor WindowPixel(TWinControl* Window, int X, int Y);
// The window's own backing surface (without child windows), nullptr before the window exists.
cairo_surface_t* BackingSurface(const TWinControl* Window);
// Whether the window has an update area waiting for a paint.
bool PaintPending(const TWinControl* Window);
