#!/usr/bin/env bash
# Cost per byte of the largest size of each benchmark against its smallest,
# from an already built kestrel_bench (nothing is built here). Benchmarks
# are named Name/Arg; those sharing a Name form one series. For each series
# it prints the cost per byte (best of the repetitions, CPU time, so other
# work on the machine disturbs it less) at the smallest and largest size,
# their ratio and whether it is within 2x. With a middle size it also prints
# the ratio over the last step: near 1 the cost per byte has levelled off
# (the working set outgrew the caches), well above it the cost keeps growing
# with the size, the mark of a quadratic path.
# The benchmarks run in ROUNDS passes of REPETITIONS each, and each size keeps
# its best: a size measured at a slow moment of the machine gets another
# chance later, rather than skewing its ratio.
# Usage: bench/scaling.sh [KESTREL_BENCH] [FILTER] [REPETITIONS] [ROUNDS]
# Exit status 1 when some series is over 2x.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$(realpath "${1:-$root/build-bench/kestrel_bench}")
filter=${2:-.}
repetitions=${3:-3}
rounds=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The progress goes to standard error; standard output gets the table only.
for round in $(seq "$rounds"); do
  "$bench" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_out="$work/$round.json" --benchmark_out_format=json >&2
done

python3 - "$work"/*.json <<'EOF'
import json, sys
from collections import defaultdict

runs = [r for path in sys.argv[1:] for r in json.load(open(path))["benchmarks"]]
best = {}    # run name -> highest bytes per second seen
failed = {}  # run name -> error message
for r in runs:
    if r.get("run_type", "iteration") != "iteration":
        continue
    name = r.get("run_name", r["name"])
    if r.get("error_occurred"):
        failed[name] = r.get("error_message", "error")
        continue
    bps = r.get("bytes_per_second")
    if bps:
        best[name] = max(best.get(name, 0.0), bps)

series = defaultdict(dict)  # name -> {arg: ns per byte}
for name, bps in best.items():
    head, _, arg = name.rpartition("/")
    if head and arg.isdigit():
        series[head][int(arg)] = 1e9 / bps

over = 0
print(f"{'benchmark':<24} {'small':>7} {'large':>7} {'ns/B small':>11} {'ns/B large':>11}"
      f" {'large/small':>12} {'last step':>10}  verdict")
for head in series:  # in the order the benchmarks ran
    costs = series[head]
    if len(costs) < 2:
        continue
    args = sorted(costs)
    small, large = args[0], args[-1]
    ratio = costs[large] / costs[small]
    step = costs[large] / costs[args[-2]] if len(args) > 2 else None
    if ratio <= 2:
        verdict = "within 2x"
    else:
        over += 1
        if step is None:
            verdict = "OVER 2x"
        elif step > 1.5:
            verdict = "OVER 2x, still growing: quadratic?"
        else:
            verdict = "OVER 2x, levelling off"
    step_text = f"{step:10.2f}" if step is not None else f"{'':>10}"
    print(f"{head:<24} {small:>7} {large:>7} {costs[small]:11.2f} {costs[large]:11.2f}"
          f" {ratio:12.2f} {step_text}  {verdict}")
for name, message in failed.items():
    over += 1
    print(f"{name}: FAILED: {message}")
sys.exit(1 if over else 0)
EOF
