#include "calc/section_properties.h"

#include "numeric/extended_arithmetic.h"

namespace deckslab {
namespace {

// The field's value scaled by `scale`, stored as a double.
double readField(const FieldValues& values, Field field, int scale = 1) {
  const Ext value = values[field];
  try {
    return store(value * scale);
  } catch (const Error& e) {
    throw FieldError(field, e);
  }
}

// The ranged field's values scaled, as intervals never fail with an Error;
// every other field as the extended run stores it, a point.
Interval readField(const IntervalFields& fields, Field field, int scale = 1) {
  if (fields.ranged == field) return store(fields.range * scale);
  return readField(fields.values, field, scale);
}

}  // namespace

template <class N>
void readInputs(const FieldSource<N>& values, BasicSlabInputs<N>& in, BasicSectionProperties<N>& s,
                const LoadFactors& factors) {
  in.B1 = readField(values, Field::B1);
  in.B2 = readField(values, Field::B2);
  in.B3 = readField(values, Field::B3);
  s.B = store(N(in.B1) + in.B2 + in.B3 + in.B2 + in.B1);
  s.Es = 206000;
  in.Ec = readField(values, Field::Ec);
  s.aE = store(N(s.Es) / in.Ec);
  in.hs = readField(values, Field::hs);
  in.TK = readField(values, Field::TK);
  in.hc = readField(values, Field::hc);
  in.L = readField(values, Field::L);
  in.fa = readField(values, Field::fa);
  in.fc = readField(values, Field::fc);
  in.CONS = readField(values, Field::CONS);
  in.SDL = readField(values, Field::SDL);
  in.LIVE = readField(values, Field::LIVE);
  s.IX = readField(values, Field::Is, 10000);
  in.gammaG = N(factors.permanent.value);
  in.gammaQ = N(factors.variable.value);
}

template <class N>
void computeSectionProperties(const BasicSlabInputs<N>& in, BasicSectionProperties<N>& s) {
  const N B1 = in.B1, B2 = in.B2, B3 = in.B3, hs = in.hs, hc = in.hc;
  s.ISX = store(N(s.IX) / (N(1000) / s.B));
  s.ribTopWidth = store(B2 + B3 + B2);
  s.webLength = store(squareRoot(B2 * B2 + hs * hs));
  // The profile's developed length over one pitch; the first moment about the
  // deck top takes both webs at mid-depth and the bottom flange at hs.
  const N developedLength = B1 + s.webLength + B3 + s.webLength + B1;
  s.xc = store((s.webLength * hs + hs * B3) / developedLength);
  s.Ap = store(developedLength * in.TK);
  s.h = store(hc + hs);
  s.ribArea = store((B2 + B2 + B3 + B3) * 0.5 * hs);
  s.Ac = store(hc * s.B + s.ribArea);
  const N ribWidths = N(s.ribTopWidth) + B3;
  const N ribCentroidBelowDeckTop = (N(2) * B3 + s.ribTopWidth) * hs / 3 / ribWidths;
  s.hc1 = store(((ribCentroidBelowDeckTop + hc) * s.ribArea + (hc * s.B) * (hc / 2)) / s.Ac);
  // Slab and rib about the deck-top line, less the whole concrete area times
  // the squared distance from that line to the concrete centroid.
  const N aboutDeckTop = (N(4) * s.B * hc * hc * hc + (N(3) * B3 + s.ribTopWidth) * hs * hs * hs) * (N(1) / 12);
  const N centroidOffset = N(s.hc1) - hc;
  s.Ic = store(aboutDeckTop - (N(s.B) * hc + ribWidths * (hs / 2)) * centroidOffset * centroidOffset);
  s.h0 = store(N(s.xc) + hc);
  s.xn = store((N(s.Ac) * s.hc1 + N(s.aE) * s.Ap * s.h0) / (N(s.Ap) * s.aE + s.Ac));
  s.deckWeight = store(N(s.Ap) * 75 / s.B / 1000);
  static const N perThousand = N(0.001_ext);
  s.concreteWeight = store(N(s.Ac) / s.B * perThousand * 25);
}

template void readInputs<Ext>(const FieldValues&, SlabInputs&, SectionProperties&, const LoadFactors&);
template void readInputs<Interval>(const IntervalFields&, BasicSlabInputs<Interval>&,
                                   BasicSectionProperties<Interval>&, const LoadFactors&);
template void computeSectionProperties<Ext>(const SlabInputs&, SectionProperties&);
template void computeSectionProperties<Interval>(const BasicSlabInputs<Interval>&, BasicSectionProperties<Interval>&);

void writeParameterBlock(ReportWriter& out, const SlabInputs& in, const SectionProperties& s) {
  out.line("压型钢板组合楼板计算");
  out.emptyLine();
  out.line("压型钢板参数");
  out.line("B1=%0.0F, B2=%0.0F, B3=%0.0F (mm)", {in.B1, in.B2, in.B3});
  out.line("HS=%0.0F, HC=%0.0F, TK=%0.0F (mm)", {in.hs, in.hc, in.TK});
  out.line("楼板跨度 L=%0.3f (m)", {in.L});
  out.line("计算宽度 B=%0.0f (mm)", {s.B});
  out.line("每米惯性矩 IX =%0.3e (mm4)", {s.IX});
  out.line("计算宽度的惯性矩 ISX =%0.3e (mm4)", {s.ISX});
}

}  // namespace deckslab
