"""lintian, Debian's package checker, on the .deb that test_deb.py made (or
on the .deb given as the argument): no error and no warning, and no note
of a hardening flag missing (hardening-*). Its other informational and
pedantic remarks are shown in the log but do not fail the test."""
import json
import os
import sys

import packages as pk

deb = sys.argv[1] if len(sys.argv) > 1 else os.path.join(pk.WORK, 'deb', f'kivelda_{pk.VERSION}_amd64.deb')
assert os.path.isfile(deb), f'{deb} is missing: test_deb.py makes it'
# The JSON report lists every file checked, with or without remarks.
done = pk.run('lintian', '--display-info', '--pedantic', '--fail-on', 'error,warning',
              '--exp-output', 'format=json', deb, check=False)
report = json.loads(done.stdout)
checked = {f['path']: f['hints'] for group in report['groups'] for f in group['input_files']}
assert list(checked) == [os.path.realpath(deb)], f'lintian checked {list(checked)}'
hints = checked[os.path.realpath(deb)]
for hint in hints:
    where = hint.get('pointer', {}).get('item', {}).get('name', '')
    print(' '.join(part for part in (hint['visibility'][0].upper() + ':', hint['tag'], hint['note'],
                                     where and f'[{where}]') if part))
bad = [h['tag'] for h in hints if h['visibility'] in ('error', 'warning')]
assert not bad, f'lintian found errors or warnings: {bad}'
# Its notes on a program built without one of Debian's hardening flags.
unhardened = [h['tag'] for h in hints if h['tag'].startswith('hardening-')]
assert not unhardened, f'lintian notes missing hardening: {unhardened}'
assert done.returncode == 0, f'lintian exited with {done.returncode}'
print('passed')
