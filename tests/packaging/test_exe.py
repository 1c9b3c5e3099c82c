"""The resources of the built Kivelda.exe, read back from the file: the
version resource says 1.0.0.1 in its fixed part and in its Japanese string
table, the application manifest is the one in packaging/windows, and the
program's icon is the one packaging/icon/make_icon.py draws, at every size
the .ico holds."""
import os
import sys
import xml.etree.ElementTree as ET

import packages as pk
import pe_resources as pr

SOURCE = os.environ['KIVELDA_SOURCE']
exe = os.path.join(pk.WINDOWS_BUILD, 'Kivelda.exe')
if not os.path.isfile(exe):
    print(f'skipped: {exe} not built; run cmake --preset windows && cmake --build --preset windows', flush=True)
    sys.exit(77)  # SKIP_RETURN_CODE in CMakeLists.txt
with open(exe, 'rb') as f:
    found = pr.resources(f.read())
print('resources:', ', '.join(f'{t}/{n}/{lang} ({len(v)} bytes)' for (t, n, lang), v in sorted(found.items(), key=str)))

# The version resource.
info = pr.version(pr.one(found, pr.RT_VERSION, 1))
print('version resource:', info)
four = tuple(int(part) for part in pk.VERSION.split('.'))
assert info['FileVersion'] == four, f"FileVersion {info['FileVersion']}"
assert info['ProductVersion'] == four, f"ProductVersion {info['ProductVersion']}"
assert info['FileType'] == 1, f"FileType {info['FileType']}, not an application"
assert info['FileOS'] == 0x40004, f"FileOS {info['FileOS']:#x}, not Windows NT"
assert info['Translation'] == [(0x0411, 1200)], f"Translation {info['Translation']}: not Japanese in UTF-16"
table = '%04X%04X' % info['Translation'][0]
assert list(info['strings']) == [table], f"string tables {list(info['strings'])}, the translation names {table}"
strings = info['strings'][table]
for key, expected in [('FileVersion', pk.VERSION), ('ProductVersion', pk.VERSION),
                      ('ProductName', 'Kivelda'), ('OriginalFilename', 'Kivelda.exe')]:
    assert strings.get(key) == expected, f'{key} is {strings.get(key)!r}'

# The application manifest, as Windows reads it before the program starts.
manifest = pr.one(found, pr.RT_MANIFEST, 1)
with open(os.path.join(SOURCE, 'packaging/windows/Kivelda.manifest'), 'rb') as f:
    assert manifest == f.read(), 'the manifest in Kivelda.exe is not packaging/windows/Kivelda.manifest'
ns = {'v1': 'urn:schemas-microsoft-com:asm.v1', 'v3': 'urn:schemas-microsoft-com:asm.v3'}
root = ET.fromstring(manifest)
identity = root.find('v1:assemblyIdentity', ns)
assert identity is not None and identity.get('version') == pk.VERSION, 'the manifest does not say its version'
assert identity.get('processorArchitecture') == 'amd64', identity.attrib
controls = [a.attrib for a in root.iterfind('v1:dependency/v1:dependentAssembly/v1:assemblyIdentity', ns)]
assert {'name': 'Microsoft.Windows.Common-Controls', 'version': '6.0.0.0'}.items() <= controls[0].items(), controls
level = root.find('v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel', ns)
assert level is not None and level.get('level') == 'asInvoker', 'the manifest asks for more than the user has'

# The icon: Explorer shows the first icon group.
groups = [n for (t, n, _) in found if t == pr.RT_GROUP_ICON]
assert groups and groups[0] == 'MAINICON', f'icon groups {groups}'
work = pk.fresh('exe')
read_back = os.path.join(work, 'from_exe.ico')
with open(read_back, 'wb') as f:
    f.write(pr.icon_file(found, 'MAINICON'))
drawn = os.path.join(work, 'drawn.ico')
pk.run('/usr/bin/python3', os.path.join(SOURCE, 'packaging/icon/make_icon.py'), drawn)
with open(read_back, 'rb') as a, open(drawn, 'rb') as b:
    assert a.read() == b.read(), 'the icon in Kivelda.exe is not the one make_icon.py draws'
sizes = pk.run('identify', '-format', '%w ', read_back).stdout.split()
assert sizes == ['16', '24', '32', '48', '256'], f'icon sizes as another reader sees them: {sizes}'
print('passed')
