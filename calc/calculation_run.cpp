#include "calc/calculation_run.h"

#include "calc/construction_stage.h"
#include "calc/deflection_check.h"
#include "calc/elastic_check.h"
#include "calc/plastic_check.h"
#include "calc/section_properties.h"
#include "calc/supplementary_checks.h"

namespace deckslab {

void runCalculation(const FieldTexts& texts, char decimalSeparator, ReportSink& sink, const LoadFactors& factors,
                    const std::optional<SupplementaryTexts>& supplementary) {
  SlabInputs in;
  SectionProperties s;
  readInputs(texts, decimalSeparator, in, s, factors);
  const auto values = supplementary ? std::optional(readSupplementaryInputs(*supplementary, decimalSeparator))
                                    : std::nullopt;
  computeSectionProperties(in, s);
  const ConstructionStage construction = computeConstructionStage(in, s);

  ReportWriter out(sink, decimalSeparator);
  out.clear();
  writeParameterBlock(out, in, s);
  writeConstructionStage(out, in, s, construction, factors);

  const PlasticCheck plastic = computePlasticCheck(in, s);
  const ElasticCheck elastic = computeElasticCheck(in, s, plastic.loads);
  writePlasticCheck(out, in, s, plastic, factors);
  writeElasticCheck(out, elastic);

  writeDeflectionHeading(out);
  const DeflectionCheck deflection = computeDeflectionCheck(in, s, plastic.loads);
  writeDeflectionCheck(out, deflection);

  if (!values) return;
  const SupplementaryChecks supplementaryChecks = computeSupplementaryChecks(in, s, construction, plastic, *values);
  writeSupplementaryChecks(out, in, s, construction, plastic, *values, supplementaryChecks);
}

}  // namespace deckslab
