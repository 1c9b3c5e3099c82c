"""What an X client holds on the server (windows, graphics contexts, fonts,
pixmaps, pictures, cursors...), read with xrestop, and its open files."""

import os
import subprocess

COUNTED = ("windows", "GCs", "fonts", "pixmaps", "pictures", "glyphsets", "colormaps", "passive grabs", "cursors")


def client_resources(env, window_id):
    """The resource counts of the X client that made window `window_id`."""
    out = subprocess.run(["xrestop", "-b", "-m", "1"], env=env, capture_output=True, text=True, check=True).stdout
    blocks, block = [], None
    for line in out.splitlines():
        if not line.startswith("\t"):
            block = {}
            blocks.append(block)
        elif block is not None and ":" in line:
            key, value = line.strip().split(":", 1)
            block[key.strip()] = value.strip()
    for block in blocks:
        base, mask = int(block.get("res_base", "0"), 16), int(block.get("res_mask", "0"), 16)
        if base and window_id & ~mask == base:
            return {name: int(block[name]) for name in COUNTED}
    raise AssertionError(f"no X client holds window {window_id:#x}")


def open_files(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def grown(before, after):
    """The counts that grew, as 'name a -> b'."""
    return [f"{name} {before[name]} -> {after[name]}" for name in before if after[name] > before[name]]
