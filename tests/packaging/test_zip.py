"""The .zip that packaging/pack.py makes of the Windows build: exactly Kivelda.exe, the
one built, and readme.txt, in Japanese and English, UTF-8 with a byte order
mark and CRLF line ends; beside it its SHA-256 sum, which sha256sum checks;
the unzipped Kivelda.exe starts under Wine and ends with exit code 0 from
its File menu."""
import hashlib
import os
import zipfile

import packages as pk

out = pk.fresh('zip')
archive = pk.package('zip', pk.WINDOWS_BUILD, out)
assert os.path.basename(archive) == 'Kivelda-1.0.0.1-windows-x64.zip', archive
with zipfile.ZipFile(archive) as z:
    names = sorted(z.namelist())
    assert names == ['Kivelda.exe', 'readme.txt'], f'the .zip holds {names}'
    unpacked = os.path.join(out, 'unpacked')
    z.extractall(unpacked)
pk.run('unzip', '-l', archive)

sums = archive + '.sha256'
assert os.path.isfile(sums), f'no {os.path.basename(sums)} beside the .zip'
with open(archive, 'rb') as f:
    digest = hashlib.sha256(f.read()).hexdigest()
with open(sums, encoding='ascii') as f:
    line = f.read()
assert line == f'{digest}  {os.path.basename(archive)}\n', f'{os.path.basename(sums)} holds {line!r}, not {digest}'
pk.run('sha256sum', '--check', '--strict', os.path.basename(sums), cwd=out)

exe = os.path.join(unpacked, 'Kivelda.exe')
with open(exe, 'rb') as a, open(os.path.join(pk.WINDOWS_BUILD, 'Kivelda.exe'), 'rb') as b:
    assert a.read() == b.read(), 'Kivelda.exe in the .zip is not the one built'

with open(os.path.join(unpacked, 'readme.txt'), 'rb') as f:
    readme = f.read()
assert readme.startswith(b'\xef\xbb\xbf'), 'readme.txt has no byte order mark'
assert readme.count(b'\n') > 10 and readme.count(b'\n') == readme.count(b'\r\n'), 'readme.txt lines do not end in CRLF'
text = readme.decode('utf-8-sig')
for wanted in ('Kivelda 1.0.0.1', 'Kivelda.exe -w', 'パスワード生成ができませんでした。ERROR:01', '使い方', 'How to use it'):
    assert wanted in text, f'readme.txt lacks {wanted!r}'

# The Wine test harness runs the unzipped program in the shared prefix.
os.environ['KIVELDA_EXE'] = exe
import kivelda_wine as kw  # noqa: E402

checks = kw.Checks()
with kw.Session('packaging_zip') as s:
    program = s.start()
    s.screenshot(program.main, 'from_zip')
    checks.equal(program.main['text'], 'FF11 Kivelda', 'the main window')
    s.menu(kw.FILE_CLOSE)
    checks.equal(program.wait_exit(), 0, 'exit code after File/Close')
checks.finish()
