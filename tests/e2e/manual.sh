#!/usr/bin/env bash
# The manual pages: they render without a warning, `make install` puts them where man finds
# them, and the page, the README and --help name the same switches, options and settings.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.bash"
e2e_start "$@"

root=$(cd "$here/../.." && pwd)
page=$root/docs/man/orvante.1
readme=$root/README.md
version=$(sed -n 's/^project(orvante VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

# ---- every page renders without a warning of the formatter
if command -v man >/dev/null; then
  for p in "$root"/docs/man/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$p" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$p") renders with warnings: $warnings"
  done
else
  echo "man is not installed: the rendering check is left out (scripts/install-deps installs man-db)"
fi

grep -q "^\.TH ORVANTE 1 .*\"ORVANTE $version\"" "$page" ||
  fail "orvante.1: the heading does not carry the project version $version"

# ---- installed where man looks
build=$(dirname "$prog")
if cmake --install "$build" --prefix "$out/prefix" > "$out/install.txt" 2>&1; then
  for p in "$root"/docs/man/*.1; do
    [ -f "$out/prefix/share/man/man1/$(basename "$p")" ] || fail "$(basename "$p") is not installed in share/man/man1"
  done
  [ -f "$out/prefix/share/doc/orvante/README.md" ] || fail "the README is not installed where --help says"
  if command -v man >/dev/null; then
    man --manpath="$out/prefix/share/man" -w orvante > /dev/null 2>&1 || fail "man does not find the installed page"
  fi
else
  fail "cmake --install failed: $(tail -3 "$out/install.txt")"
fi

# ---- the README, the page and --help say the same
help=$(ORVANTE_LANGUAGE=en ORVANTE_BACKEND=none timeout 20 "$prog" --help) || fail "--help: exit code $?"
readme_vars=$(grep -o '^| `ORVANTE_[A-Z_]*`' "$readme" | grep -o 'ORVANTE_[A-Z_]*' | sort -u)
page_vars=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page" | grep -o '^\.B ORVANTE_[A-Z_]*' |
            grep -o 'ORVANTE_[A-Z_]*' | sort -u)
[ -n "$readme_vars" ] || fail "no settings table found in the README"
for v in $readme_vars; do
  grep -qx "$v" <<< "$page_vars" || fail "$v is in the README's settings but not in orvante.1 (ENVIRONMENT)"
  grep -qw -- "$v" <<< "$help" || fail "$v is in the README's settings but not in --help"
done
for v in $page_vars; do
  grep -qx "$v" <<< "$readme_vars" || fail "$v is in orvante.1 but not in the README's settings table"
done
for word in /0 /i /I .cfg --help --version; do
  grep -qF -- "$word" "$readme" || fail "the README does not name $word"
  # roff writes a hyphen as \-
  grep -qF -- "${word//-/\\-}" "$page" || fail "orvante.1 does not name $word"
done
grep -q 'man orvante' "$readme" || fail "the README does not point to the manual page"

# ---- the formula manual: linked from the README, and every formula of its worked examples is
# one the tests run (tests/formula/test_formula_examples.cpp; a comma typed is a point)
grep -qF '(docs/formula.md)' "$readme" || fail "the README does not link docs/formula.md"
examples=$(sed -n '/^## Worked examples/,$p' "$root/docs/formula.md" | grep '^    [^ ]' | sed 's/^    //')
[ "$(wc -l <<< "$examples")" -ge 4 ] || fail "docs/formula.md: fewer than four worked examples"
while read -r f; do
  grep -qF "\"${f//,/.}\"" "$root/tests/formula/test_formula_examples.cpp" ||
    fail "docs/formula.md: the example '$f' is not run by the tests"
done <<< "$examples"

finish
