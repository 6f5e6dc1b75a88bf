#!/bin/sh
# Style and static checks, so the code base stops drifting: clang-format (.clang-format) on
# every C and C++ file of the tree (a few seconds), clang-tidy (.clang-tidy: bugprone,
# performance, function size) on the C++ sources a change touches, with the ci build's compile
# commands (about 9 s of CPU a source).
#   sh scripts/lint.sh [BASE] [BUILD]   BASE: the commit to compare with (default: the one
#                                       before HEAD; uncommitted changes count too);
#                                       BUILD: a configured build folder (default build/ci)
set -eu
cd "$(dirname "$0")/.."
base=${1:-HEAD~1}
build=${2:-build/ci}

status=0
# Tracked files and new ones not yet added; a table that must keep its own layout sits between
# "// clang-format off" and "// clang-format on".
unformatted=$( (git ls-files; git ls-files --others --exclude-standard) | grep -E '\.(cpp|h|c)$' |
  while read -r file; do [ -f "$file" ] && echo "$file"; done |
  xargs clang-format --dry-run --Werror 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  printf '%s\n' "$unformatted"
  echo "lint: the files above are not formatted as .clang-format says (clang-format -i FILE fixes them)" >&2
  status=1
fi

if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "lint: there is no commit $base to compare with (a shallow clone?); clang-tidy not run" >&2
  exit $status
fi

# clang cannot read GCC's precompiled headers: the compile commands go without them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
sed -E 's# -include [^ ]*cmake_pch\.hxx##g; s# -Winvalid-pch##g' "$build/compile_commands.json" \
  > "$scratch/compile_commands.json"
git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' > "$scratch/changed"
git ls-files --others --exclude-standard -- '*.cpp' >> "$scratch/changed"
: > "$scratch/sources"
sort -u "$scratch/changed" | while read -r file; do
  # Files this build does not compile (the Windows-only units, benchmarks, fuzz targets) are
  # checked by the build that has them.
  if grep -q "\"file\": \"$(pwd)/$file\"" "$scratch/compile_commands.json"; then
    echo "$file" >> "$scratch/sources"
  fi
done
if [ -s "$scratch/sources" ]; then
  echo "lint: clang-tidy on $(wc -l < "$scratch/sources") changed source(s)" >&2
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$scratch" --quiet --warnings-as-errors='*' \
    < "$scratch/sources" 2> "$scratch/tidy.err" || status=1
  grep -v -e 'warnings generated' -e 'Suppressed [0-9]* warnings' -e 'Use -header-filter' \
    -e 'errors generated' "$scratch/tidy.err" >&2 || true
fi
exit $status
