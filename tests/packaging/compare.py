"""The first difference between two files, named as a packager would look
for it: the member of a .deb (ar), tar or .zip archive, the field of its
header, and inside a program the header field or section that holds the
first byte that differs, with the bytes around it."""
import gzip
import io
import lzma
import struct
import tarfile
import zipfile


def first_difference(a, b, name):
    """None if the bytes a and b are equal, else one line that says where
    they first differ; name is what the bytes are (a path inside archives)."""
    if a == b:
        return None
    if a.startswith(b'!<arch>\n') and b.startswith(b'!<arch>\n'):
        # A .deb's control member holds the sums of its data member's files:
        # the data, where a difference starts, is compared first.
        return _members(name, _ar(a), _ar(b), lambda m: (m['header'], m['data']),
                        first=lambda m: not m['name'].startswith('data.tar'))
    if a.startswith(b'\x1f\x8b') and b.startswith(b'\x1f\x8b'):
        return _compressed(name, a, b, gzip.decompress, 'gzip')
    if a.startswith(b'\xfd7zXZ') and b.startswith(b'\xfd7zXZ'):
        return _compressed(name, a, b, lzma.decompress, 'xz')
    if _is_tar(a) and _is_tar(b):
        return _members(name, _tar(a), _tar(b))
    if a.startswith(b'PK\x03\x04') and b.startswith(b'PK\x03\x04'):
        return _members(name, _zip(a), _zip(b), whole=(a, b))
    if a.startswith(b'\x7fELF\x02\x01') and b.startswith(b'\x7fELF\x02\x01'):
        return _elf(name, a, b)
    return _bytes(name, a, b)


def _elf(name, a, b):
    """The first section whose bytes differ: string tables first, where a
    path or a time shows as text, before the sections that point into them;
    the build ID, a hash of the program as linked, last."""
    left, right = dict(_elf_sections(a)), dict(_elf_sections(b))
    if list(left) != list(right):
        return f'{name}: sections {list(left)} / {list(right)}'

    def order(item):
        return 2 if item[0] == '.note.gnu.build-id' else 0 if 'str' in item[0] else 1

    for section, x in sorted(left.items(), key=order):
        y = right[section]
        if x != y:
            at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            sizes = '' if len(x) == len(y) else f' ({len(x)} and {len(y)} bytes)'
            hashed = ' (the build ID: what was linked differs, in sections not shipped)' \
                if section == '.note.gnu.build-id' else ''
            return f'{name}: section {section}{sizes}, byte {at:#x}{hashed}: {_near(x, at)} / {_near(y, at)}'
    return _bytes(f'{name} (its sections are equal; its headers are not)', a, b)


def _near(data, at):
    """The text around offset at, where it is text, else the bytes."""
    start = data.rfind(b'\0', 0, at) + 1
    end = data.find(b'\0', at)
    text = data[start:end if end >= 0 else len(data)]
    if 0 < len(text) <= 200 and all(32 <= c < 127 for c in text):
        return repr(text.decode())
    return data[max(at - 8, 0):at + 24].hex(' ')


def _members(name, left, right, whole=None, first=lambda member: 0):
    names_a, names_b = [m['name'] for m in left], [m['name'] for m in right]
    if names_a != names_b:
        for i, (x, y) in enumerate(zip(names_a, names_b)):
            if x != y:
                return f'{name}: member {i + 1} is {x!r} in one and {y!r} in the other'
        return f'{name}: {len(names_a)} members in one, {len(names_b)} in the other'
    for a, b in sorted(zip(left, right), key=lambda pair: first(pair[0])):
        if a['header'] != b['header']:
            fields = ', '.join(f'{k} {a["header"][k]!r} / {b["header"][k]!r}'
                               for k in a['header'] if a['header'][k] != b['header'][k])
            return f'{name}: member {a["name"]}: {fields}'
        if a['data'] != b['data']:
            return first_difference(a['data'], b['data'], f'{name}:{a["name"]}')
    if whole:
        return _bytes(f'{name} (its members are equal; its own structure is not)', *whole)
    return f'{name}: the members are equal, the bytes are not'


