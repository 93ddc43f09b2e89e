#pragma once
// What the demo's pages share: writing a form's picture and captioning an axis.

#include <string>

class TForm;
class TZyAxis;

// Works off pending paints, then writes Base + ".png" and Base + ".svg" (the SVG from a metafile
// recording, so it stays vector drawing) and says so on standard output.
void SavePage(TForm* Form, const std::string& Base);
// Shows a rich caption beside the axis.
void CaptionAxis(TZyAxis* Axis, const std::string& Text);
