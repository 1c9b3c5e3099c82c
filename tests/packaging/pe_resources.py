"""Reads back the resources of a Windows program (a PE32+ or PE32 file) as
the resource compiler wrote them: the tree of type, name and language in
the resource section, the version resource's fixed part and strings, and an
icon group put back together as the .ico file it was made from."""
import struct

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
RESOURCE_DIRECTORY_ENTRY = 2  # the third data directory of the optional header


class FormatError(Exception):
    pass


def _check(condition, what):
    if not condition:
        raise FormatError(what)


def resources(data):
    """Every resource of the file: {(type, name, language): bytes}; a type or
    name is an int, or a str where it was given as a string."""
    _check(data[:2] == b'MZ', 'no MZ header')
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    _check(data[pe:pe + 4] == b'PE\0\0', 'no PE signature')
    sections_count, optional_size = struct.unpack_from('<2xH12xH', data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from('<H', data, optional)[0]
    _check(magic in (0x10B, 0x20B), f'unknown optional header magic {magic:#x}')
    directories = optional + (112 if magic == 0x20B else 96)
    directories_count = struct.unpack_from('<I', data, directories - 4)[0]
    _check(directories_count > RESOURCE_DIRECTORY_ENTRY, 'no resource directory')
    rsrc_rva, rsrc_size = struct.unpack_from('<II', data, directories + 8 * RESOURCE_DIRECTORY_ENTRY)
    _check(rsrc_rva and rsrc_size, 'the file has no resources')

    sections = []
    for i in range(sections_count):
        virtual_size, address, raw_size, raw_offset = struct.unpack_from('<8xIIII', data, optional + optional_size + 40 * i)
        sections.append((address, max(virtual_size, raw_size), raw_offset, raw_size))

    def offset_of(rva, size):
        for address, extent, raw_offset, raw_size in sections:
            if address <= rva and rva + size <= address + min(extent, raw_size):
                return raw_offset + rva - address
        raise FormatError(f'address {rva:#x} is in no section')

    base = offset_of(rsrc_rva, rsrc_size)

    def name_at(field):
        if field & 0x80000000:
            at = base + (field & 0x7FFFFFFF)
            length = struct.unpack_from('<H', data, at)[0]
            return data[at + 2:at + 2 + 2 * length].decode('utf-16-le')
        return field

    def entries(directory):
        named, numbered = struct.unpack_from('<12xHH', data, base + directory)
        for i in range(named + numbered):
            name, target = struct.unpack_from('<II', data, base + directory + 16 + 8 * i)
            yield name_at(name), target

    found = {}

    def walk(directory, path, depth):
        _check(depth < 3, 'resource tree deeper than type, name, language')
        for name, target in entries(directory):
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, path + (name,), depth + 1)
            else:
                _check(depth == 2, 'resource data above the language level')
                rva, size = struct.unpack_from('<II', data, base + target)
                at = offset_of(rva, size)
                found[path + (name,)] = data[at:at + size]

    walk(0, (), 0)
    return found


def one(found, kind, name=None):
    """The one resource of a type (and name), whatever its language."""
    matches = [value for (t, n, _), value in found.items() if t == kind and (name is None or n == name)]
    _check(len(matches) == 1, f'{len(matches)} resources of type {kind} name {name}')
    return matches[0]


def _block(data, at):
    """One block of a version resource: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from('<HHH', data, at)
    _check(length >= 6 and at + length <= len(data), 'version block out of bounds')
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = data[at + 6:key_end].decode('utf-16-le')
    value_at = (key_end + 2 + 3) & ~3
    if kind == 1:  # text: the length counts UTF-16 units, the terminating one included
        value = data[value_at:value_at + 2 * value_length].decode('utf-16-le').rstrip('\0')
        value_end = value_at + 2 * value_length
    else:
        value = data[value_at:value_at + value_length]
        value_end = value_at + value_length
    children = []
    child = (value_end + 3) & ~3
    while child < end:
        children.append(_block(data, child))
        child = (children[-1][3] + 3) & ~3
    return key, value, children, end


def version(data):
    """The version resource: {'FileVersion': (a, b, c, d), 'ProductVersion': ...,
    'FileType': n, 'strings': {table: {key: value}}, 'Translation': [(lang, codepage)]}."""
    key, fixed, children, _ = _block(data, 0)
    _check(key == 'VS_VERSION_INFO', f'version resource key {key!r}')
    _check(len(fixed) == 52, f'fixed file information of {len(fixed)} bytes')
    fields = struct.unpack('<13I', fixed)
    _check(fields[0] == 0xFEEF04BD, 'fixed file information without its signature')

    def four(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    out = {'FileVersion': four(fields[2], fields[3]), 'ProductVersion': four(fields[4], fields[5]),
           'FileOS': fields[8], 'FileType': fields[9], 'strings': {}, 'Translation': []}
    for child_key, _, grandchildren, _ in children:
        if child_key == 'StringFileInfo':
            for table, _, strings, _ in grandchildren:
                out['strings'][table] = {k: v for k, v, _, _ in strings}
        elif child_key == 'VarFileInfo':
            for var_key, value, _, _ in grandchildren:
                if var_key == 'Translation':
                    out['Translation'] += list(struct.iter_unpack('<HH', value))
    return out


def icon_file(found, group_name):
    """The icon group `group_name` written back as a .ico file: its directory,
    then each image in the group's order."""
    group = one(found, RT_GROUP_ICON, group_name)
    reserved, kind, count = struct.unpack_from('<HHH', group)
    _check(reserved == 0 and kind == 1 and len(group) == 6 + 14 * count, 'malformed icon group')
    header = struct.pack('<HHH', 0, 1, count)
    images = []
    offset = 6 + 16 * count
    for i in range(count):
        fields = struct.unpack_from('<BBBBHHIH', group, 6 + 14 * i)
        image = one(found, RT_ICON, fields[7])
        _check(len(image) == fields[6], f'icon {fields[7]} holds {len(image)} bytes, its entry says {fields[6]}')
        header += struct.pack('<BBBBHHII', *fields[:7], offset)
        offset += len(image)
        images.append(image)
    return header + b''.join(images)
