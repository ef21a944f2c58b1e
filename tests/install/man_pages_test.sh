#!/usr/bin/env bash
# The manual pages render without a warning (groff's -ww, and man's own checks at 80
# columns where man is installed), and each names in ENVIRONMENT every environment variable
# that the programs read (found in platform/, where the programs meet Linux).
# Usage: man_pages_test.sh SOURCE_DIR
set -u
top=$(readlink -f "$1")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The warnings of a page, empty when it renders cleanly. In a locale that is always there, so
# that a missing one is not taken for a warning of the page.
warnings_of() {
  LC_ALL=C.UTF-8 groff -man -ww -z "$1" 2>&1
  if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null
  fi
}

# The check itself must see a fault: a page with an unknown macro and a line too long to break.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '.TH BAD 1\n.SH NAME\nbad\n.XX unknown\n%s\n' "$(printf 'x%.0s' $(seq 120))" > "$work/bad.1"
[ -n "$(warnings_of "$work/bad.1")" ] || fail "a faulty page rendered without a warning"

variables=$(grep -rhoE 'getenv\("[A-Z_]+"\)|"QV_[A-Z_]+"' "$top/platform" | grep -oE '[A-Z_]+' | sort -u)
[ -n "$variables" ] || fail "no environment variables found in platform/"
for page in "$top"/man/qv1.1 "$top"/man/qv2.1; do
  name=$(basename "$page")
  [ -f "$page" ] || { fail "$name is missing"; continue; }
  found=$(warnings_of "$page")
  [ -z "$found" ] || fail "$name renders with warnings:"$'\n'"$found"
  # The ENVIRONMENT section: from its heading to the next one.
  environment=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH [^E]/p' "$page")
  for variable in $variables; do
    grep -qx "\.B $variable" <<< "$environment" || fail "$name does not describe $variable"
  done
  for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT KEYS '"EXIT STATUS"' EXAMPLES; do
    grep -qx "\.SH $section" "$page" || fail "$name has no $section section"
  done
done

if [ "$failures" -eq 0 ]; then echo "manual pages: all passed"; exit 0; fi
echo "manual pages: $failures failed"
exit 1
