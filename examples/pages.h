#pragma once
// The demo's pages; each writes its pictures and files into the output folder (ending in "/").

#include <string>

// Vectors stored in a settings file and a form file and read back; false when a check failed.
bool RunVectorsPage(const std::string& Out);
// Rich-caption labels at 0 and 90 degrees beside every point symbol, an arrow and a 3-D bar.
bool RunLabelsPage(const std::string& Out);
// A graph with a linear and a logarithmic axis, grids, a title and a secondary axis.
bool RunAxesPage(const std::string& Out);
// Line series on linear and logarithmic axes, a filled area, live vectors grown after the first
// paint.
bool RunSeriesPage(const std::string& Out);
// The series page's form (a damped oscillation and a filter response on two graphs), not shown yet;
// the oscillation holds its first 200 samples.
class TComponent;
class TForm;
TForm* NewSeriesForm(TComponent* Owner);
// Adds oscillation samples to the series form until it holds Samples of them.
void GrowOscillation(TForm* Form, int Samples);
// Noisy measurements with their regression line and result labels showing the fit.
bool RunRegressionPage(const std::string& Out);
// Measured points with symbols and asymmetric error bars and their fitted line, a second series,
// and a legend docked beside the plot.
bool RunErrorsPage(const std::string& Out);
// Noisy samples with their Akima curve, a smoothing spline and the spline's derivative on a
// secondary axis, with a legend.
bool RunInterpolationPage(const std::string& Out);
// A cubic polynomial line and a fitted exponential decay (a model function of the program's own)
// with result labels showing their formulas and coefficients.
bool RunFitsPage(const std::string& Out);
// Time series over a week, a year and a second on date-time axes.
bool RunDateTimePage(const std::string& Out);
// Measurements written to a SQLite file and drawn through dataset vectors; one reading corrected
// through the dataset, written back to the file, and drawn again.
bool RunDatabasePage(const std::string& Out);
// Integer, spin and float edits, the pen-style, point-symbol and brush-style combos dropped down,
// and the colour palette open.
bool RunControlsPage(const std::string& Out);
// The caption dialog with a caption being edited, its selection and caret.
bool RunCaptionEditPage(const std::string& Out);
// A styled graph saved to graph.ini and read into a graph built plain; both pictures, and whether
// they are the same.
bool RunGraphSettingsPage(const std::string& Out);
// A vector field (the flow around a vortex) drawn with an arrow series, and a legend.
bool RunArrowsPage(const std::string& Out);
// The two palette pages with their pictures and the object inspector's rows of an axis.
bool RunDesignerPage(const std::string& Out);
// A stacked 3-D bar chart of three series with a legend, and three bar series side by side.
bool RunBarsPage(const std::string& Out);
