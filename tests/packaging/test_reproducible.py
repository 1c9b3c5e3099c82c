"""The release files, byte for byte the same from two builds of one source.
The first build is this Linux build with the Windows build beside it; the
second is a clone of the same commit with the same uncommitted changes, in
another folder outside the checkout, configured with the same presets but
built in folders of other names, minutes later, in another time zone, with
another umask, and as another user (nobody) when the test runs as root. It
builds only what ships: kivelda with its manual page and icons, and
Kivelda.exe. Each makes the release with packaging/pack.py, SOURCE_DATE_EPOCH
left to come from git; Kivelda.exe, the installed Linux program, the .zip,
its .sha256, the .deb, the source archive and SHA256SUMS must be equal. The
first difference of each that is not is named: the archive member, its
header field, the section or header field of a program."""
import hashlib
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

import compare
import packages as pk

SOURCE = pk.SOURCE
if not os.path.isfile(os.path.join(pk.WINDOWS_BUILD, 'Kivelda.exe')):
    print(f'skipped: {pk.WINDOWS_BUILD}/Kivelda.exe not built; run cmake --preset windows && '
          'cmake --build --preset windows', flush=True)
    sys.exit(77)  # SKIP_RETURN_CODE in CMakeLists.txt
PACK = os.path.join(SOURCE, 'packaging/pack.py')
environment = {k: v for k, v in os.environ.items() if k != 'SOURCE_DATE_EPOCH'}
work = pk.fresh('reproducible')

# The first build's release, and its program installed.
first = os.path.join(work, 'first')
pk.run('/usr/bin/python3', PACK, 'release', SOURCE, pk.LINUX_BUILD, pk.WINDOWS_BUILD, first, env=environment)
pk.run('cmake', '--install', pk.LINUX_BUILD, '--prefix', os.path.join(first, 'prefix'))
shutil.copy(os.path.join(pk.WINDOWS_BUILD, 'Kivelda.exe'), first)

# The second: the commit cloned (its own copies of the objects, not links to
# this checkout's), this working tree's changes applied.
other = tempfile.mkdtemp(prefix='kivelda-second-')
try:
    clone = os.path.join(other, 'src')
    pk.run('git', 'clone', '--quiet', '--no-hardlinks', SOURCE, clone)
    changes = subprocess.run(['git', '-C', SOURCE, 'diff', 'HEAD', '--binary'],
                             capture_output=True, check=True).stdout
    if changes:
        subprocess.run(['git', '-C', clone, 'apply', '--binary', '-'], input=changes, check=True)
    home = os.path.join(other, 'home')
    os.makedirs(home)
    as_user = {}
    if os.geteuid() == 0:
        nobody = pwd.getpwnam('nobody')
        pk.run('chown', '-R', f'{nobody.pw_uid}:{nobody.pw_gid}', other)
        as_user = {'user': nobody.pw_uid, 'group': nobody.pw_gid, 'extra_groups': []}
        print('the second build runs as nobody', flush=True)
    else:
        print('not root: the second build runs as this user', flush=True)
    second_env = dict(environment, HOME=home, TZ='KIV-14', LC_ALL='C.UTF-8', LANG='C.UTF-8')

    def second(*args):
        pk.run(*args, cwd=clone, env=second_env, umask=0o077, **as_user)

    linux, windows = os.path.join(other, 'out-linux'), os.path.join(other, 'out-windows')
    second('cmake', '--preset', 'windows', '-B', windows)
    second('cmake', '--build', windows, '-j2', '--target', 'Kivelda')
    second('cmake', '--preset', 'linux', '-B', linux)
    second('cmake', '--build', linux, '-j2', '--target', 'kivelda', 'kivelda_docs', 'icons')
    release = os.path.join(other, 'release')
    second('/usr/bin/python3', os.path.join(clone, 'packaging/pack.py'), 'release', clone, linux, windows, release)
    second('cmake', '--install', linux, '--prefix', os.path.join(release, 'prefix'))
    shutil.copy(os.path.join(windows, 'Kivelda.exe'), release)

    names = sorted(n for n in os.listdir(first) if n != 'prefix')
    assert names == sorted(n for n in os.listdir(release) if n != 'prefix'), \
        f'the releases hold {names} and {sorted(os.listdir(release))}'
    suffixes = ('.deb', '.zip', '.zip.sha256', '.tar.gz', 'SHA256SUMS', 'Kivelda.exe')
    assert all(any(n.endswith(s) for n in names) for s in suffixes), f'the release holds {names}'
    names.append(os.path.join('prefix', pk.PROGRAM))

    different = []
    for name in names:
        with open(os.path.join(first, name), 'rb') as f:
            a = f.read()
        with open(os.path.join(release, name), 'rb') as f:
            b = f.read()
        print(f'{hashlib.sha256(a).hexdigest()}  first  {name}')
        print(f'{hashlib.sha256(b).hexdigest()}  second {name}', flush=True)
        found = compare.first_difference(a, b, name)
        if found:
            print('DIFFERENT:', found, flush=True)
            different.append(found)
            if shutil.which('diffoscope'):
                pk.run('diffoscope', '--max-report-size', '20000', os.path.join(first, name),
                       os.path.join(release, name), check=False)
    assert not different, 'not reproducible: ' + '; '.join(different)
finally:
    shutil.rmtree(other, ignore_errors=True)
print('passed')
