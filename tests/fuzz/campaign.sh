#!/bin/bash
# Runs every fuzz target of a fuzz build (cmake -DVELTO_FUZZ=ON, clang) for
# a given time with several workers each, some targets at once, and prints
# per target the executions, the final coverage (cov and ft), the corpus
# size and the findings (crash, timeout and out-of-memory inputs).
#
#   tests/fuzz/campaign.sh [-t SECONDS] [-w WORKERS] [-p TARGETS] [-o DIR]
#                          BUILD-DIR [TARGET...]
#
# -t  seconds per target (default 600)
# -w  worker processes per target (libFuzzer's fork mode; default 2)
# -p  targets run at the same time (default 3): at most W x P cores in use
# -o  output directory (default BUILD-DIR/fuzz-campaign): for each target
#     its corpus (the seeds plus what was found), its log and the inputs of
#     its findings; a later run goes on from the corpus there.
# TARGET names limit the run to those targets (default: all of them).
#
# A target is found by the NAME_corpus directory the build gives it, with
# the executable NAME and the dictionary NAME.dict beside it.  The exit
# status is 1 when any target had a finding.
set -eu

seconds=600 workers=2 parallel=3 out=
while getopts t:w:p:o: opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    w) workers=$OPTARG ;;
    p) parallel=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '7,8p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '7,8p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
[ -n "$out" ] || out=$build/fuzz-campaign
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The targets, in the order named (else as found): "name executable
# dictionary" lines.
list=$out/targets
: > "$list"
found=$(find "$build" -type d -name '*_corpus' | sort)
[ $# -gt 0 ] || set -- $(for dir in $found; do basename "$dir" _corpus; done)
for want in "$@"; do
  for dir in $found; do
    name=$(basename "$dir" _corpus)
    exe=$(dirname "$dir")/$name
    [ "$name" = "$want" ] && [ -x "$exe" ] || continue
    mkdir -p "$out/$name/corpus" "$out/$name/findings"
    cp -n "$dir"/* "$out/$name/corpus/" 2>/dev/null || true
    echo "$name $exe $(dirname "$dir")/$name.dict" >> "$list"
  done
done
[ -s "$list" ] || { echo "no fuzz targets found in $build" >&2; exit 2; }

# One target: fork mode keeps fuzzing after a finding and writes each
# finding's input into findings/.  Scratch files of the targets go under
# the target's own directory.
run_one() {
  name=$1 exe=$2 dict=$3
  dict_opt=
  [ -f "$dict" ] && dict_opt=-dict=$dict
  mkdir -p "$out/$name/tmp"
  (cd "$out/$name" && TMPDIR=$out/$name/tmp "$exe" -fork="$workers" -ignore_crashes=1 \
      -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$name/findings/" \
      $dict_opt "$out/$name/corpus" > "$out/$name/log" 2>&1) || true
  rm -rf "$out/$name/tmp"
}

echo "fuzzing $(wc -l < "$list") targets for ${seconds}s each, $workers workers, $parallel at once"
running=0
while read -r name exe dict; do
  run_one "$name" "$exe" "$dict" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done < "$list"
wait

# The summary: the last status line of each log ("#N: cov: C ft: F corp:
# K/..." in fork mode, "#N ... cov: C ft: F corp: K/..." otherwise).
status=0
printf '%-22s %12s %7s %7s %7s %9s\n' target executions cov ft corpus findings
while read -r name exe dict; do
  line=$(grep -E '^#[0-9]+:? .*cov: ' "$out/$name/log" | tail -n 1 || true)
  execs=$(echo "$line" | sed -n 's/^#\([0-9]*\).*/\1/p')
  cov=$(echo "$line" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$line" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  corp=$(echo "$line" | sed -n 's/.* corp: \([0-9]*\).*/\1/p')
  found=$(ls "$out/$name/findings" | wc -l)
  [ "$found" -eq 0 ] || status=1
  printf '%-22s %12s %7s %7s %7s %9s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$found"
done < "$list"
while read -r name exe dict; do
  for f in "$out/$name/findings"/*; do
    [ -e "$f" ] && echo "finding of $name: $f"
  done
done < "$list"
exit $status
