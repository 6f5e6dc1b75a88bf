#!/bin/sh
# Style and static checks of what a change touches, so the code base stops drifting:
# clang-format (.clang-format) on the changed lines, clang-tidy (.clang-tidy: bugprone,
# performance, function size) on the changed C++ sources, with the ci build's compile commands.
#   sh scripts/lint.sh [BASE] [BUILD]   BASE: the commit to compare with (default: the one
#                                       before HEAD; uncommitted changes count too);
#                                       BUILD: a configured build folder (default build/ci)
set -eu
cd "$(dirname "$0")/.."
base=${1:-HEAD~1}
build=${2:-build/ci}
if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
  echo "lint: there is no commit $base to compare with (a shallow clone?); nothing checked" >&2
  exit 0
fi

status=0
formatting=$(git clang-format --diff "$base" -- '*.cpp' '*.h' '*.c' 2>&1 || true)
case "$formatting" in
  diff*)
    printf '%s\n' "$formatting"
    echo "lint: the lines above are not formatted as .clang-format says (git clang-format $base fixes them)" >&2
    status=1 ;;
esac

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
