#!/usr/bin/env bash
# The files of a deckslab-report run (--pdf, --chart, --save-inputs) as a
# script meets them: put in place only when the whole run succeeded,
# standard output included; an interrupted run leaves no temporary file; a
# target's name is kept byte for byte, up to the longest a folder takes.
set -u
command=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
# Exactly the names given are in the folder: no temporary file beside them.
only() {  # only FOLDER NAME...
  local folder=$1
  shift
  [ "$(ls -A "$folder")" = "$(printf '%s\n' "$@" | LC_ALL=C sort)" ]
}

# A batch long enough to be interrupted or cut short half-way.
{
  echo id,L
  for i in $(seq 20000); do echo "row$i,3"; done
} >"$work/rows.csv"
targets=$work/targets
mkdir "$targets"
earlier() {
  local name
  rm -rf "${targets:?}"/* "$targets"/.[!.]*
  for name in book.pdf chart.svg slab.deckslab; do echo "earlier $name" >"$targets/$name"; done
}
kept() { local name; for name in book.pdf chart.svg slab.deckslab; do [ "$(cat "$targets/$name")" = "earlier $name" ] || return 1; done; }

# Standard output that fails (a full disk, a reader gone with SIGPIPE
# ignored) fails the run: no target is replaced, whatever mode wrote it.
long_name=$(printf 'x%.0s' $(seq 70000))
while IFS='|' read -r name args; do
  read -ra words <<<"$args"
  earlier
  "$command" --Is=100 "${words[@]}" >/dev/full 2>"$work/err"
  status=$?
  check "$name, full disk: exit 1" [ "$status" -eq 1 ]
  check "$name, full disk: earlier files kept" kept
  check "$name, full disk: nothing left over" only "$targets" book.pdf chart.svg slab.deckslab
done <<EOF
sheet book and inputs|--pdf=$targets/book.pdf --save-inputs=$targets/slab.deckslab --project-name=$long_name
batch book|--batch=$work/rows.csv --pdf=$targets/book.pdf
table chart and book|--span-table --thicknesses=60,70,80,90,100,110,120 --span-step=0.01 --chart=$targets/chart.svg --pdf=$targets/book.pdf
EOF
# The batch's rows are more than a pipe holds: the reader is gone before
# the last of them.
earlier
(trap '' PIPE; "$command" --Is=100 --batch="$work/rows.csv" --pdf="$targets/book.pdf" 2>"$work/err" | head -n 2 >/dev/null
 exit "${PIPESTATUS[0]}")
status=$?
check "batch book, reader gone: exit 1" [ "$status" -eq 1 ]
check "batch book, reader gone: the reason" grep -q "cannot write standard output: Broken pipe" "$work/err"
check "batch book, reader gone: earlier files kept" kept
check "batch book, reader gone: nothing left over" only "$targets" book.pdf chart.svg slab.deckslab

# A run that succeeds puts each file in place.
earlier
"$command" --Is=100 --span-table --thicknesses=80 --chart="$targets/chart.svg" --pdf="$targets/book.pdf" >/dev/null
check "success: exit 0" [ $? -eq 0 ]
check "success: the book" [ "$(head -c 5 "$targets/book.pdf")" = "%PDF-" ]
check "success: the chart" grep -q '<svg' "$targets/chart.svg"
check "success: nothing left over" only "$targets" book.pdf chart.svg slab.deckslab

# A signal half-way through a batch with a book: the temporary file goes,
# the earlier book stays, and the exit status is the shell's 128+n. Job
# control, so that a job in the background is not deaf to SIGINT.
set -m
for signal in INT TERM HUP PIPE; do
  earlier
  "$command" --Is=100 --batch="$work/rows.csv" --pdf="$targets/book.pdf" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 200); do
    [ -n "$(find "$targets" -name '.book.pdf.*')" ] && break
    sleep 0.05
  done
  check "SIG$signal: a temporary file while the batch runs" [ -n "$(find "$targets" -name '.book.pdf.*')" ]
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  number=$(kill -l "$signal")
  check "SIG$signal: exit $((128 + number))" [ "$status" -eq $((128 + number)) ]
  check "SIG$signal: earlier book kept" kept
  check "SIG$signal: nothing left over" only "$targets" book.pdf chart.svg slab.deckslab
done
set +m

# Names are bytes: a GBK name (工程, not UTF-8), and the longest names a
# folder takes, whose temporary names must fit as well.
gbk=$(printf 'book-\271\244\263\314')
long248=$(printf 'a%.0s' $(seq 244))
long255=$(printf 'b%.0s' $(seq 251))
names=$work/names
mkdir "$names"
"$command" --Is=100 --pdf="$names/$gbk.pdf" >/dev/null
check "GBK name: the book" [ "$(head -c 5 "$names/$gbk.pdf")" = "%PDF-" ]
"$command" --Is=100 --span-table --thicknesses=80 --chart="$names/$gbk.svg" >/dev/null
check "GBK name: the chart" [ -s "$names/$gbk.svg" ]
"$command" --Is=100 --save-inputs="$names/$gbk.deckslab" >/dev/null
check "GBK name: the inputs" [ -s "$names/$gbk.deckslab" ]
"$command" --Is=100 --pdf="$names/$long248.pdf" --save-inputs="$names/$long255.txt" >/dev/null
check "248 and 255 bytes: exit 0" [ $? -eq 0 ]
check "names kept exactly, nothing left over" only "$names" "$gbk.pdf" "$gbk.svg" "$gbk.deckslab" "$long248.pdf" "$long255.txt"

finish
