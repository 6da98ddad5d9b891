#pragma once
// The envelope of n equal spans (1 to 9) under a permanent load on every
// span and a variable load patterned span by span, by superposition rather
// than by solving each of the 2^n arrangements (continuous_beam.h).
//
// The beam is solved once per span, with a unit load on that span alone,
// on spans of unit length and unit EI; those responses depend on n only
// and are worked out once per process. Any quantity at a point is then the
// permanent load times the sum of every span's unit response plus the
// variable load times the sum of the responses of the loaded spans, so the
// worst arrangement for that point loads exactly the spans whose response
// there has the sign sought:
//   - a support moment or a reaction: one point, the arrangement read off
//     the signs directly;
//   - a span's sagging peak or deflection peak: the sign of each unit
//     response changes only where it crosses zero (a line, or a parabola
//     for the loaded span itself, in the moment; a cubic or quartic with
//     its factor x(1-x) taken out, in the deflection). Between those points
//     the arrangement is fixed; the peak of each such arrangement over the
//     whole span is found as continuous_beam.h finds it, and the largest is
//     the envelope's -- the same value the 2^n solves give, from at most a
//     few arrangements a span.
// A grid point of a table costs a few microseconds rather than the
// milliseconds of every arrangement.
//
// Results are in the unit span: moments in units of load x l^2, shears and
// reactions of load x l, deflections of load x l^4/EI, positions as the
// fraction of the span from its left support. Signs as continuous_beam.h.

#include <cstddef>
#include <string>
#include <vector>

#include "calc/continuous_beam.h"

namespace deckslab {

// An extreme and what makes it: value = permanent x permanentFactor +
// variable x variableFactor, with the variable load on the spans of
// `pattern` (bit i: span i).
struct PatternedValue {
  double value = 0;
  double permanentFactor = 0;
  double variableFactor = 0;
  double at = 0;  // within the span, for the peaks
  unsigned pattern = 0;
};

struct EqualSpanEnvelope {
  std::vector<PatternedValue> sagging;     // n: each span's largest sagging peak
  std::vector<PatternedValue> deflection;  // n: each span's largest deflection peak
  std::vector<PatternedValue> hogging;     // n + 1: each support's smallest moment
  std::vector<PatternedValue> maxReaction;  // n + 1
  std::vector<PatternedValue> minReaction;  // n + 1
  std::vector<double> startShear, endShear;  // n: the largest |V| at each span's faces
};

// The spans `pattern` loads among n, as the sheet names them: "第1、3跨",
// 1-based; "无" for none.
std::string loadedSpansText(unsigned pattern, std::size_t n);

// Refuses (std::invalid_argument) fewer than 1 or more than 9 spans, and
// loads that are not finite.
EqualSpanEnvelope equalSpanEnvelope(std::size_t spans, double permanent, double variable);

// The same envelope scaled to spans of `length` and stiffness EI, in the form
// beamEnvelope gives it (continuous_beam.h), for comparing the two.
BeamEnvelope equalSpanBeamEnvelope(std::size_t spans, double length, double stiffness, double permanent,
                                   double variable);

}  // namespace deckslab
