#!/usr/bin/env bash
# Extended precision is computed only by the arithmetic layer (Ext, store()
# and the software type behind them), so that a sheet comes out the same on
# every platform. This check fails on any use of long double, a long double
# literal (1.2L, 5.0L) or a long double library function in the code that
# computes (calc/, profiles/, cli/, design/) outside that layer.
#
#   tests/check_extended_use.sh SOURCE_DIR
set -u
cd "$1" || exit 2
layer='^calc/(extended_arithmetic|soft_extended)\.(h|cpp):'
# Comments are left out: they may name what they forbid.
found=$(for folder in calc profiles cli design; do
  [ -d "$folder" ] && grep -rnE --include='*.h' --include='*.cpp' '' "$folder"
done | sed -E 's#//.*$##' |
  grep -E 'long[[:space:]]+double|([0-9]\.[0-9]*|\.[0-9]+|[0-9][eE][+-]?[0-9]+)[lL]\b|\b(strtold|sqrtl|fabsl|powl|ldexpl|frexpl)\b' |
  grep -vE "$layer")
if [ -n "$found" ]; then
  echo "Extended arithmetic outside Ext (write Ext values, 1.2_ext literals; see calc/extended_arithmetic.h):"
  echo "$found"
  exit 1
fi
echo "extended arithmetic: only in the arithmetic layer"
