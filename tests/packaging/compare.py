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
        return _members(name, _ar(a), _ar(b), lambda m: (m['header'], m['data']))
    if a.startswith(b'\x1f\x8b') and b.startswith(b'\x1f\x8b'):
        return _compressed(name, a, b, gzip.decompress, 'gzip')
    if a.startswith(b'\xfd7zXZ') and b.startswith(b'\xfd7zXZ'):
        return _compressed(name, a, b, lzma.decompress, 'xz')
    if _is_tar(a) and _is_tar(b):
        return _members(name, _tar(a), _tar(b), lambda m: (m['header'], m['data']))
    if a.startswith(b'PK\x03\x04') and b.startswith(b'PK\x03\x04'):
        return _members(name, _zip(a), _zip(b), lambda m: (m['header'], m['data']), whole=(a, b))
    return _bytes(name, a, b)


def _members(name, left, right, key, whole=None):
    names_a, names_b = [m['name'] for m in left], [m['name'] for m in right]
    if names_a != names_b:
        for i, (x, y) in enumerate(zip(names_a, names_b)):
            if x != y:
                return f'{name}: member {i + 1} is {x!r} in one and {y!r} in the other'
        return f'{name}: {len(names_a)} members in one, {len(names_b)} in the other'
    for a, b in zip(left, right):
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
    where = _elf_place(a, at) or _pe_place(a, at)
    sizes = '' if len(a) == len(b) else f' ({len(a)} and {len(b)} bytes)'
    around = slice(max(at - 8, 0), at + 24)
    return (f'{name}: byte {at:#x}{" in " + where if where else ""}{sizes}: '
            f'{a[around].hex(" ")} / {b[around].hex(" ")}')


def _elf_place(data, at):
    """The section of a 64-bit little-endian ELF file that holds offset at."""
    if not data.startswith(b'\x7fELF\x02\x01'):
        return None
    shoff, = struct.unpack_from('<Q', data, 0x28)
    entsize, count, names = struct.unpack_from('<HHH', data, 0x3a)
    if at < 0x40:
        return 'the ELF header'
    sections = [struct.unpack_from('<IIQQQQ', data, shoff + i * entsize) for i in range(count)]
    strtab = sections[names][4]
    for name, kind, _, _, offset, size in sections:
        if kind != 8 and offset <= at < offset + size:  # 8: no bits in the file
            return 'section ' + data[strtab + name:data.index(b'\0', strtab + name)].decode()
    return None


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
