#!/usr/bin/env bash
# Fails when a translation lags behind the source: lupdate, run over a copy of
# translations/, finds a text of src/ the file lacks or one left unfinished, or a
# translation drops a placeholder (%1) of its source. Also fails on lupdate's
# warnings about texts it cannot read (a tr() it cannot see through).
# Usage: translations_check.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
files=("$root"/translations/kavelo_*.ts)
[ ${#files[@]} -gt 0 ] || { echo "no translations/kavelo_*.ts"; exit 1; }
cp "${files[@]}" "$work/"
fail=0
if ! "$lupdate" -no-obsolete -locations none "$root/src" -ts "$work"/*.ts >"$work/lupdate.log" 2>&1; then
  cat "$work/lupdate.log"; exit 1
fi
if grep -i 'warning\|error' "$work/lupdate.log"; then
  echo "lupdate cannot read every text"; fail=1
fi
for ts in "$work"/*.ts; do
  python3 - "$ts" <<'PY' || fail=1
import re, sys, html
ts = sys.argv[1]
text = open(ts, encoding="utf-8").read()
bad = 0
for m in re.finditer(r"<message>(.*?)</message>", text, re.S):
    body = m.group(1)
    src = html.unescape(re.search(r"<source>(.*?)</source>", body, re.S).group(1))
    tr = re.search(r"<translation([^>]*)>(.*?)</translation>", body, re.S)
    if tr is None or 'type="unfinished"' in tr.group(1) or not tr.group(2):
        print(f"{ts.rsplit('/', 1)[-1]}: unfinished: {src!r}")
        bad += 1
        continue
    if sorted(re.findall(r"%\d", src)) != sorted(re.findall(r"%\d", html.unescape(tr.group(2)))):
        print(f"{ts.rsplit('/', 1)[-1]}: placeholders differ: {src!r}")
        bad += 1
sys.exit(1 if bad else 0)
PY
done
[ $fail -eq 0 ] && echo "translations complete: $(ls "$work"/*.ts | xargs -n1 basename | tr '\n' ' ')"
exit $fail