def _compressed(name, a, b, decompress, kind):
    x, y = decompress(a), decompress(b)
    if x == y:
        return _bytes(f'{name} ({kind}: the same content, compressed differently)', a, b)
    return first_difference(x, y, f'{name} (unpacked)')


def _ar(data):
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58].decode().strip())
        members.append({'name': header[:16].decode().strip(),
                        'header': {'time': header[16:28].strip(), 'owner': header[28:34].strip(),
                                   'group': header[34:40].strip(), 'mode': header[40:48].strip()},
                        'data': data[at + 60:at + 60 + size]})
        at += 60 + size + (size & 1)
    return members


def _is_tar(data):
    return len(data) >= 512 and data[257:262] == b'ustar'


def _tar(data):
    members = []
    with tarfile.open(fileobj=io.BytesIO(data)) as t:
        for m in t.getmembers():
            content = t.extractfile(m).read() if m.isfile() else b''
            members.append({'name': m.name,
                            'header': {'mode': oct(m.mode), 'owner': f'{m.uid}:{m.gid} {m.uname}:{m.gname}',
                                       'time': m.mtime, 'type': m.type, 'link': m.linkname,
                                       'size': m.size},
                            'data': content})
    return members


def _zip(data):
    members = []
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        for m in z.infolist():
            members.append({'name': m.filename,
                            'header': {'time': m.date_time, 'mode': oct(m.external_attr >> 16),
                                       'system': m.create_system, 'method': m.compress_type,
                                       'extra fields': m.extra.hex(), 'flags': m.flag_bits,
                                       'compressed size': m.compress_size},
                            'data': z.read(m)})
    return members


def _bytes(name, a, b):
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    try:
        lines_a, lines_b = a.decode().splitlines(), b.decode().splitlines()
    except UnicodeDecodeError:
        lines_a = lines_b = None
    if lines_a is not None:
        line = next((i for i, (x, y) in enumerate(zip(lines_a, lines_b)) if x != y), min(len(lines_a), len(lines_b)))
        shown = [lines[line] if line < len(lines) else '(no line)' for lines in (lines_a, lines_b)]
        return f'{name}: line {line + 1}: {shown[0]!r} / {shown[1]!r}'
    where = _pe_place(a, at)
    sizes = '' if len(a) == len(b) else f' ({len(a)} and {len(b)} bytes)'
    around = slice(max(at - 8, 0), at + 24)
    return (f'{name}: byte {at:#x}{" in " + where if where else ""}{sizes}: '
            f'{a[around].hex(" ")} / {b[around].hex(" ")}')


def _elf_sections(data):
    """The sections of a 64-bit little-endian ELF file in the order of the
    file: (name, bytes), empty for those with no bytes in the file."""
    shoff, = struct.unpack_from('<Q', data, 0x28)
    entsize, count, names = struct.unpack_from('<HHH', data, 0x3a)
    headers = [struct.unpack_from('<IIQQQQ', data, shoff + i * entsize) for i in range(count)]
    strtab = headers[names][4]
    sections = []
    for name, kind, _, _, offset, size in sorted(headers, key=lambda h: h[4]):
        label = data[strtab + name:data.index(b'\0', strtab + name)].decode()
        sections.append((label, b'' if kind == 8 else data[offset:offset + size]))  # 8: no bits
    return sections


def _pe_place(data, at):
    """The header field or section of a PE file that holds offset at."""
    if not data.startswith(b'MZ') or len(data) < 0x40:
        return None
    pe, = struct.unpack_from('<I', data, 0x3c)
    if data[pe:pe + 4] != b'PE\0\0':
        return None
    coff, optional = pe + 4, pe + 24
    fields = {coff + 4: 'the COFF header\'s TimeDateStamp', optional + 64: 'the optional header\'s CheckSum'}
    for start, field in fields.items():
        if start <= at < start + 4:
            return field
    count, = struct.unpack_from('<H', data, coff + 2)
    optional_size, = struct.unpack_from('<H', data, coff + 16)
    table = optional + optional_size
    if at < table + 40 * count:
        return 'the PE headers'
    for i in range(count):
        name, _, _, raw_size, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
        if raw <= at < raw + raw_size:
            return 'section ' + name.rstrip(b'\0').decode()
    return None
