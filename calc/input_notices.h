#pragma once
// Notices on inputs that are numbers, and so run, but are probably not what
// the engineer meant: a value in the wrong unit, a yield strength where the
// design strength belongs, a slab thinner than composite construction
// usually allows. They never change a verdict; they are printed beside the
// sheet (on the command line's standard error, in the book, in the window).
//
//   Is            more than 3 times off the gross inertia of the fields' own
//                 centre-line profile (the way the sample table's Is is made)
//   hc            below 50 mm of concrete above the ribs
//   hs + hc       below 90 mm of total depth
//   TK            below 0.75 mm of deck
//   fa            equal to a common yield strength: 235 345 355 390 420 550
//   fc            equal to a concrete grade number: 20 25 ... 60
//
// A field whose text is not a number gives no notice: the run reports it.

#include <string>
#include <vector>

#include "calc/fields.h"
#include "calc/run_inputs.h"

namespace deckslab {

struct InputNotice {
  Field field;       // the field to look at
  std::string text;  // Chinese, naming the field, its value and what to check
};

std::vector<InputNotice> inputNotices(const FieldTexts& texts, char decimalSeparator);
// The same from the values a run read from `texts` (run_inputs.h).
std::vector<InputNotice> inputNotices(const FieldTexts& texts, const FieldValues& values, char decimalSeparator);

// The gross moment of inertia per metre of width (cm4/m) of the thin-walled
// centre-line profile over one pitch B = 2*B1 + 2*B2 + B3: two half top
// flanges B1 at the deck top, two webs across B2 and down hs, the bottom
// flange B3 at depth hs, every plate TK thick, its own TK^3 terms neglected,
// about the profile's centroid. NaN where the geometry has no such profile.
double centreLineInertia(double B1, double B2, double B3, double hs, double TK);

}  // namespace deckslab
