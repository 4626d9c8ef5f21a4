#!/usr/bin/env bash
# The installer under Wine, in a throwaway prefix with a home of its own. A
# silent install (/S) for the current user puts the program, the WebView2
# loader and the uninstaller in %LOCALAPPDATA%\Programs\varnello, a Start
# menu entry and the uninstall record in place; the silent uninstall takes
# them away again and keeps the shop's records (%LOCALAPPDATA%\varnello)
# and its backups (Documents\varnello backups).
#   installer_test.sh <varnello-setup-VERSION.exe> <varnello.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
setup=$1
program=$2
fail() {
  echo "installer_test.sh: $*" >&2
  exit 1
}
[ -f "$setup" ] || fail "$setup is not built: 'make windows' builds it"
version=$(basename "$setup" .exe)
version=${version#varnello-setup-}

work=$(mktemp -d "${TMPDIR:-/tmp}/varnello-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT
# user.reg spells the record's key with doubled backslashes
record='Uninstall\\\\varnello\]'
export VARNELLO_WINEPREFIX="$work/prefix"
# Each run waits for every process of the prefix, the uninstaller's copy of
# itself in the temporary folder among them.
"$here/wine_run.sh" "$setup" /S || fail "the installer ended with status $?"

users="$VARNELLO_WINEPREFIX/drive_c/users"
user=$(find "$users" -mindepth 1 -maxdepth 1 -type d ! -name Public -printf '%f\n' | head -n 1)
profile="$users/$user"
installed="$profile/AppData/Local/Programs/varnello"
menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/varnello.lnk"
for file in varnello.exe WebView2Loader.dll uninstall.exe; do
  [ -f "$installed/$file" ] || fail "the installer put no $file in $installed"
done
cmp -s "$program" "$installed/varnello.exe" ||
  fail "the installed varnello.exe is not the one built: the installer is older ('make windows' builds both)"
[ -f "$menu" ] || fail "the installer made no Start menu entry ($menu)"
grep -aq 'Programs\\varnello\\varnello.exe' "$menu" || fail "the Start menu entry does not start the program"
grep -q "$record" "$VARNELLO_WINEPREFIX/user.reg" ||
  fail "the installer wrote no uninstall record"
grep -q "\"DisplayVersion\"=\"$version\"" "$VARNELLO_WINEPREFIX/user.reg" ||
  fail "the uninstall record does not give the version $version"

# The shop's records and a backup, as the program leaves them.
records="$profile/AppData/Local/varnello"
backups="$profile/Documents/varnello backups"
mkdir -p "$records/EBWebView" "$backups"
echo '{"backup_folder":null}' >"$records/settings.json"
echo 'backup' >"$backups/varnello-backup.json.gz"

"$here/wine_run.sh" "$installed/uninstall.exe" /S || fail "the uninstaller ended with status $?"
[ ! -e "$installed" ] || fail "the uninstaller left $installed: $(ls -A "$installed")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start menu entry"
! grep -q "$record" "$VARNELLO_WINEPREFIX/user.reg" ||
  fail "the uninstaller left the uninstall record"
[ -f "$records/settings.json" ] && [ -d "$records/EBWebView" ] ||
  fail "the uninstaller removed the shop's records in $records"
[ -f "$backups/varnello-backup.json.gz" ] || fail "the uninstaller removed the backups in $backups"
echo "installer_test.sh: installed, uninstalled, the records and backups kept"
