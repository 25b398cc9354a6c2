"""The layer rule: code in a layer includes only its own layer and the layers before it in
TKRX_LAYERS (top-level CMakeLists.txt); folders outside the layers (tools/, tests/, bench/,
fuzz/) may use any layer, and no layer uses them. A layer's folder may hold rooms
(platform/terminal/), whose code is the layer's and must be built as such."""

import json
import os
import pathlib
import re
import tempfile
import unittest

from tkrx_run import SOURCE

LAYER_LIST = re.compile(r"^\s*set\(\s*TKRX_LAYERS\s+([^)]*)\)", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.MULTILINE)
CODE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def layers_of(source):
    """The layers in order, lowest first, as the build lists them."""
    found = LAYER_LIST.search((source / "CMakeLists.txt").read_text())
    if found is None:
        raise ValueError("no set(TKRX_LAYERS ...) in CMakeLists.txt")
    return found.group(1).split()


def upward_includes(source):
    """Every include of a layer's code that reaches a higher layer or a folder outside the
    layers, as "file: included" lines."""
    layers = layers_of(source)
    folders = {path.name for path in source.iterdir() if path.is_dir()}
    faults = []
    for rank, layer in enumerate(layers):
        allowed = set(layers[: rank + 1])
        for path in sorted((source / layer).rglob("*")):
            if path.suffix not in CODE_SUFFIXES:
                continue
            for included in INCLUDE.findall(path.read_text(errors="replace")):
                folder = included.split("/", 1)[0]
                if "/" in included and folder in folders and folder not in allowed:
                    faults.append(f"{path.relative_to(source)}: {included}")
    return faults


def unbuilt_sources(source, compiled):
    """Every .cpp file in a layer's folder or its rooms that no compile command builds, as
    paths relative to the source tree."""
    return [str(path.relative_to(source))
            for layer in layers_of(source)
            for path in sorted((source / layer).rglob("*.cpp"))
            if str(path.resolve()) not in compiled]


def compiled_files(build):
    """The absolute paths the build's compile commands compile."""
    commands = json.loads((build / "compile_commands.json").read_text())
    return {str((pathlib.Path(entry["directory"]) / entry["file"]).resolve())
            for entry in commands}


class LayerRuleTest(unittest.TestCase):
    def test_no_layer_includes_a_higher_one(self):
        self.assertGreater(len(layers_of(SOURCE)), 1)
        self.assertEqual(upward_includes(SOURCE), [])

    def test_an_include_up_or_out_of_the_layers_is_found(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = pathlib.Path(scratch)
            (tree / "CMakeLists.txt").write_text(
                "project(x)\nset(TKRX_LAYERS\n    low\n    high)\n")
            files = {
                "low/a.h": '#include <vector>\n#include "low/b.h"\n',
                "low/b.cpp": '#include "high/c.h"\n',
                "low/deeper/d_test.cpp": '#  include "tools/e.h"\n',
                "high/c.h": '#include "low/a.h"\n#include "c_local.h"\n',
                "tools/e.h": '#include "high/c.h"\n',
            }
            for name, text in files.items():
                (tree / name).parent.mkdir(parents=True, exist_ok=True)
                (tree / name).write_text(text)
            self.assertEqual(upward_includes(tree),
                             ["low/b.cpp: high/c.h", "low/deeper/d_test.cpp: tools/e.h"])


class LayerSourcesTest(unittest.TestCase):
    def test_every_source_in_a_layer_and_its_rooms_is_built(self):
        build = pathlib.Path(os.environ.get("TKRX_BUILD", SOURCE / "build" / "sanitize"))
        if not (build / "compile_commands.json").exists():
            self.skipTest(f"no compile_commands.json in {build}")
        self.assertEqual(unbuilt_sources(SOURCE, compiled_files(build)), [])

    def test_a_source_the_build_leaves_out_is_found(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = pathlib.Path(scratch)
            (tree / "CMakeLists.txt").write_text("set(TKRX_LAYERS low high)\n")
            for name in ["low/a.cpp", "low/room/b_test.cpp", "low/room/deeper/c.cpp",
                         "high/d.cpp", "tools/e.cpp"]:
                (tree / name).parent.mkdir(parents=True, exist_ok=True)
                (tree / name).write_text("")
            built = {str((tree / name).resolve()) for name in ["low/a.cpp", "high/d.cpp"]}
            self.assertEqual(unbuilt_sources(tree, built),
                             ["low/room/b_test.cpp", "low/room/deeper/c.cpp"])


if __name__ == "__main__":
    unittest.main()
