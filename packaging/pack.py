#!/usr/bin/env python3
"""Makes the release files of Kivelda, the same bytes from the same commit in
any folder, at any time, by any user:

    pack.py deb BUILD OUT        the .deb of a Linux build
    pack.py zip BUILD OUT        the .zip of a Windows build, its .sha256 beside it
    pack.py source SOURCE OUT    the source of the checkout's last commit (git archive)
    pack.py sums OUT             SHA256SUMS over the .deb, .zip and .tar.gz in OUT
    pack.py release SOURCE LINUX_BUILD WINDOWS_BUILD OUT
                                 all four into OUT; prints their paths

Every time stamp is SOURCE_DATE_EPOCH: as given, else the time of the
source's last commit, else the time that `git archive` wrote into
packaging/source-date, else the date of the newest entry of
packaging/linux/doc/changelog. Files are stored sorted by name, owned by
root, with mode 0755 (executables, folders) or 0644, and compressed with
fixed settings: the .zip and .tar.gz with zlib at level 9, the .deb's
members with gzip at level 9 by dpkg-deb."""
import email.utils
import gzip
import hashlib
import json
import os
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def is_checkout(source):
    """Whether source is the top of a git checkout (not a folder inside one)."""
    try:
        top = subprocess.run(['git', '-C', source, 'rev-parse', '--show-toplevel'],
                             capture_output=True, text=True)
    except FileNotFoundError:  # no git: a source archive's time stamp is used
        return False
    return top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(source)


def source_date_epoch(source):
    """The time stamp of every file in the packages, in seconds since 1970."""
    given = os.environ.get('SOURCE_DATE_EPOCH', '')
    if given:
        if not given.isdigit():
            sys.exit(f'pack.py: SOURCE_DATE_EPOCH={given!r} is not a number of seconds')
        return int(given)
    # Only the source's own checkout counts, not one that holds its folder.
    if is_checkout(source):
        stamp = subprocess.run(['git', '-C', source, 'log', '-1', '--format=%ct'],
                               capture_output=True, text=True, check=True).stdout.strip()
        return int(stamp)
    with open(os.path.join(source, 'packaging', 'source-date'), encoding='ascii') as f:
        archived = f.read().strip()   # the commit time where git archive made the source
    if archived.isdigit():
        return int(archived)
    with open(os.path.join(source, 'packaging', 'linux', 'doc', 'changelog'), encoding='utf-8') as f:
        for line in f:
            if line.startswith(' -- ') and '  ' in line[4:]:
                return int(email.utils.parsedate_to_datetime(line.rsplit('  ', 1)[1]).timestamp())
    sys.exit(f'pack.py: no SOURCE_DATE_EPOCH, no git checkout and no date in the changelog of {source}')


def build_info(build):
    with open(os.path.join(build, 'packaging', 'package.json'), encoding='utf-8') as f:
        return json.load(f)


def run(*args, **kw):
    return subprocess.run(args, check=True, **kw)


def install(build, prefix, *options):
    run('cmake', '--install', build, '--prefix', prefix, *options, stdout=subprocess.DEVNULL)


def normalize(root, epoch):
    """Modes 0755 for folders and executables, 0644 for other files, and one
    time stamp, on everything below root and root itself."""
    for folder, dirs, files in os.walk(root, topdown=False):
        for name in files:
            path = os.path.join(folder, name)
            executable = os.stat(path).st_mode & stat.S_IXUSR
            os.chmod(path, 0o755 if executable else 0o644)
            os.utime(path, (epoch, epoch))
        for name in dirs:
            os.chmod(os.path.join(folder, name), 0o755)
            os.utime(os.path.join(folder, name), (epoch, epoch))
    os.chmod(root, 0o755)
    os.utime(root, (epoch, epoch))


def files_below(root):
    """The files below root, relative to it, sorted by their bytes."""
    found = [os.path.relpath(os.path.join(folder, name), root)
             for folder, _, files in os.walk(root) for name in files]
    return sorted(found, key=os.fsencode)


def write_sum(path):
    """path.sha256 beside path, as sha256sum prints it."""
    with open(path + '.sha256', 'w', encoding='ascii') as f:
        f.write(f'{sha256(path)}  {os.path.basename(path)}\n')


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


def make_zip(build, out):
    info = build_info(build)
    assert info['kind'] == 'zip', f'{build} is not a Windows build'
    epoch = source_date_epoch(info['source'])
    # A .zip keeps local time in 2-second steps from 1980 on: the stamp as UTC.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    archive = os.path.join(out, info['file'])
    with tempfile.TemporaryDirectory() as staging:
        install(build, staging)
        normalize(staging, epoch)
        with zipfile.ZipFile(archive + '.part', 'w') as z:
            for name in files_below(staging):
                path = os.path.join(staging, name)
                member = zipfile.ZipInfo(name, stamp)
                member.create_system = 3   # Unix: the mode below is read
                member.external_attr = (os.stat(path).st_mode & 0o177777) << 16
                with open(path, 'rb') as f:
                    z.writestr(member, f.read(), zipfile.ZIP_DEFLATED, 9)
    os.replace(archive + '.part', archive)
    write_sum(archive)
    return archive


