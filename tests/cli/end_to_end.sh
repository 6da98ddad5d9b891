#!/usr/bin/env bash
# Runs the installed-style binary as a script would: exit codes, exact
# stdout, exact stderr.
set -u
command=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"

# An empty EXPECTED_STDERR leaves standard error unchecked.
expect() {  # expect NAME STATUS EXPECTED_STDOUT_FILE EXPECTED_STDERR -- ARGS...
  local name=$1 status=$2 stdout_file=$3 stderr_text=$4
  shift 5
  "$command" "$@" >"$work/out" 2>"$work/err"
  local actual=$?
  check "$name: exit status $actual, expected $status" [ "$actual" -eq "$status" ]
  check "$name: stdout differs" cmp -s "$work/out" "$stdout_file" || diff "$stdout_file" "$work/out" | head -5
  [ -z "$stderr_text" ] || check "$name: stderr is '$(cat "$work/err")'" [ "$(cat "$work/err")" = "$stderr_text" ]
}

: >"$work/empty"
expect "complete sheet" 0 "$source_dir/tests/calc/golden/report_is100.txt" "" -- --Is=100
expect "zero modulus" 1 "$work/empty" "Floating point division by zero." -- --Is=100 --Ec=0
expect "not a number" 1 "$work/empty" "'2.4m' is not a valid floating point value." -- --Is=100 --L=2.4m
printf 'deckslab-report 0.1.0\n' >"$work/version"
expect "version" 0 "$work/version" "" -- --version
expect "unknown option" 2 "$work/empty" "" -- --span=2.4
expect "load factor above 2" 2 "$work/empty" "" -- --Is=100 --load-factors=2.5,1.5
expect "supplementary input alone" 2 "$work/empty" "" -- --Is=100 --ft=1.5
# With the block the sheet is the same, byte for byte, up to its last line.
"$command" --Is=100 --supplementary >"$work/block" 2>/dev/null
golden_lines=$(wc -l <"$source_dir/tests/calc/golden/report_is100.txt")
head -n "$golden_lines" "$work/block" >"$work/block-sheet"
expect "sheet under the block" 0 "$work/block-sheet" "" -- --Is=100
printf '1,YX,1.0,149.04,75,56,15,58\n\n' >"$work/SECTION.TXT"
printf 'line 2: an empty line; every line must be a model\nThe window does not load this table: its load stops with "%s" and lists no models.\n' \
  "'' is not a valid floating point value." >"$work/check.out"
expect "table check" 1 "$work/check.out" "" -- --table="$work/SECTION.TXT" --check

# Standard output that cannot be written (a full disk) is exit status 1 with
# the reason, in every mode: nothing may look written that is not.
printf 'L\n3\n' >"$work/batch.csv"
table=$source_dir/examples/SECTION.TXT
while IFS='|' read -r name args; do
  read -ra words <<<"$args"
  "$command" "${words[@]}" >/dev/full 2>"$work/err"
  status=$?
  reason="deckslab-report: cannot write standard output: No space left on device"
  if [ "$status" -eq 1 ] && [ "$(tail -n 1 "$work/err")" = "$reason" ]; then
    pass
  else
    fail "stdout on a full disk, $name: exit $status, stderr '$(cat "$work/err")'"
  fi
done <<EOF
sheet|--Is=100
failed sheet, its first lines|--Is=100 --TK=0
help|--help
version|--version
model list|--table=$table --list
table check|--table=$table --check
span table|--Is=100 --span-table --span-limit=3
load table|--Is=100 --load-table --spans=2 --live-limit=5
batch|--Is=100 --batch=$work/batch.csv
EOF

# The chart beside a table: a well-formed SVG document, one curve per model,
# written through the safe writer, which every build has.
"$command" --table="$source_dir/examples/SECTION.TXT" --span-table --thicknesses=80,100 --format=csv \
  --chart="$work/span.svg" >"$work/out" 2>"$work/err"
if [ $? -eq 0 ] && python3 -c 'import sys, xml.dom.minidom as m
d = m.parse(sys.argv[1])
curves = [g for g in d.getElementsByTagName("g") if g.getAttribute("class") == "series"]
sys.exit(0 if len(curves) == 17 else 1)' "$work/span.svg"; then
  pass
else
  fail "span chart: $(cat "$work/err")"
fi

# Inputs that are no regular file, or larger than any real one: a FIFO would
# block the open until a writer came, /dev/zero and a sparse file would be
# read until memory ran out. Each is refused at once, by name and kind.
mkfifo "$work/fifo"
: >"$work/sparse"
truncate -s 4G "$work/sparse"
printf 'L\n2.4\n' >"$work/sparse.csv"
truncate -s 4G "$work/sparse.csv"
while IFS='|' read -r name status args reason; do
  read -ra words <<<"$args"
  timeout 20 "$command" "${words[@]}" >/dev/null 2>"$work/err"
  actual=$?
  if [ "$actual" -eq "$status" ] && grep -qF -- "$reason" "$work/err"; then
    pass
  else
    fail "$name: exit $actual, stderr '$(head -c 300 "$work/err")'"
  fi
done <<EOF
fifo as inputs|2|--inputs=$work/fifo|无法读取文件“$work/fifo”：这是管道（FIFO），不是普通文件
fifo as batch|1|--batch=$work/fifo|$work/fifo: 这是管道（FIFO），不是普通文件
fifo as table|1|--table=$work/fifo|Cannot open file "$work/fifo". 这是管道（FIFO），不是普通文件
fifo as table to check|1|--table=$work/fifo --check|Cannot open file "$work/fifo". 这是管道（FIFO），不是普通文件
device as inputs|2|--inputs=/dev/zero|这是字符设备，不是普通文件
device as batch|1|--batch=/dev/zero|/dev/zero: 这是字符设备，不是普通文件
device as table|1|--table=/dev/zero|这是字符设备，不是普通文件
sparse inputs|2|--inputs=$work/sparse|文件有 4294967296 字节，输入文件不会超过 4194304 字节
sparse table|1|--table=$work/sparse|文件有 4294967296 字节，型材表文件不会超过 67108864 字节
sparse batch|1|--batch=$work/sparse.csv|line 3: a row longer than 4194304 bytes
EOF

finish
