#pragma once
// What the demo's pages share: graphs and line series made in code, writing a form's picture and
// captioning an axis.

#include <string>

#include "platform/graphics/color.h"
#include "platform/rtl/geometry.h"

class TForm;
class TZy2DGraph;
class TZyAxis;
class TZyLiveVector;
class TZyCustomRealVector;
class TZyLineSeries;

// Works off pending paints, then writes Base + ".png" and Base + ".svg" (the SVG from a metafile
// recording, so it stays vector drawing) and says so on standard output.
void SavePage(TForm* Form, const std::string& Base);
// Shows a rich caption beside the axis.
void CaptionAxis(TZyAxis* Axis, const std::string& Text);
// A graph looks for axes among all of the form's components; a second graph on the form gets
// primary axes of its own here, before its window is made, else it would share the first one's.
void GiveOwnAxes(TZy2DGraph* Graph);
// A graph on the form with a bold title and primary axes of its own.
TZy2DGraph* NewGraph(TForm* Form, const std::string& Name, const TRect& Bounds, const std::string& Title);
TZyLiveVector* NewVector(TForm* Form, const std::string& Name);
// A two-pixel line through the points of X and Y.
TZyLineSeries* NewLine(TForm* Form, TZyCustomRealVector* X, TZyCustomRealVector* Y, TColor Color);
