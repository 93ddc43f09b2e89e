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
// Noisy measurements with their regression line and result labels showing the fit.
bool RunRegressionPage(const std::string& Out);
// Measured points with symbols and asymmetric error bars and their fitted line, a second series,
// and a legend docked beside the plot.
bool RunErrorsPage(const std::string& Out);
// A stacked 3-D bar chart of three series with a legend, and three bar series side by side.
bool RunBarsPage(const std::string& Out);
