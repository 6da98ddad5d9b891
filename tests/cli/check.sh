# The assertions of the command's shell tests, sourced by each of them:
#   check NAME CONDITION...   runs CONDITION; counts a pass, or prints
#                             "FAIL NAME" and counts a failure; returns its status
#   pass, fail NAME           count one outcome decided by the caller
#   finish                    prints the counts; the script's status, 0 only
#                             when nothing failed (its last command)
# A failure never stops the script, so one run reports every failure.
passes=0
failures=0

pass() { passes=$((passes + 1)); }
fail() {  # fail NAME
  echo "FAIL $1"
  failures=$((failures + 1))
}
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then pass; else fail "$name"; return 1; fi
}
finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
