#pragma once
// Interpolating lines under a line series on a graph: error collection, results and samples.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/ZyLargeIni.h"
#include "core/ZyStrings.h"
#include "platform/rtl/stringlist.h"
#include "tests/plot/calc_fixture.h"

class ErrorLog : public TObject {
public:
    void Failed(TObject* /*Sender*/, Exception& E) { Messages.push_back(E.Message()); }
    std::vector<std::string> Messages;
};

inline std::vector<double> Values(const TZyCustomRealVector* V) {
    std::vector<double> result;
    for (int i = 0; i < V->Count(); ++i) result.push_back(V->GetValue(i));
    return result;
}

inline std::vector<std::string> Keys(const TZyIniList& List, const std::string& Section) {
    TStringList names;
    List.ReadSection(Section, names);
    std::vector<std::string> result;
    for (int i = 0; i < names.Count(); ++i) result.push_back(names.Strings(i));
    return result;
}

// A real as a results list holds it.
inline double Rounded(double Value) { return std::stod(RealToAmericanStr(Value)); }

class LineTest : public CalcTest {
protected:
    // A line named Name with the caption "Curve" under Data; its errors go to Errors.
    template <class L>
    L* Line(TZyLineSeries* Data, const std::string& Name) {
        auto* line = new L(Form.get());
        line->SetName(Name);
        line->SetCaption("Curve");
        line->OnError = TZyErrorEvent(&Errors, &ErrorLog::Failed);
        line->SetParentSeries(Data);
        return line;
    }

    static double ResultOf(const TZySeries* Data, const std::string& Section, const std::string& Key) {
        return Data->Results()->ReadReal(Section, Key, NAN);
    }

    // Every sample of the line is Curve at its x.
    static void ExpectSamplesOf(const TZyCalculatedSeries* Line, const std::function<double(double)>& Curve) {
        ASSERT_GT(Line->XCalc()->Count(), 100);
        ASSERT_EQ(Line->XCalc()->Count(), Line->YCalc()->Count());
        for (int i = 0; i < Line->XCalc()->Count(); ++i)
            ASSERT_EQ(Line->YCalc()->GetValue(i), Curve(Line->XCalc()->GetValue(i))) << i;
    }

    ErrorLog Errors;
};
