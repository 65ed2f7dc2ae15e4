#!/bin/sh
# Runs a Windows test program under wine64. Its output goes through files,
# not pipes: wineserver can hold a pipe open for seconds after the program ends.
WINEPREFIX=${WINEPREFIX:-${IMAGESAVER_WINEPREFIX:-$HOME/.cache/imagesaver-wine}}
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
out=$(mktemp) err=$(mktemp)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" "$@" >"$out" 2>"$err" </dev/null
rc=$?
cat "$out"
grep -v -e '^wine: ' -e 'fixme:' -e 'err:' "$err" >&2
rm -f "$out" "$err"
exit $rc
