#!/usr/bin/env python3
"""Settings files checked against Python's configparser, an INI reader written independently of
ours: a file we save must read the same there, and a file it writes must read the same here.

Usage: settings_configparser_test.py [EMULATOR [ARGUMENT ...]] PATH/TO/settings_probe
A cross build's emulator, when given, runs the probe.
"""

import configparser
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROBE = []
MARKER = "\x1b"


def to_hex(text):
    return text.encode("utf-8").hex() or "-"


def from_hex(hex_text):
    return "" if hex_text == "-" else bytes.fromhex(hex_text).decode("utf-8")


def decode_value(stored):
    """Our documented encoding of values that hold line breaks."""
    if not stored.startswith(MARKER):
        return stored
    out, i = [], 1
    while i < len(stored):
        pair = stored[i:i + 2]
        if pair in ("\\\\", "\\r", "\\n"):
            out.append({"\\\\": "\\", "\\r": "\r", "\\n": "\n"}[pair])
            i += 2
        else:
            out.append(stored[i])
            i += 1
    return "".join(out)


def strict_parser():
    parser = configparser.ConfigParser(interpolation=None, delimiters=("=",), strict=True)
    parser.optionxform = str
    return parser


def run_probe(mode, path, lines):
    result = subprocess.run([*PROBE, mode, str(path)], input="".join(line + "\n" for line in lines),
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise AssertionError(f"settings_probe {mode} failed: {result.stderr}")
    return result.stdout.splitlines()


# (kind, section, ident, value as passed, text configparser must see after decoding)
WRITES = [
    ("string", "Graph", "Caption", "Growth of \u00e4 & \u20ac", "Growth of \u00e4 & \u20ac"),
    ("integer", "Graph", "Color", "-16777201", "-16777201"),
    ("string", "Axis", "Title", "[not a section]", "[not a section]"),
    ("string", "Graph", "Formula", "y=a*x^2; b", "y=a*x^2; b"),
    ("bool", "Axis", "Visible", "1", "1"),
    ("bool", "Axis", "Log", "0", "0"),
    ("string", "Graph", "Caption", "replaced in place", "replaced in place"),
    ("string", "Graph", "Note", "first\r\n[Evil]\r\nKey=1\nlast", "first\r\n[Evil]\r\nKey=1\nlast"),
    ("string", "Graph", "Path", "C:\\new\\rates", "C:\\new\\rates"),
    ("string", "Legend", "Empty", "", ""),
    ("string", "Graph", "CAPTION", "case of the ident follows the writer", "case of the ident follows the writer"),
]

REALS = [0.1 + 0.2, 1.5, -2.5e-7, 1e20, 123456789.123456789, -0.0, 6.02214076e23, 1 / 3]


class OurFileReadByConfigParser(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = Path(self.folder.name) / "saved.ini"
        commands = [" ".join([kind, to_hex(s), to_hex(i), to_hex(v)]) for kind, s, i, v, _ in WRITES]
        commands += [" ".join(["real", to_hex("Reals"), to_hex(f"R{n}"), to_hex(repr(x))]) for n, x in enumerate(REALS)]
        commands.append(" ".join(["digits4", to_hex("Reals"), to_hex("Digits"), to_hex("3.14159")]))
        run_probe("write", self.path, commands)
        self.raw = self.path.read_bytes()

    def tearDown(self):
        self.folder.cleanup()

    def expected(self):
        sections = {}
        for _, section, ident, _, seen in WRITES:
            entries = sections.setdefault(section, {})
            old = next((k for k in entries if k.upper() == ident.upper()), None)
            if old is not None:  # replaced in place under the writer's spelling
                entries = {ident if k == old else k: seen if k == old else v for k, v in entries.items()}
                sections[section] = entries
            else:
                entries[ident] = seen
        return sections

    def test_lines_end_in_crlf_and_the_file_starts_with_its_first_header(self):
        self.assertTrue(self.raw.startswith(b"[Graph]\r\n"))
        self.assertTrue(self.raw.endswith(b"\r\n"))
        self.assertNotIn(b"\n", self.raw.replace(b"\r\n", b""))
        self.assertNotIn(b"\r", self.raw.replace(b"\r\n", b""))

    def test_sections_keys_and_values_read_alike(self):
        parser = strict_parser()  # strict: a duplicate section or key is an error
        parser.read_string(self.raw.decode("utf-8"))
        self.assertEqual(parser.sections(), ["Graph", "Axis", "Legend", "Reals"])
        for section, entries in self.expected().items():
            got = {k: decode_value(v) for k, v in parser.items(section)}
            self.assertEqual(list(got), list(entries), section)
            self.assertEqual(got, entries, section)

    def test_reals_use_a_point_and_fourteen_digits(self):
        parser = strict_parser()
        parser.read_string(self.raw.decode("utf-8"))
        for n, x in enumerate(REALS):
            text = parser["Reals"][f"R{n}"]
            self.assertNotIn(",", text)
            self.assertEqual(float(text), float("%.14g" % x), text)
        self.assertEqual(parser["Reals"]["Digits"], "3.14")


class ConfigParserFileReadByUs(unittest.TestCase):
    def test_values_read_alike(self):
        parser = configparser.ConfigParser(interpolation=None, delimiters=("=",))
        parser.optionxform = str
        parser["Graph"] = {"Caption": "From Python \u00e4", "Formula": "y=a*x", "Empty": ""}
        parser["Axis"] = {"Min": "-5", "Point.Size": "5"}
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "python.ini"
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                parser.write(out, space_around_delimiters=False)
            queries = [("GRAPH", "caption"), ("Graph", "Formula"), ("Graph", "Empty"), ("Axis", "Min"),
                       ("Axis", "Point"), ("Axis", "Caption"), ("Missing", "Min")]
            answers = run_probe("read", path, [f"{to_hex(s)} {to_hex(i)}" for s, i in queries])
        got = [None if a == "?" else from_hex(a) for a in answers]
        self.assertEqual(got, ["From Python \u00e4", "y=a*x", "", "-5", None, None, None])


if __name__ == "__main__":
    PROBE = sys.argv[1:]
    del sys.argv[1:]
    unittest.main(verbosity=2)
