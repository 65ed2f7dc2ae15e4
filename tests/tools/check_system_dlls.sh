#!/usr/bin/env bash
# Checks that a Windows program or DLL imports only system DLLs.
#   check_system_dlls.sh OBJDUMP FILE DLL...
# Passes when objdump reads FILE, its import list names KERNEL32.dll, and
# every DLL it names is one of the DLLs given (letter case ignored). Prints
# the import list either way.
set -euo pipefail
objdump=$1 file=$2
shift 2
allowed=" $(printf '%s ' "$@" | tr 'A-Z' 'a-z')"
imports=$("$objdump" -p "$file" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z')
echo "imports of $file:" $imports
[[ -n $imports ]] || { echo "FAIL: no import list read"; exit 1; }
grep -qx 'kernel32.dll' <<<"$imports" || { echo "FAIL: KERNEL32.dll is not among the imports"; exit 1; }
status=0
for dll in $imports; do
  if [[ $allowed != *" $dll "* ]]; then
    echo "FAIL: $dll is not a system DLL we allow"
    status=1
  fi
done
exit $status
