#!/usr/bin/env python3
"""Plants each kind of fault in a scratch tree and runs check_layers.py on it as CTest does."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def run(*arguments):
    return subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True)


def plant(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "wb") as file:
            file.write(text if isinstance(text, bytes) else text.encode())


# (case, files, the start of each violation line in order; none means the tree passes)
CASES = [
    ("each folder includes what its row allows", {
        "engine/math/vector3.h": '#include <vector>\n#include "engine/math/mathf.h"\n',
        "engine/math/mathf.h": "",
        "sdk/ads/mediation.h": '#include "engine/math/vector3.h"\n',
        "core/di/context.cpp": '#include "sdk/ads/mediation.h"\n#include "engine/math/vector3.h"\n',
        "levels/level.cpp": '#include "levels/area.h"\n#include "flow/flow_signals.h"\n',
        "app/main.cpp": '#include "content/scenes.h"\n#include "levels/level_flow/installer.h"\n',
        "tests/levels/level_test.cpp": '#include "app/modules.h"\n#include "bench/fixture.h"\n',
    }, []),
    ("engine includes core", {
        "engine/scene/scene.cpp": '#include "engine/scene/scene.h"\n#include "core/di/context.h"\n',
    }, ['engine/scene/scene.cpp:2: includes "core/di/context.h": engine/ may include only engine/']),
    ("saves includes levels", {
        "saves/bson.cpp": '#include "saves/bson.h"\n\n#include "levels/level.h"\n',
    }, ['saves/bson.cpp:3: includes "levels/level.h": saves/ may include only core/, engine/, saves/, sdk/']),
    ("levels includes levels/level_flow", {
        "levels/level_provider.cpp": '#include "levels/level_flow/vorpelquist_installer.h"\n',
    }, ['levels/level_provider.cpp:1: includes "levels/level_flow/vorpelquist_installer.h": levels/ may '
        "include only configs/, core/, engine/, flow/, levels/, saves/, sdk/, wallet/; not levels/level_flow/"]),
    ("levels/level_flow includes race, levels and itself", {
        "levels/level_flow/installer.cpp":
            '#include "race/race.h"\n#include "levels/level.h"\n#include "levels/level_flow/installer.h"\n',
    }, []),
    ("levels/level_flow includes debug", {
        "levels/level_flow/installer.cpp": '#include "debug/cheats.h"\n',
    }, ['levels/level_flow/installer.cpp:1: includes "debug/cheats.h"']),
    ("content includes app, app includes tests, tools includes bench", {
        "content/scenes.cpp": '#include "presentation/hud.h"\n#include "app/modules.h"\n',
        "app/main.cpp": '#include "tests/support/game_boot.h"\n',
        "tools/pack.cpp": '#include "app/modules.h"\n#include "bench/fixture.h"\n',
    }, ['app/main.cpp:1: includes "tests/support/game_boot.h": app/ may include anything but bench/, tests/, tools/',
        'content/scenes.cpp:2: includes "app/modules.h"',
        'tools/pack.cpp:2: includes "bench/fixture.h"']),
    ("a folder with no row", {
        "physics2/world.cpp": '#include "engine/math/vector3.h"\n',
        "physics2/shapes/box.h": "",
    }, ["physics2/shapes/box.h: no row for folder physics2/: add it to the table in "
        "tests/architecture/check_layers.py and the README's Layout section"]),
    ("<coroutine> outside its wrapper", {
        "engine/loop/coroutine.h": "#include <coroutine>\n",
        "engine/loop/task.h": '#include "engine/loop/coroutine.h"\n#  include  <coroutine>\n',
    }, ["engine/loop/task.h:2: includes <coroutine>: only engine/loop/coroutine.h may"]),
    ("std::ranges, std::views and ranges:: in code", {
        "core/a.cpp": "std::ranges::sort(items);\nauto odd = items | std::views::filter(isOdd);\n"
                      "using namespace std;\nranges::fill(items, 0);\nstd::swap_ranges(a, b, c);\n",
    }, ["core/a.cpp:1: uses std::ranges, which the browser toolchain's C++ library lacks",
        "core/a.cpp:2: uses std::views", "core/a.cpp:4: uses ranges"]),
    ("std::bit_cast", {
        "saves/bson.cpp": "const auto bits = std::bit_cast<std::uint64_t>(value);\n",
    }, ["saves/bson.cpp:1: uses std::bit_cast"]),
    ("comments and literals are not code", {
        "engine/a.cpp": "// std::ranges::sort(items);\n/* #include \"core/x.h\"\n   std::bit_cast */\n"
                        "Log(\"std::ranges is missing\");  /* std::views */ int n = 1'000;  // std::ranges\n"
                        "auto quote = '\"';  // std::ranges\nauto json = R\"({\"a\": \"//\"})\";  // std::ranges\n",
    }, []),
    ("a literal does not hide the code after it", {
        "engine/a.cpp": 'auto url = "http://host/*"; std::ranges::sort(items);\n'
                        'auto json = R"x("// )" )x"; std::bit_cast<int>(f);\n'
                        '#include "core/x.h" // a trailing comment\n'
                        "int n = 1'000; std::ranges::fill(items, n);\n",
    }, ["engine/a.cpp:1: uses std::ranges", "engine/a.cpp:2: uses std::bit_cast",
        'engine/a.cpp:3: includes "core/x.h"', "engine/a.cpp:4: uses std::ranges"]),
    ("includes relative to the including file", {
        "tests/engine/math/vector_test.cpp": '#include "math_matchers.h"\n',
        "tests/engine/math/math_matchers.h": "",
        "engine/math/vector3.cpp": '#include "../../core/di/context.h"\n#include "generated_version.h"\n',
        "core/di/context.h": "",
    }, ['engine/math/vector3.cpp:1: includes "../../core/di/context.h" (core/di/context.h): engine/']),
    ("a file that is not UTF-8 is reported and still checked", {
        "engine/a.cpp": b'// caf\xe9\n#include "core/x.h"\n',
    }, ["engine/a.cpp:1: not UTF-8", 'engine/a.cpp:2: includes "core/x.h"']),
]


class CheckLayersTest(unittest.TestCase):
    def check(self, files):
        """The exit status, the violation lines and the summary line for a tree of files."""
        with tempfile.TemporaryDirectory() as root:
            plant(root, files)
            result = run(root)
        *problems, summary = result.stdout.splitlines()
        return result.returncode, problems, summary

    def test_cases(self):
        for case, files, expected in CASES:
            with self.subTest(case):
                status, problems, summary = self.check(files)
                self.assertEqual([problem[:len(start)] for problem, start in zip(problems, expected)], expected)
                self.assertEqual(len(problems), len(expected), problems)
                self.assertEqual(summary.split(", ")[1], f"{len(expected)} violations")
                self.assertEqual(status, 1 if expected else 0)

    def test_build_data_and_hidden_folders_are_not_read(self):
        forbidden = '#include "app/main.h"\n'
        status, problems, summary = self.check({
            "engine/a.h": "", "engine/loop/b.cpp.in": "", "engine/notes.txt": forbidden,
            "build/engine/a.cpp": forbidden, "build-asan/engine/a.cpp": forbidden,
            "resources/Levels/a.h": forbidden, "scripts/a.cpp": forbidden,
            ".git/a.h": forbidden, "engine/.cache/a.h": forbidden,
        })
        self.assertEqual((status, problems, summary), (0, [], "checked 2 files, 0 violations"))

    def test_a_deep_tree_is_walked(self):
        with tempfile.TemporaryDirectory() as root:
            folders = [os.path.join(root, "tests", *["d"] * depth) for depth in range(1200)]
            for folder in folders:
                os.mkdir(folder)
            plant(folders[-1], {"a.cpp": "#include <coroutine>\n"})
            try:
                result = run(root)
            finally:
                os.remove(os.path.join(folders[-1], "a.cpp"))
                for folder in reversed(folders):
                    os.rmdir(folder)
        self.assertEqual(result.stdout.splitlines()[-1], "checked 1 files, 1 violations")

    def test_command_line(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run(os.path.join(root, "missing")).returncode, 2)
        self.assertEqual(run().returncode, 2)
        usage = run("--help")
        self.assertEqual(usage.returncode, 0)
        self.assertIn("ROOT", usage.stdout)


if __name__ == "__main__":
    unittest.main()
