"""The .deb that packaging/pack.py makes of the Linux build: its name and control
fields (section games, so the program is in /usr/games), Depends that name GTK3 and the Japanese font (each a package this
Debian has), the same files as `cmake --install` under /usr; then installed
and removed with dpkg in a throwaway root, the files there and then gone."""
import os

import packages as pk

out = pk.fresh('deb')
deb = pk.package('deb', pk.LINUX_BUILD, out)
assert os.path.basename(deb) == 'kivelda_1.0.0.1_amd64.deb', deb


def field(name):
    return pk.run('dpkg-deb', '-f', deb, name).stdout.strip()


for name, expected in [('Package', 'kivelda'), ('Version', '1.0.0.1'), ('Architecture', 'amd64'),
                       ('Section', 'games')]:
    assert field(name) == expected, f'{name}: {field(name)!r}'
maintainer = field('Maintainer')
assert maintainer.endswith('>') and ' <' in maintainer, f'Maintainer: {maintainer!r}'

depends = [d.split()[0] for d in field('Depends').split(', ')]
# GTK3's library package is libgtk-3-0t64 from Debian 13 on (64-bit time_t).
for needed in (('libgtk-3-0', 'libgtk-3-0t64'), ('fonts-ipafont-gothic',)):
    assert set(needed) & set(depends), f'{" or ".join(needed)} not in Depends {depends}'
for package in depends:
    status = pk.run('dpkg-query', '-W', '-f', '${Status}', package, check=False).stdout
    assert status == 'install ok installed', f'Depends names {package}, which this Debian does not have installed'

listing = pk.run('dpkg-deb', '-c', deb).stdout.splitlines()
payload = sorted(line.split()[-1].removeprefix('./usr/') for line in listing if not line.startswith('d'))
assert payload == pk.INSTALLED, f'the .deb holds {payload}'

# A root with an empty dpkg database; it lacks GTK, hence --force-depends.
root = os.path.join(out, 'root')
admin = os.path.join(root, 'var/lib/dpkg')
for folder in ('info', 'updates', 'triggers'):
    os.makedirs(os.path.join(admin, folder))
for name in ('status', 'available'):
    open(os.path.join(admin, name), 'w').close()
os.makedirs(os.path.join(root, 'var/log'))
dpkg = ['dpkg', '--root=' + root, '--log=' + os.path.join(root, 'var/log/dpkg.log')]

pk.run(*dpkg, '--force-depends', '--install', deb)
assert pk.files_under(root, skip={'var'}) == ['usr/' + f for f in pk.INSTALLED], 'files after dpkg --install'
assert 'Status: install ok installed' in pk.run(*dpkg, '--status', 'kivelda').stdout, 'not installed'
listed = pk.run(*dpkg, '--listfiles', 'kivelda').stdout.split()
assert all('/usr/' + f in listed for f in pk.INSTALLED), f'dpkg --listfiles: {listed}'
assert os.access(os.path.join(root, 'usr', pk.PROGRAM), os.X_OK), 'the program is not executable'

pk.run(*dpkg, '--remove', 'kivelda')
left = sorted(os.path.relpath(os.path.join(d, n), root) for d, dirs, files in os.walk(root)
              for n in dirs + files)
assert all(path == 'var' or path.startswith('var/') for path in left), f'left after dpkg --remove: {left}'
status = pk.run(*dpkg, '--status', 'kivelda', check=False).stdout
assert 'install ok installed' not in status, 'still installed after dpkg --remove'
print('passed')
