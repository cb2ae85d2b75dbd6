#!/usr/bin/env bash
# Checks a .deb of Crumbwise with Debian's own tools, as a software centre and the archive would:
#   lintian                 no error and no warning (info tags may stay)
#   appstreamcli validate   the metainfo, no error and no warning
#   desktop-file-validate   the menu entry, nothing to say
#
#   tests/package/check_package.sh BUILD_DIR [DEB]
#
# Without DEB the package is made from BUILD_DIR with cpack into a temporary folder, so the check
# runs wherever the tests run (a Debug build makes a larger package of the same files). Exits 77
# (skipped) when a tool is missing; `make deps` installs them.
set -u

build=$1
deb=${2:-}

missing=()
for tool in lintian appstreamcli desktop-file-validate dpkg-deb cpack; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package check skipped: ${missing[*]} not installed (make deps installs them)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/crumbwise-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "$deb" ]; then
  if ! (cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not make the package"
    exit 1
  fi
  deb=$(find "$work/cpack" -maxdepth 1 -name 'crumbwise_*.deb' | head -n 1)
fi
if [ ! -f "$deb" ]; then
  echo "FAIL: no package at ${deb:-$work/cpack}"
  exit 1
fi
echo "package: $deb"
status=0

echo "== lintian"
# Info tags are shown too, for the record; only errors and warnings fail.
if ! lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"; then
  echo "FAIL: lintian reports errors or warnings"
  status=1
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

echo "== appstreamcli validate"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
  echo "FAIL: no metainfo in the package"
  status=1
else
  # Pedantic hints and info are allowed; a warning or an error fails.
  out=$(appstreamcli validate --no-net --explain "${metainfo[@]}" 2>&1)
  rc=$?
  echo "$out"
  if [ $rc -ne 0 ] || grep -qE '^(E|W): ' <<<"$out"; then
    echo "FAIL: appstreamcli validate"
    status=1
  fi
  # The installed tree as a software centre reads it: the metainfo with its .desktop file and icon.
  out=$(appstreamcli validate-tree --no-net "$root" 2>&1)
  rc=$?
  echo "$out"
  if [ $rc -ne 0 ] || grep -qE '^(E|W): ' <<<"$out"; then
    echo "FAIL: appstreamcli validate-tree"
    status=1
  fi
fi

echo "== desktop-file-validate"
desktop=("$root"/usr/share/applications/*.desktop)
if [ ! -f "${desktop[0]}" ]; then
  echo "FAIL: no .desktop file in the package"
  status=1
else
  out=$(desktop-file-validate "${desktop[@]}" 2>&1)
  rc=$?
  [ -n "$out" ] && echo "$out"
  if [ $rc -ne 0 ] || [ -n "$out" ]; then
    echo "FAIL: desktop-file-validate"
    status=1
  else
    echo "${desktop[*]##*/}: valid"
  fi
fi

[ $status -eq 0 ] && echo "package check passed"
exit $status
