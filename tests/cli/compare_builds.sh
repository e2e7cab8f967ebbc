#!/usr/bin/env bash
# usage: compare_builds.sh WHERE REFERENCE COMMAND...
# Runs kaz-report in every mode as REFERENCE (the Linux build) and as COMMAND (another build
# with whatever runs it: wine kaz-report.exe, node kaz-report.js) and compares standard output,
# standard error and the exit code, byte for byte. WHERE names the other build in the lines
# printed ("under Wine"). Run from the top of the source tree; exits 1 when any mode differs.
set -uo pipefail
where=$1 reference=$2
shift 2
example=examples/two-tasks.kaz
data=tests/cli/data
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
cp "$example" "$tmp/二作業の例.kaz"
fail=0
while read -r mode; do
    # shellcheck disable=SC2086  # the mode is split into its arguments
    "$reference" $mode >"$tmp/reference.out" 2>"$tmp/reference.err"; reference_rc=$?
    # shellcheck disable=SC2086
    "$@" $mode >"$tmp/other.out" 2>"$tmp/other.err"; other_rc=$?
    if [ $reference_rc -ne $other_rc ] || ! cmp -s "$tmp/reference.out" "$tmp/other.out" ||
        ! cmp -s "$tmp/reference.err" "$tmp/other.err"; then
        echo "differs: kaz-report $mode (exit $reference_rc on Linux, $other_rc $where)"
        fail=1
    else
        echo "same: kaz-report $mode ($(wc -c <"$tmp/reference.out") bytes, exit $reference_rc)"
    fi
done <<MODES
--multi $example
--single 1 $example
--single 2 $example
--json $example
--targets 1 $example
--targets 2 $example --li 0.5
--csv $example
--summary $example $data/seven-tasks.kaz $data/bad-format.kaz
--compare $example $data/compare-after.kaz
--compare --json $example $data/compare-after.kaz --li 0.8
--multi $tmp/二作業の例.kaz
--summary $tmp/二作業の例.kaz
--json $tmp/存在しない.kaz
--single
--multi $data/seven-tasks.kaz
--json $data/missing-values.kaz
--single 3 $data/short.kaz
MODES
exit $fail
