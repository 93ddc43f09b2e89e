#include "examples/page_tools.h"

#include <cstdio>

#include "platform/classes/application.h"
#include "platform/graphics/metafile.h"
#include "platform/widgets/form.h"
#include "plot/ZyAxis.h"

void SavePage(TForm* Form, const std::string& Base) {
    Application()->ProcessMessages();
    Form->SaveToPng(Base + ".png");
    TMetafile picture;
    Form->RenderToMetafile(&picture);
    picture.SaveToSVG(Base + ".svg");
    std::printf("%s.png and %s.svg\n", Base.c_str(), Base.c_str());
}

void CaptionAxis(TZyAxis* Axis, const std::string& Text) {
    Axis->SetShowCaption(true);
    Axis->SetCaption(Text);
}
