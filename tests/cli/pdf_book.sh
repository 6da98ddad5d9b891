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
trap 'umount "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
run() {  # run ARGS... -> $status, $work/out, $work/err; no display of any kind
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$command" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

run --Is=100 --pdf="$work/sheet.pdf"
check "sheet: exit 0" [ "$status" -eq 0 ]
check "sheet: stdout is the sheet" cmp -s "$work/out" "$golden"
check "sheet: nothing on stderr" [ ! -s "$work/err" ]
info=$(pdfinfo "$work/sheet.pdf" 2>&1)
check "sheet: three pages" grep -q '^Pages: *3$' <<<"$info"
check "sheet: A4" grep -q '^Page size: .*(A4)$' <<<"$info"
pdftotext "$work/sheet.pdf" "$work/text"
while IFS= read -r line; do
  [ -z "${line// /}" ] && continue
  grep -qF -- "${line% }" "$work/text" || fail "missing line: $line"
done <"$golden"
check "no temporary file left" [ "$(ls "$work")" = "$(printf 'err\nout\nsheet.pdf\ntext')" ]

# An earlier file stays exactly as it was when the run fails.
printf 'an earlier book\n' >"$work/kept.pdf"
run --Is=100 --TK=0 --pdf="$work/kept.pdf"
check "failed run: exit 1" [ "$status" -eq 1 ]
check "failed run: reason" [ "$(tail -n 1 "$work/err")" = "Floating point division by zero." ]
check "failed run: file untouched" [ "$(cat "$work/kept.pdf")" = "an earlier book" ]

# A successful run replaces it.
run --Is=100 --pdf="$work/kept.pdf"
check "replaced: a PDF now" grep -q '^Pages: *3$' <<<"$(pdfinfo "$work/kept.pdf" 2>&1)"

run --Is=100 --pdf="$work/no-such-folder/sheet.pdf"
check "unwritable: exit 1" [ "$status" -eq 1 ]
# The target is taken before the run, so nothing is computed for a book that
# could not be written.
check "unwritable: nothing printed" [ ! -s "$work/out" ]
check "unwritable: reason" [ "$(cat "$work/err")" = "无法写入文件“$work/no-such-folder/sheet.pdf”：No such file or directory." ]

mkdir "$work/folder"

# Only a regular file is replaced: a device, a FIFO, a folder or standard
# output behind /dev/stdout is refused by name, exit status 1, and stays as
# it was. A symbolic link to a regular file stays a link to the new book.
# The device is made here, a null device of our own (as root; otherwise a
# link to /dev/null): a writer that went wrong would replace only that.
mkfifo "$work/fifo"
mknod "$work/device" c 1 3 2>/dev/null || ln -s /dev/null "$work/device"
echo kept >"$work/log.txt"
while IFS='|' read -r name target what; do
  "$command" --Is=100 --pdf="$target" >>"$work/log.txt" 2>"$work/err"
  status=$?
  check "$name: exit 1" [ "$status" -eq 1 ]
  check "$name: reason" [ "$(cat "$work/err")" = "无法写入文件“$target”：$what，不是普通文件，不会被替换." ]
done <<EOF
device|$work/device|这是字符设备
FIFO|$work/fifo|这是管道（FIFO）
folder|$work/folder|这是文件夹
standard output|/dev/stdout|这是进程已打开的文件（例如标准输出）
EOF
check "FIFO: still a FIFO" [ -p "$work/fifo" ]
check "device: still a device" [ -c "$work/device" ]
check "standard output: the file behind it kept" [ "$(head -n 1 "$work/log.txt")" = kept ]
ln -s kept.pdf "$work/link.pdf"
run --Is=100 --pdf="$work/link.pdf"
check "link: exit 0" [ "$status" -eq 0 ]
check "link: still a link" [ "$(readlink "$work/link.pdf")" = kept.pdf ]
check "link: the book written behind it" grep -q '^Pages: *3$' <<<"$(pdfinfo "$work/kept.pdf" 2>&1)"

# A disk that fills up part-way through the book: exit status 1 with the
# reason, the earlier file byte for byte, no temporary file left. A tmpfs
# 16 KB larger than the book holds the earlier file and a filler of 16 KB, of
# half its size, and 24 and 8 KB short of all of it: the write fails early,
# midway and near its end.
book_pages() { pdfinfo "$1" 2>&1 | sed -n 's/^Pages: *//p'; }
book_kb=$((($(stat -c %s "$work/sheet.pdf") + 1023) / 1024))
size_kb=$((((book_kb + 16) + 3) / 4 * 4))
small=$work/small
mkdir "$small"
if mount -t tmpfs -o size="${size_kb}k" tmpfs "$small" 2>/dev/null; then
  for fill in 16 $((size_kb / 8 * 4)) $((size_kb - 24)) $((size_kb - 8)); do
    rm -f "$small"/*
    echo "an earlier book" >"$small/book.pdf"
    head -c "${fill}k" /dev/zero >"$small/filler"
    run --Is=100 --pdf="$small/book.pdf"
    check "full disk, ${fill} of ${size_kb} KB filled: exit 1" [ "$status" -eq 1 ]
    check "full disk, ${fill} of ${size_kb} KB filled: reason" [ "$(cat "$work/err")" = "无法写入文件“$small/book.pdf”：磁盘空间不足." ]
    check "full disk, ${fill} of ${size_kb} KB filled: earlier file kept" [ "$(cat "$small/book.pdf")" = "an earlier book" ]
    check "full disk, ${fill} of ${size_kb} KB filled: nothing left over" [ "$(ls -A "$small")" = "$(printf 'book.pdf\nfiller')" ]
  done
  rm -f "$small"/*
  run --Is=100 --pdf="$small/book.pdf"
  check "small disk, room enough: written" [ "$(book_pages "$small/book.pdf")" = "$(book_pages "$work/sheet.pdf")" ]
  umount "$small"
else
  echo "SKIP full disk: no small tmpfs can be mounted here (that needs root)"
fi
check "a folder: still a folder" [ -d "$work/folder" ]

# A batch's book: the rows go to standard output exactly as without --pdf,
# and the book holds them.
printf 'id,L\na,2.4\nb,3\nc,x\n' >"$work/batch.csv"
"$command" --Is=100 --batch="$work/batch.csv" >"$work/plain.csv"
run --Is=100 --batch="$work/batch.csv" --pdf="$work/batch.pdf"
check "batch book: exit 0" [ "$status" -eq 0 ]
check "batch book: the rows as without a book" cmp -s "$work/out" "$work/plain.csv"
check "batch book: the rows in the book" grep -q "line 4, column L" <<<"$(pdftotext "$work/batch.pdf" - 2>&1)"

# The first page: the project, the inputs as typed, the conclusions of the
# check-only run (the batch's), the notices, and the signatures at the end.
run --Is=100 --hc=45 --fa=345 --L=' 2.40' --project-name=示例办公楼 --member=B-1 --designer=张三 \
  --pdf="$work/front.pdf"
check "front: exit 0" [ "$status" -eq 0 ]
check "front: two notices" [ "$(grep -c '^提示：' "$work/err")" -eq 2 ]
pdftotext -layout "$work/front.pdf" "$work/front.txt"
flat=$(tr -d '\n' <"$work/front.txt")
check "front: project name" grep -q '^工程名称：示例办公楼$' "$work/front.txt"
check "front: member" grep -q '^构件：B-1$' "$work/front.txt"
check "front: designer" grep -q '^计算：张三$' "$work/front.txt"
check "front: checker blank" grep -q '^校核：_\+$' "$work/front.txt"
check "front: load factors" grep -qF 'γG=1.2, γQ=1.4（GB 50009-2012）' "$work/front.txt"
check "front: model none" grep -q '^压型钢板型号：—$' "$work/front.txt"
check "front: hc as typed" grep -qE '^混凝土板厚度 +hc +45 +mm$' "$work/front.txt"
check "front: L as typed" grep -qE '^楼板跨度 +L +2\.40 +m$' "$work/front.txt"
while IFS= read -r notice; do
  check "front: $notice" grep -qF -- "$notice" <<<"$flat"
done <"$work/err"
printf 'id,hc,fa,L\nfront,45,345, 2.40\n' >"$work/front.csv"
run --Is=100 --batch="$work/front.csv"
expected=$(tail -n 1 "$work/out" | cut -d, -f5-12 | tr ',' '\n' | grep . | tr '\n' ' ')
book=$(sed -n '/^验算结论/,/^结论：/p' "$work/front.txt" | grep -oE '(^| )[0-9]+\.[0-9]{3}( |$)' | tr -d ' ' | tr '\n' ' ')
check "front: utilisations of the check-only run ($expected)" [ "$book" = "$expected" ]
check "front: batch fails one check" [ "$(tail -n 1 "$work/out" | cut -d, -f2,3)" = "fail,second_type" ]
check "front: summary, counting the notices" grep -q '^结论：1 项不满足；另有 2 条输入提示，须核对★★★$' "$work/front.txt"
pages=$(pdfinfo "$work/front.pdf" | sed -n 's/^Pages: *//p')
# (pdftotext drops the blanks left for the signatures and breaks the line.)
last_page=$(pdftotext -f "$pages" -l "$pages" "$work/front.pdf" - | tr -d ' \n\f')
check "front: signatures on the last page" grep -q '计算：校核：审核：第' <<<"$last_page"
check "front: signatures only there" [ "$(pdftotext "$work/front.pdf" - | tr -d ' \n\f' | grep -o '计算：校核：审核：' | wc -l)" -eq 1 ]

# The start-up inputs with the sample table give no notice.
run --table="$source_dir/examples/SECTION.TXT"
check "sample table: no notice" [ ! -s "$work/err" ]

# Qt is the book's: a plain run does not load it.
check "no Qt library needed by the program" [ -z "$(readelf -d "$command" | grep NEEDED | grep -i qt)" ]

finish
