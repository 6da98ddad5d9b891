#pragma once
// The calculation run: the one order of the steps behind the calculate
// button, the check-only run, the tables and the batch.
//
//   1. read the fields (B1 B2 B3 Ec hs TK hc L fa fc CONS SDL LIVE Is) and
//      take the chosen load factors (load_factors.h); derive the section
//      properties and the construction-stage check -- with a deck layout
//      other than the single span (deck_layout.h), also the construction
//      stage as the deck is carried (construction_as_built.h);
//   2. clear the report; write the title, the parameter block and the
//      construction stage, or in its place the deck as carried;
//   3. compute the use-stage loads, plastic capacity and elastic stresses;
//      write them;
//   4. write the deflection heading, compute the composite stiffness and
//      deflection, write the rest;
//   5. only when asked for: compute and write the supplementary checks
//      (supplementary_checks.h), whose inputs are read in step 1.
//
// The sheet is optional: without a sink the same steps run and only the
// verdicts are kept (check_run.h says when each is reached). Each verdict is
// recorded as soon as the sheet holds its line, so a run with a sink gives
// the sheet and its verdicts at once.
//
// The first failure in that order throws its Error and ends the run. The
// sink then holds: its previous contents (failure in 1); the report through
// the construction stage's closing empty line (failure in 3); the report
// through "组合截面惯性矩: " (failure in 4); the whole sheet (failure in 5).

#include <optional>

#include "calc/check_run.h"
#include "calc/fields.h"
#include "calc/load_factors.h"
#include "calc/report_writer.h"
#include "calc/run_inputs.h"
#include "calc/supplementary_inputs.h"

namespace deckslab {

// Runs on inputs already read, writing the sheet into `sink` when there is
// one, and setting in `results` the verdicts the run reaches. Its failure
// is recorded in `results` (error, errorField), then thrown.
void runCalculation(const RunInputs& inputs, const LoadFactors& factors, ReportSink* sink, CheckResults& results);

// The sheet of the texts. `factors`: gammaG and gammaQ as chosen
// (load_factors.h); with sheetLoadFactors() the sheet is what it has always
// been. `supplementary`: the inputs of the supplementary block when it is
// asked for; without it the sheet is what it has always been.
void runCalculation(const FieldTexts& texts, char decimalSeparator, ReportSink& sink, const LoadFactors& factors,
                    const std::optional<SupplementaryTexts>& supplementary = std::nullopt);

}  // namespace deckslab
