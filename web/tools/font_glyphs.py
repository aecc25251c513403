#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII and any other
character that appears in the game's sources or data files. The page's fonts
are cut down to these (pyftsubset --text-file)."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder, patterns in (("src", ("*.cpp", "*.h")), ("assets", ("*.json",))):
    for pattern in patterns:
        for path in (root / folder).rglob(pattern):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
sys.stdout.write("".join(sorted(chars)))
