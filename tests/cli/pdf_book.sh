#!/usr/bin/env bash
# deckslab-report --pdf as a script runs it, without a display: the book is
# written beside the sheet on stdout, a failed run leaves an earlier file
# byte for byte, an unwritable file is exit status 1 with the reason.
# The book's content is checked in detail by the document tests.
set -u
command=$1
source_dir=$2
golden=$source_dir/tests/calc/golden/report_is100.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL $name"; failures=$((failures + 1)); fi
}
run() {  # run ARGS... -> $status, $work/out, $work/err; no display of any kind
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$command" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

run --Is=100 --pdf="$work/sheet.pdf"
check "sheet: exit 0" [ "$status" -eq 0 ]
check "sheet: stdout is the sheet" cmp -s "$work/out" "$golden"
check "sheet: nothing on stderr" [ ! -s "$work/err" ]
info=$(pdfinfo "$work/sheet.pdf" 2>&1)
check "sheet: two pages" grep -q '^Pages: *2$' <<<"$info"
check "sheet: A4" grep -q '^Page size: .*(A4)$' <<<"$info"
pdftotext "$work/sheet.pdf" "$work/text"
while IFS= read -r line; do
  [ -z "${line// /}" ] && continue
  grep -qF -- "${line% }" "$work/text" || { echo "missing line: $line"; failures=$((failures + 1)); }
done <"$golden"
check "no temporary file left" [ "$(ls "$work")" = "$(printf 'err\nout\nsheet.pdf\ntext')" ]

# An earlier file stays exactly as it was when the run fails.
printf 'an earlier book\n' >"$work/kept.pdf"
run --Is=100 --TK=0 --pdf="$work/kept.pdf"
check "failed run: exit 1" [ "$status" -eq 1 ]
check "failed run: reason" [ "$(cat "$work/err")" = "Floating point division by zero." ]
check "failed run: file untouched" [ "$(cat "$work/kept.pdf")" = "an earlier book" ]

# A successful run replaces it.
run --Is=100 --pdf="$work/kept.pdf"
check "replaced: a PDF now" grep -q '^Pages: *2$' <<<"$(pdfinfo "$work/kept.pdf" 2>&1)"

run --Is=100 --pdf="$work/no-such-folder/sheet.pdf"
check "unwritable: exit 1" [ "$status" -eq 1 ]
check "unwritable: the sheet still printed" cmp -s "$work/out" "$golden"
check "unwritable: reason" [ "$(cat "$work/err")" = "Cannot write file \"$work/no-such-folder/sheet.pdf\". No such file or directory." ]

mkdir "$work/folder"
run --Is=100 --pdf="$work/folder"
check "a folder: exit 1" [ "$status" -eq 1 ]
check "a folder: still a folder" [ -d "$work/folder" ]

# Qt is the book's: a plain run does not load it.
check "no Qt library needed by the program" [ -z "$(readelf -d "$command" | grep NEEDED | grep -i qt)" ]

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
