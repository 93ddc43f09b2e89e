#pragma once
// What the demo's pages share: writing a form's picture and captioning an axis.

#include <string>

class TForm;
class TZy2DGraph;
class TZyAxis;

// Works off pending paints, then writes Base + ".png" and Base + ".svg" (the SVG from a metafile
// recording, so it stays vector drawing) and says so on standard output.
void SavePage(TForm* Form, const std::string& Base);
// Shows a rich caption beside the axis.
void CaptionAxis(TZyAxis* Axis, const std::string& Text);
// A graph looks for axes among all of the form's components; a second graph on the form gets
// primary axes of its own here, before its window is made, else it would share the first one's.
void GiveOwnAxes(TZy2DGraph* Graph);
