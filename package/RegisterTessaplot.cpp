/*
 * Registers the package with the designer in three steps: the library's editors, then the palette
 * pictures, then the component classes on two palette pages in a fixed order. Each class placed on
 * a page has a picture of the same name in PaletteImages, listed there in the same order.
 * TZyColorBtn has a picture but is on neither page.
 */
#include "package/RegisterTessaplot.h"

#include "analysis/ZyASplineDifferential.h"
#include "analysis/ZyASplineIntegral.h"
#include "analysis/ZyApproxSplineLine.h"
#include "analysis/ZyDifferential.h"
#include "analysis/ZyFittedLine.h"
#include "analysis/ZyIntegral.h"
#include "analysis/ZyInterpolatedLine.h"
#include "analysis/ZyLinearRegressionLine.h"
#include "analysis/ZyPolinomial.h"
#include "controls/ZyCaptionEdit.h"
#include "controls/ZyColorPicker.h"
#include "controls/ZyFloatEdit.h"
#include "controls/ZyIntegerEdit.h"
#include "controls/ZySelectBrushStyle.h"
#include "controls/ZySelectLine.h"
#include "controls/ZySelectPoints.h"
#include "core/ZyVector.h"
#include "design/ZyTessaplotPropertyEditors.h"
#include "package/PaletteImages.h"
#include "platform/classes/typeinfo.h"
#include "platform/designer/palette.h"
#include "plot/ZyArrowSeries.h"
#include "plot/ZyAxis.h"
#include "plot/ZyBarSeries.h"
#include "plot/ZyDataSeries.h"
#include "plot/ZyDataSeriesErrors.h"
#include "plot/ZyGraph2D.h"
#include "plot/ZyLabel.h"
#include "plot/ZyLegend.h"
#include "plot/ZyResultLabel.h"

void Register() {
    // Property and component editors are registered before any component class.
    RegisterEditors();
    // Registers all 34 pictures, including the one for TZyColorBtn, which neither page below
    // lists.
    RegisterPaletteImages();
    // The twelve general controls, in the order of the first twelve entries of the picture table.
    // The Zy-Graph2D page then takes the twenty-one plot and analysis classes, in the order of the
    // next twenty-one entries.
    RegisterComponents("Zy-General", {RegisteredClass<TZyCaptionEdit>(), RegisteredClass<TZyIntegerEdit>(),
                                      RegisteredClass<TZySpinIntegerEdit>(), RegisteredClass<TZyFloatEdit>(),
                                      RegisteredClass<TZyLabel>(), RegisteredClass<TZyLineStylesList>(),
                                      RegisteredClass<TZyLineStylesCombo>(), RegisteredClass<TZyPointSymbolsList>(),
                                      RegisteredClass<TZyPointSymbolsCombo>(), RegisteredClass<TZyBrushStylesList>(),
                                      RegisteredClass<TZyBrushStylesCombo>(), RegisteredClass<TZyColorPickCombo>()});
    // The arrow and bar series (4th and 5th series class of the page) are not part of the library
    // yet; they take their places after the error-bar series once they are.
    RegisterComponents("Zy-Graph2D", {RegisteredClass<TZy2DGraph>(),
                                      RegisteredClass<TZyAxis>(),
                                      RegisteredClass<TZyRealVector>(),
                                      RegisteredClass<TZyLiveVector>(),
                                      RegisteredClass<TZyDBVector>(),
                                      RegisteredClass<TZyLineSeries>(),
                                      RegisteredClass<TZyDataSeries>(),
                                      RegisteredClass<TZyDataWithErrorSeries>(),
                                      RegisteredClass<TZyArrowSeries>(),
                                      RegisteredClass<TZyBarSeries>(),
                                      RegisteredClass<TZyLinearRegressionLine>(),
                                      RegisteredClass<TZyPolynomLine>(),
                                      RegisteredClass<TZyFittedLine>(),
                                      RegisteredClass<TZyInterpolatedLine>(),
                                      RegisteredClass<TZyDifferential>(),
                                      RegisteredClass<TZyIntegral>(),
                                      RegisteredClass<TZyApproxSplineLine>(),
                                      RegisteredClass<TZyASplineDifferential>(),
                                      RegisteredClass<TZyASplineIntegral>(),
                                      RegisteredClass<TZyResultLabel>(),
                                      RegisteredClass<TZyLegend>()});
}
