"""What the packaging tests share: commands that print what they ran and
what it printed, a fresh work folder per test in the build tree, the
package of one build made, and the installed file list that the .deb must hold too."""
import glob
import os
import shutil
import subprocess

WORK = os.environ['PACKAGING_WORK']            # this folder of the Linux build tree
LINUX_BUILD = os.environ['KIVELDA_LINUX_BUILD']
WINDOWS_BUILD = os.environ['KIVELDA_WINDOWS_BUILD']
SOURCE = os.environ['KIVELDA_SOURCE']

VERSION = '1.0.0.1'
APP_ID = 'org.kivelda.Kivelda'
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The program is a game to Debian: in PREFIX/games, its manual page in section 6.
PROGRAM = 'games/kivelda'
MANUAL = 'share/man/man6/kivelda.6.gz'
COPYRIGHT = 'share/doc/kivelda/copyright'
CHANGELOG = 'share/doc/kivelda/changelog.gz'
# Every file the Linux program installs, relative to the prefix.
INSTALLED = sorted([PROGRAM, MANUAL, COPYRIGHT, CHANGELOG,
                    f'share/applications/{APP_ID}.desktop',
                    f'share/metainfo/{APP_ID}.metainfo.xml']
                   + [f'share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png' for s in ICON_SIZES])


def run(*args, check=True, **kw):
    """Runs a command; fails the test if it fails (unless check is off)."""
    print('$', ' '.join(str(a) for a in args), flush=True)
    done = subprocess.run([str(a) for a in args], capture_output=True, text=True, stdin=subprocess.DEVNULL, **kw)
    output = (done.stdout + done.stderr).strip()
    if output:
        print(output, flush=True)
    assert not check or done.returncode == 0, f'{args[0]} exited with {done.returncode}'
    return done


def fresh(name):
    path = os.path.join(WORK, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def package(kind, build, out):
    """Makes the package (deb or zip) of one build into `out` with
    packaging/pack.py, as scripts/package.sh does; returns its path."""
    run('/usr/bin/python3', os.path.join(SOURCE, 'packaging/pack.py'), kind, build, out)
    made = glob.glob(os.path.join(out, '*.deb')) + glob.glob(os.path.join(out, '*.zip'))
    assert len(made) == 1, f'packages made: {made}'
    return made[0]


def files_under(root, skip=()):
    """The files (not folders) below root, relative to it, sorted."""
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if os.path.relpath(os.path.join(folder, d), root) not in skip]
        found += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(found)


def desktop_entry(path):
    """The keys of a desktop file's [Desktop Entry] group."""
    keys, group = {}, None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('['):
                group = line
            elif group == '[Desktop Entry]' and '=' in line and not line.startswith('#'):
                key, value = line.split('=', 1)
                keys[key.strip()] = value.strip()
    return keys
