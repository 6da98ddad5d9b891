#pragma once
// A continuous beam on simple supports: 1 to 9 spans of any lengths in a
// row, constant EI, each span under a uniform load. The deck laid over two or
// three beams, the deck over temporary props and the slab continuous over its
// supports are all this beam.
//
// The support moments come from the three-moment equation, a tridiagonal
// system solved once per load arrangement; everything inside a span then
// follows by statics of the span between its two end moments. The peaks are
// found where they are, not at mid-span: the sagging peak at the point of
// zero shear, the deflection peak at the point of zero slope.
//
// Units: any consistent set. The calculation's is lengths in m, loads in
// kN/m and EI in kNm2, giving moments in kNm, shears and reactions in kN and
// deflections in m.
// Signs: a load and a deflection are positive downwards; a moment is
// positive in sagging (a hogging support moment is negative); a reaction is
// positive upwards, so a negative one must hold the beam down; the shear is
// dM/dx, x measured from a span's left support.
//
// Arithmetic in Ext; every result is stored as a double.

#include <cstddef>
#include <span>
#include <vector>

namespace deckslab {

inline constexpr std::size_t kMaxBeamSpans = 9;

// One span between its end moments.
struct BeamSpan {
  double length = 0;       // L
  double load = 0;         // uniform load w
  double stiffness = 0;    // EI
  double startMoment = 0;  // moment over the left support
  double endMoment = 0;    // moment over the right support

  // At x from the left support, 0 <= x <= L.
  double moment(double x) const;
  double shear(double x) const;
  double deflection(double x) const;
};

// A largest value within a span and its distance from the span's left
// support.
struct SpanPeak {
  double value = 0;
  double at = 0;
};

// The largest moment within the span: at the point of zero shear when that
// lies inside the span, otherwise at the larger end. Under a span that hogs
// throughout it is negative.
SpanPeak saggingPeak(const BeamSpan& span);
// The largest downward deflection within the span, found at a point of zero
// slope; 0 at the left support when the span only lifts.
SpanPeak deflectionPeak(const BeamSpan& span);

// The beam under one load arrangement.
struct BeamResponse {
  std::vector<BeamSpan> spans;
  std::vector<double> supportMoments;  // n + 1, the two ends 0
  std::vector<double> reactions;       // n + 1
};

// loads[i] acts on the span of length lengths[i]. Refuses (std::invalid_argument)
// fewer than 1 or more than 9 spans, loads not one a span, a length or EI that
// is not positive.
BeamResponse analyseBeam(std::span<const double> lengths, double stiffness, std::span<const double> loads);

struct SpanEnvelope {
  SpanPeak sagging;       // the largest sagging peak of every arrangement
  SpanPeak deflection;    // the largest deflection peak of every arrangement
  double startShear = 0;  // the largest |V| at the face of the left support
  double endShear = 0;    // the largest |V| at the face of the right support
  unsigned saggingPattern = 0;     // the arrangement that gives the sagging
  unsigned deflectionPattern = 0;  // and the deflection peak
};

struct SupportEnvelope {
  // The smallest support moment: 0 at an end, and above 0 over a support
  // that no arrangement bends in hogging (one between two short spans
  // flanked by long ones can be).
  double hogging = 0;
  double maxReaction = 0;
  double minReaction = 0;   // below 0 where some arrangement lifts the beam off
  unsigned hoggingPattern = 0;
};

// An arrangement is a bit mask: bit i set means span i carries the variable
// load. Where arrangements tie, the lowest mask is named.
struct BeamEnvelope {
  std::vector<SpanEnvelope> spans;        // n
  std::vector<SupportEnvelope> supports;  // n + 1
};

// The permanent load on every span, the variable load on every one of the 2^n
// arrangements of loaded and unloaded spans (the one with none loaded
// included). Refuses what analyseBeam refuses.
BeamEnvelope beamEnvelope(std::span<const double> lengths, double stiffness, double permanent, double variable);

}  // namespace deckslab
