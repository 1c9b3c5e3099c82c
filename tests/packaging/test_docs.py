"""What the installed prefix (test_install.py's) says about the program, read
as its readers read it: the manual page kivelda(6) renders without a warning
and documents the one argument -w; the copyright file is machine-readable
(DEP-5) and names the licence the metainfo names; the changelog is for this
version and dated on the metainfo's release; both compressed files as
Debian wants them (gzip -9, no name or time); the AppStream metainfo has a
default screenshot whose image is a picture in docs/ of the size it says,
a release entry for this version and an OARS content rating."""
import gzip
import os
import re
import struct
import xml.etree.ElementTree as ET

import packages as pk

SOURCE = os.environ['KIVELDA_SOURCE']
prefix = os.path.join(pk.WORK, 'prefix')
work = pk.fresh('docs')


def installed(relative):
    path = os.path.join(prefix, relative)
    assert os.path.isfile(path), f'{relative} is not installed'
    return path


def check_gzip(path):
    with open(path, 'rb') as f:
        magic, method, flags, mtime, extra = struct.unpack('<HBBIB', f.read(9))
    name = os.path.basename(path)
    assert magic == 0x8B1F and method == 8, f'{name} is not gzip'
    assert not flags & 0x08, f'{name} carries the name of the file it was made of'
    assert mtime == 0, f'{name} carries a time stamp'
    assert extra == 2, f'{name} is not compressed at the highest level'


# The manual page: section 6, for games; man finds nothing to warn about.
manual = installed(pk.MANUAL)
check_gzip(manual)
with gzip.open(manual, 'rt', encoding='utf-8') as f:
    source = f.read()
title = re.search(r'^\.TH (\S+) (\S+) \S+ "([^"]*)"', source, re.M)
assert title and title.groups()[:2] == ('KIVELDA', '6'), f'title line {title and title.group(0)!r}'
assert pk.VERSION in title.group(3), f'the manual page is of {title.group(3)!r}'
env = dict(os.environ, LANG='C.UTF-8', LC_ALL='C.UTF-8', MANWIDTH='80')
warnings = pk.run('man', '--warnings', '-E', 'UTF-8', '-l', '-Tutf8', '-Z', manual, env=env)
assert not warnings.stderr.strip(), 'man warns about the manual page'
text = pk.run('man', '-l', manual, env=env).stdout
text = re.sub('.\b', '', text)  # overstrikes for bold and underline
sections = dict(re.findall(r'^([A-Z][A-Z ]+)\n((?:(?:[ \t].*)?\n)*)', text + '\n', re.M))
for name in ('NAME', 'SYNOPSIS', 'DESCRIPTION', 'OPTIONS'):
    assert name in sections, f'the manual page has no {name} section: {list(sections)}'
assert re.match(r'\s*kivelda - \S', sections['NAME']), f"NAME: {sections['NAME']!r}"
assert re.search(r'\bkivelda \[-w\]', sections['SYNOPSIS']), f"SYNOPSIS: {sections['SYNOPSIS']!r}"
options = re.findall(r'^ {7}(-\S+)', sections['OPTIONS'], re.M)
assert options == ['-w'], f'the options documented: {options}'
assert 'extended view' in ' '.join(sections['OPTIONS'].split()), 'OPTIONS does not say what -w opens'

# The metainfo.
metainfo = ET.parse(installed(f'share/metainfo/{pk.APP_ID}.metainfo.xml')).getroot()
license_name = metainfo.findtext('project_license')
rating = metainfo.find('content_rating')
assert rating is not None and re.fullmatch(r'oars-1\.[01]', rating.get('type', '')), 'no OARS content rating'
releases = {r.get('version'): r.get('date') for r in metainfo.iterfind('releases/release')}
assert pk.VERSION in releases, f'releases: {releases}'
assert metainfo.findtext('provides/binary') == os.path.basename(pk.PROGRAM), 'provides names another program'
screenshots = metainfo.findall('screenshots/screenshot')
assert [s.get('type') for s in screenshots].count('default') == 1, 'not one default screenshot'
for screenshot in screenshots:
    assert screenshot.findtext('caption'), 'a screenshot without a caption'
    image = screenshot.find('image')
    url = image.text.strip()
    assert re.fullmatch(r'https://[^/]+/docs/[a-z-]+\.png', url), f'screenshot {url}'
    picture = os.path.join(SOURCE, 'docs', os.path.basename(url))
    assert os.path.isfile(picture), f'{url}: no such picture in docs/'
    seen = pk.run('identify', '-format', '%m %w %h', picture).stdout
    assert seen == f"PNG {image.get('width')} {image.get('height')}", f'{url}: {seen}, the metainfo says ' \
        f"{image.get('width')}x{image.get('height')}"

# The copyright file: deb822 paragraphs, the header first, every licence
# with its text, the program's licence the metainfo's.
with open(installed(pk.COPYRIGHT), encoding='utf-8') as f:
    paragraphs = [p for p in re.split(r'\n\s*\n', f.read()) if p.strip()]


def fields(paragraph):
    out, key = {}, None
    for line in paragraph.splitlines():
        if line[:1] in (' ', '\t'):
            assert key, f'a continuation line first: {line!r}'
            out[key] += '\n' + line.strip()
        else:
            key, _, value = line.partition(':')
            assert _ and key and key == key.strip(), f'not a field: {line!r}'
            out[key] = value.strip()
    return out


paragraphs = [fields(p) for p in paragraphs]
header = paragraphs[0]
assert header.get('Format') == 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/', header
assert header.get('Upstream-Name') == 'Kivelda', header
files = [p for p in paragraphs[1:] if 'Files' in p]
assert files and files[0]['Files'] == '*', 'no Files: * paragraph first'
texts = {p['License'].split('\n')[0]: p['License'] for p in paragraphs[1:] if 'Files' not in p and 'License' in p}
for paragraph in files:
    assert paragraph.get('Copyright'), f"Files: {paragraph['Files']} without Copyright"
    name, _, text = paragraph['License'].partition('\n')
    assert text.strip() or '\n' in texts.get(name, ''), f'licence {name} without its text'
assert files[0]['License'].split('\n')[0] == license_name, \
    f"the copyright file says {files[0]['License'].splitlines()[0]}, the metainfo {license_name}"

# The changelog, as dpkg reads it.
changelog = installed(pk.CHANGELOG)
check_gzip(changelog)
plain = os.path.join(work, 'changelog')
with gzip.open(changelog) as f, open(plain, 'wb') as out:
    out.write(f.read())
parsed = dict(re.findall(r'^(\w[\w-]*): (.*)$', pk.run('dpkg-parsechangelog', '-l', plain).stdout, re.M))
assert parsed.get('Source') == 'kivelda' and parsed.get('Version') == pk.VERSION, f'the changelog is of {parsed}'
released = pk.run('date', '-u', '-d', parsed['Date'], '+%Y-%m-%d').stdout.strip()
assert released == releases[pk.VERSION], f'the changelog dates {pk.VERSION} {released}, the metainfo {releases[pk.VERSION]}'
print('passed')
