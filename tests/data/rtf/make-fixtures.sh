#!/usr/bin/env bash
# Regenerates the RTF fixtures of this folder from sample.txt with two real
# word processors (pandoc and LibreOffice Writer), and the plain GBK fixture
# with iconv. The tests need only the generated files; run this after changing
# sample.txt, once the tools are there:
#   tools/setup-deps.sh --fixtures && tests/data/rtf/make-fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"

# pandoc reads HTML (few characters are special there) and collapses white
# space, so its sample has no tab and no double blank.
python3 - <<'PY'
import html
lines = open('sample.txt', encoding='utf-8').read().split('\n')[:-1]
lines = [l.replace('\t', '').replace('  ', ' ') for l in lines]
open('sample-pandoc.txt', 'w', encoding='utf-8').write('\n'.join(lines) + '\n')
with open('/tmp/es-sample.html', 'w', encoding='utf-8') as f:
    f.write('<html><head><meta charset="utf-8"></head><body>\n')
    f.write(''.join('<p>' + html.escape(l) + '</p>\n' for l in lines))
    f.write('</body></html>\n')
PY
pandoc -f html -t rtf -s --metadata pagetitle=sample /tmp/es-sample.html -o pandoc.rtf
rm -f /tmp/es-sample.html

# LibreOffice Writer imports the text as UTF-8, one paragraph per line.
out=$(mktemp -d)
soffice --headless -env:UserInstallation=file://"$out"/profile \
  --infilter="Text (encoded):UTF8,LF,,," --convert-to rtf --outdir "$out" sample.txt >/dev/null
mv "$out"/sample.rtf libreoffice.rtf
rm -rf "$out"

# A plain code-page-936 file: the lines that GBK can hold.
grep -v 'Outside GBK' sample.txt > /tmp/es-gbk.txt
iconv -f UTF-8 -t CP936 /tmp/es-gbk.txt > plain-gbk.txt
rm -f /tmp/es-gbk.txt