def installed_size(root):
    """Installed-Size as dpkg-gencontrol counts it: KiB per file, rounded
    up, and one for each folder."""
    total = 0
    for folder, dirs, files in os.walk(root):
        total += len(dirs)
        total += sum((os.lstat(os.path.join(folder, f)).st_size + 1023) // 1024 for f in files)
    return total


def make_deb(build, out):
    info = build_info(build)
    assert info['kind'] == 'deb', f'{build} is not a Linux build'
    epoch = source_date_epoch(info['source'])
    deb = os.path.join(out, info['file'])
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, 'root')
        install(build, os.path.join(root, 'usr'), '--strip')
        programs = [os.path.join(root, 'usr', f) for f in files_below(os.path.join(root, 'usr'))
                    if os.stat(os.path.join(root, 'usr', f)).st_mode & stat.S_IXUSR]
        # dpkg-shlibdeps names the packages of the libraries the programs
        # link; it reads the source package's debian/control, which has none.
        os.makedirs(os.path.join(work, 'debian'))
        open(os.path.join(work, 'debian', 'control'), 'w').close()
        found = run('dpkg-shlibdeps', '-O', '-e', *programs, cwd=work,
                    capture_output=True, text=True).stdout
        libraries = [d.strip() for line in found.splitlines() if line.startswith('shlibs:Depends=')
                     for d in line.split('=', 1)[1].split(',') if d.strip()]

        md5sums = []
        for name in files_below(root):
            with open(os.path.join(root, name), 'rb') as f:
                md5sums.append(f'{hashlib.md5(f.read()).hexdigest()}  {name}\n')
        size = installed_size(root)

        control = []
        with open(info['control'], encoding='utf-8') as f:
            for line in f:
                if line.startswith('Depends:'):
                    named = [d.strip() for d in line.split(':', 1)[1].split(',') if d.strip()]
                    line = f'Depends: {", ".join(sorted(named + libraries))}\n'
                control.append(line)
                if line.startswith('Architecture:'):
                    control.append(f'Installed-Size: {size}\n')
        meta = os.path.join(root, 'DEBIAN')
        os.makedirs(meta)
        with open(os.path.join(meta, 'control'), 'w', encoding='utf-8') as f:
            f.writelines(control)
        with open(os.path.join(meta, 'md5sums'), 'w', encoding='utf-8') as f:
            f.writelines(md5sums)
        normalize(root, epoch)
        environment = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
        environment.pop('DPKG_DEB_COMPRESSOR_TYPE', None)
        environment.pop('DPKG_DEB_COMPRESSOR_LEVEL', None)
        environment.pop('DPKG_DEB_THREADS_MAX', None)
        run('dpkg-deb', '--root-owner-group', '-Zgzip', '-z9', '--build', root, deb + '.part',
            env=environment, stdout=subprocess.DEVNULL)
    os.replace(deb + '.part', deb)
    return deb


def make_source(source, out):
    """The last commit's files under kivelda-VERSION/, as git archive gives
    them (each with the commit's time), compressed without a name or time."""
    version = None
    with open(os.path.join(source, 'CMakeLists.txt'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('project(') and ' VERSION ' in line:
                version = line.split(' VERSION ', 1)[1].split()[0]
    assert version, 'no project version in CMakeLists.txt'
    name = f'kivelda-{version}'
    tar = run('git', '-C', source, 'archive', '--format=tar', f'--prefix={name}/', 'HEAD',
              capture_output=True).stdout
    archive = os.path.join(out, f'{name}.tar.gz')
    with open(archive + '.part', 'wb') as f:
        f.write(gzip.compress(tar, compresslevel=9, mtime=0))
    os.replace(archive + '.part', archive)
    return archive


def make_sums(out):
    """SHA256SUMS over every release file in out, for sha256sum -c."""
    names = sorted(n for n in os.listdir(out) if n.endswith(('.deb', '.zip', '.tar.gz')))
    with open(os.path.join(out, 'SHA256SUMS'), 'w', encoding='ascii') as f:
        f.writelines(f'{sha256(os.path.join(out, n))}  {n}\n' for n in names)
    return os.path.join(out, 'SHA256SUMS')


def main(argv):
    usage = __doc__.split('\n\n')[1]
    if not argv or argv[0] not in ('deb', 'zip', 'source', 'sums', 'release'):
        sys.exit('usage:\n' + usage)
    command, args = argv[0], argv[1:]
    counts = {'deb': 2, 'zip': 2, 'source': 2, 'sums': 1, 'release': 4}
    if len(args) != counts[command]:
        sys.exit('usage:\n' + usage)
    out = os.path.abspath(args[-1])
    os.makedirs(out, exist_ok=True)
    if command == 'deb':
        made = [make_deb(args[0], out)]
    elif command == 'zip':
        made = [make_zip(args[0], out)]
    elif command == 'source':
        made = [make_source(args[0], out)]
    elif command == 'sums':
        made = [make_sums(out)]
    else:
        source, linux, windows = args[:3]
        for old in os.listdir(out):
            if old.endswith(('.deb', '.zip', '.zip.sha256', '.tar.gz')) or old == 'SHA256SUMS':
                os.remove(os.path.join(out, old))
        archive = make_zip(windows, out)
        made = [archive, archive + '.sha256', make_deb(linux, out)]
        if is_checkout(source):
            made.append(make_source(source, out))
        else:
            print(f'pack.py: {source} is not a git checkout: no source archive', file=sys.stderr)
        made.append(make_sums(out))
    for path in made:
        print(path)


if __name__ == '__main__':
    main(sys.argv[1:])
