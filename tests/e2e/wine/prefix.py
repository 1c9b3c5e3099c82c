"""Makes the Wine prefix and the Japanese locale in the build tree, once:
later runs find the stamp and do nothing. The prefix is booted with the
Japanese locale active, so Wine's menus and captions get Japanese fonts.
"""
import os
import shutil
import subprocess

import kivelda_wine as kw

kw.skip_unless_built()
env = kw.wine_environment()
lock = kw.hold_prefix()
stamp = os.path.join(kw.BUILD, 'prefix.done')
if not os.path.exists(stamp):
    locale = os.path.join(kw.BUILD, 'locale')
    os.makedirs(locale, exist_ok=True)
    subprocess.run(['localedef', '-i', 'ja_JP', '-f', 'UTF-8', os.path.join(locale, 'ja_JP.UTF-8')], check=True)
    shutil.rmtree(env['WINEPREFIX'], ignore_errors=True)
    env.pop('DISPLAY', None)  # nothing to show while it boots
    subprocess.run([kw.WINE, 'wineboot', '-i'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    # Without a window manager, Wine's own frames; hiding a window otherwise stalls.
    subprocess.run([kw.WINE, 'reg', 'add', r'HKCU\Software\Wine\X11 Driver', '/v', 'Managed', '/d', 'N', '/f'],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    # Wine 10 draws its menus in Tahoma, linked for Japanese to MS UI Gothic,
    # which Linux lacks: the menu bar showed boxes. IPA P Gothic stands in for
    # it: proportional, as MS UI Gothic is, and the face the program itself
    # takes for its MS PGothic (which now finds MS UI Gothic installed).
    subprocess.run([kw.WINE, 'reg', 'add', r'HKCU\Software\Wine\Fonts\Replacements', '/v', 'MS UI Gothic',
                    '/d', 'IPAPGothic', '/f'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    # A crash prints its backtrace to the log instead of waiting in a dialog.
    subprocess.run([kw.WINE, 'reg', 'add', r'HKCU\Software\Wine\WineDbg', '/v', 'ShowCrashDialog', '/t', 'REG_DWORD',
                    '/d', '0', '/f'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    subprocess.run([kw.WINESERVER, '-w'], env=env, check=True)
    fonts = os.path.join(env['WINEPREFIX'], 'drive_c', 'windows', 'Fonts')
    shutil.copy('/usr/share/wine/fonts/marlett.ttf', fonts)  # caption button glyphs
    open(stamp, 'w').close()
print('prefix ready:', env['WINEPREFIX'])
