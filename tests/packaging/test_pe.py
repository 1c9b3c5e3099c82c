"""The security properties of the built Kivelda.exe, read back from its
headers: a 64-bit image that Windows may load at a random address above
4 GiB (DYNAMIC_BASE with its relocations, HIGH_ENTROPY_VA) with data never
run as code (NX_COMPAT, no section both writable and executable), no link
time in its header, and the stack protector's failure handler linked in,
which only functions that check their stack call, from a static library:
it imports Windows' own DLLs and no run-time DLL of mingw-w64."""
import os
import struct
import sys

import packages as pk

DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT = 0x0040, 0x0020, 0x0100
RELOCS_STRIPPED = 0x0001
MEM_EXECUTE, MEM_WRITE = 0x20000000, 0x80000000
IMPORTS, BASE_RELOCATIONS = 1, 5  # data directories

exe = os.path.join(pk.WINDOWS_BUILD, 'Kivelda.exe')
if not os.path.isfile(exe):
    print(f'skipped: {exe} not built; run cmake --preset windows && cmake --build --preset windows', flush=True)
    sys.exit(77)  # SKIP_RETURN_CODE in CMakeLists.txt
with open(exe, 'rb') as f:
    data = f.read()

assert data[:2] == b'MZ', 'no MZ header'
pe, = struct.unpack_from('<I', data, 0x3c)
assert data[pe:pe + 4] == b'PE\0\0', 'no PE signature'
machine, count, stamp, _, _, optional_size, characteristics = struct.unpack_from('<HHIIIHH', data, pe + 4)
optional = pe + 24
magic, = struct.unpack_from('<H', data, optional)
assert (machine, magic) == (0x8664, 0x20b), f'machine {machine:#x}, optional header {magic:#x}: not PE32+ for x64'
dll_characteristics, = struct.unpack_from('<H', data, optional + 70)
directories = [struct.unpack_from('<II', data, optional + 112 + 8 * i) for i in range(16)]
print(f'TimeDateStamp {stamp:#x}, Characteristics {characteristics:#06x}, '
      f'DllCharacteristics {dll_characteristics:#06x}', flush=True)

for bit, name in [(DYNAMIC_BASE, 'DYNAMIC_BASE'), (HIGH_ENTROPY_VA, 'HIGH_ENTROPY_VA'), (NX_COMPAT, 'NX_COMPAT')]:
    assert dll_characteristics & bit, f'DllCharacteristics {dll_characteristics:#06x} lacks {name}'
assert not characteristics & RELOCS_STRIPPED and directories[BASE_RELOCATIONS][1], \
    'no base relocations: Windows cannot move the image, whatever DYNAMIC_BASE says'
assert stamp == 0, f'the COFF header holds a link time, {stamp:#x}'

sections = []
for i in range(count):
    name, virtual_size, address, raw_size, raw, flags = struct.unpack_from(
        '<8sIIII12xI', data, optional + optional_size + 40 * i)
    name = name.rstrip(b'\0').decode()
    sections.append((name, address, max(virtual_size, raw_size), raw))
    print(f'section {name:8} {"R" if flags & 0x40000000 else "-"}{"W" if flags & MEM_WRITE else "-"}'
          f'{"X" if flags & MEM_EXECUTE else "-"} {flags:#010x}')
    assert not (flags & MEM_WRITE and flags & MEM_EXECUTE), f'section {name} is writable and executable'


def at(rva):
    for _, address, size, raw in sections:
        if address <= rva < address + size:
            return raw + rva - address
    raise AssertionError(f'address {rva:#x} is in no section')


def text(rva):
    start = at(rva)
    return data[start:data.index(b'\0', start)].decode('ascii')


dlls, entry = [], at(directories[IMPORTS][0])
while any(struct.unpack_from('<5I', data, entry)):
    dlls.append(text(struct.unpack_from('<5I', data, entry)[3]))
    entry += 20
print('imports', ', '.join(dlls), flush=True)
assert 'KERNEL32.dll' in dlls and 'USER32.dll' in dlls, f'imports {dlls}'
runtime = [d for d in dlls if d.lower().startswith('lib')]
assert not runtime, f'Kivelda.exe needs {runtime} beside it'

# __stack_chk_fail says this when a check fails; static linking brings it
# only where compiled code calls it.
assert b'*** stack smashing detected ***' in data, 'no stack protector: its failure handler is not linked in'
print('passed')
