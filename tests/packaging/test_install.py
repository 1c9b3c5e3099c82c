"""`cmake --install` of the Linux build into a fresh prefix: exactly the
program (in PREFIX/games), its manual page, copyright and changelog, its
desktop entry, its metainfo and the icon at every theme size;
the desktop entry and metainfo pass their validators and point at the
installed program and icon. The prefix stays for test_start.py."""
import os
import re

import packages as pk

prefix = pk.fresh('prefix')
pk.run('cmake', '--install', pk.LINUX_BUILD, '--prefix', prefix)
installed = pk.files_under(prefix)
assert installed == pk.INSTALLED, f'installed files: {installed}'

desktop = os.path.join(prefix, 'share/applications', pk.APP_ID + '.desktop')
metainfo = os.path.join(prefix, 'share/metainfo', pk.APP_ID + '.metainfo.xml')
validation = pk.run('desktop-file-validate', desktop)
assert not (validation.stdout + validation.stderr).strip(), 'desktop-file-validate has remarks'
pk.run('appstreamcli', 'validate', '--no-net', metainfo)
# Also finds the desktop entry that the metainfo names as its launchable.
pk.run('appstreamcli', 'validate-tree', '--no-net', prefix)

entry = pk.desktop_entry(desktop)
JAPANESE = re.compile('[\u3040-\u30ff\u4e00-\u9fff]')
for key, good in [('Type', lambda v: v == 'Application'),
                  ('Name', lambda v: v == 'Kivelda'),
                  ('Comment[ja]', lambda v: JAPANESE.search(v)),
                  ('Categories', lambda v: 'Game' in v.split(';')),
                  ('Icon', lambda v: v == pk.APP_ID),
                  ('Exec', lambda v: v.split()[0] == 'kivelda'),
                  ('Terminal', lambda v: v == 'false')]:
    assert key in entry and good(entry[key]), f'desktop entry {key}={entry.get(key)!r}'

program = os.path.join(prefix, os.path.dirname(pk.PROGRAM), entry['Exec'].split()[0])
assert os.access(program, os.X_OK), f'{program} is not executable'
with open(program, 'rb') as a, open(os.path.join(pk.LINUX_BUILD, 'kivelda'), 'rb') as b:
    assert a.read() == b.read(), 'the installed program is not the one built'

# Each icon is a PNG of its folder's size, as another reader sees it.
for size in pk.ICON_SIZES:
    icon = os.path.join(prefix, f'share/icons/hicolor/{size}x{size}/apps', entry['Icon'] + '.png')
    seen = pk.run('identify', '-format', '%m %w %h %[channels]', icon).stdout
    # ImageMagick 7 adds the channel count: "srgba 4.0".
    assert re.fullmatch(f'PNG {size} {size} srgba( 4\\.0)?', seen), f'{icon}: {seen}'
print('passed')
