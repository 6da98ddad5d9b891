#!/usr/bin/env bash
# Extended precision is computed only by the arithmetic layer (Ext, store()
# and the software type behind them), so that a sheet comes out the same on
# every platform. In the code that computes (numeric/, calc/, profiles/, cli/,
# design/), outside that layer, this check fails on
#   - long double, a long double literal (1.2L) or a long double function;
#   - a floating literal without an exact binary value (1.2, 0.001, 1e-3):
#     as a double it is not the extended number the sheet needs; write
#     1.2_ext, or a quotient of exact numbers, Ext(1) / 12. A line whose
#     comment says "double on purpose" may hold one (a step of a search,
#     say, that never enters the sheet's arithmetic).
# Comments and string literals are not code and are left out.
#
#   tests/check_extended_use.sh SOURCE_DIR
set -u
cd "$1" || exit 2
layer='^numeric/(extended_arithmetic|soft_extended)\.(h|cpp):'

on_purpose='double on purpose'
code=$(for folder in numeric calc profiles cli design; do
  [ -d "$folder" ] && grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '' "$folder"
done | grep -vE "$layer" | sed -E 's#"([^"\\]|\\.)*"#""#g; s#'"'"'([^'"'"'\\]|\\.)*'"'"'#0#g; s#//.*'"$on_purpose"'.*$#ON_PURPOSE#; s#//.*$##')

long_double=$(echo "$code" |
  grep -E 'long[[:space:]]+double|\b(strtold|sqrtl|fabsl|powl|ldexpl|frexpl)\b')

# A decimal literal m x 10^-k (k > 0 after the exponent) is a binary
# fraction exactly when 5^k divides m.
inexact=$(echo "$code" | grep -v 'ON_PURPOSE$' | awk '
  function inexact(token,    mantissa, exponent, suffix, digits, fraction, point, k, m, i, five) {
    suffix = token; sub(/^[0-9.]*([eE][-+]?[0-9]+)?/, "", suffix)
    if (suffix == "_ext") return 0
    if (suffix ~ /^[lL]$/) return 1
    mantissa = token; sub(/([eE][-+]?[0-9]+)?[A-Za-z_]*$/, "", mantissa)
    exponent = 0
    if (match(token, /[eE][-+]?[0-9]+/)) exponent = substr(token, RSTART + 1, RLENGTH - 1) + 0
    point = index(mantissa, ".")
    fraction = point ? length(mantissa) - point : 0
    digits = mantissa; sub(/\./, "", digits); sub(/^0+/, "", digits)
    if (digits == "") return 0
    k = fraction - exponent
    if (k <= 0) return 0
    if (length(digits) > 15 || k > 22) return 1
    m = digits + 0; five = 1
    for (i = 0; i < k; i++) five *= 5
    return m % five != 0
  }
  {
    match($0, /^[^:]*:[0-9]+:/); where = substr($0, 1, RLENGTH); rest = substr($0, RLENGTH + 1)
    while (match(rest, /[0-9.][0-9.]*([eE][-+]?[0-9]+)?[A-Za-z_]*/)) {
      token = substr(rest, RSTART, RLENGTH)
      before = RSTART > 1 ? substr(rest, RSTART - 1, 1) : ""
      rest = substr(rest, RSTART + RLENGTH)
      if (before ~ /[A-Za-z0-9_]/ || token !~ /[0-9]/ || token ~ /^0[xX]/) continue
      if (token !~ /[.eE]/ && token !~ /_ext$/) continue  # an integer
      if (inexact(token)) print where " " token
    }
  }')

if [ -n "$long_double$inexact" ]; then
  echo "Extended arithmetic outside Ext (write Ext values, 1.2_ext literals; see numeric/extended_arithmetic.h):"
  [ -n "$long_double" ] && echo "$long_double"
  [ -n "$inexact" ] && echo "$inexact"
  exit 1
fi
echo "extended arithmetic: only in the arithmetic layer"
