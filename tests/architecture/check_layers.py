#!/usr/bin/env python3
"""Checks the tree's include directions and the browser build's portability rules.

Reads every C++ header and source under ROOT (*.h, *.cpp and the CMake templates *.h.in,
*.cpp.in), skipping hidden folders and the top folders build*/, resources/ and scripts/, which
hold no code of ours. A file breaks the rules when it
  - includes a folder its own folder's row in LAYERS does not allow,
  - sits in a top folder that has no row,
  - includes <coroutine> anywhere but engine/loop/coroutine.h, which wraps it,
  - uses std::ranges, std::views (or ranges::, views:: after a using) or std::bit_cast, which the
    browser toolchain's C++ library lacks,
  - cannot be read, or is not UTF-8 (it is then checked with the bad bytes replaced);
and a folder breaks them when it cannot be listed.
Comments and string literals are not read as code.

Includes are project-relative ("engine/math/vector3.h"). A quoted include whose first folder has
no row and holds no file checked ("math_matchers.h", "../x.h") is taken relative to the including
file when that file exists, as the compiler would, and is otherwise a generated file and skipped.

Prints one line per violation, then "checked N files, M violations". Exit status: 0 when there are
none, 1 when there are, 2 when ROOT is not a folder.
"""

import argparse
import os
import posixpath
import re
import sys


def row(allowed, refused=""):
    """A row of LAYERS: the folders a folder may include, and sub-folders of those it may not.
    "*" stands for every folder."""
    return [("" if name == "*" else name) for name in allowed.split()], refused.split()


# What the code in each folder may include. A file takes the row of the longest key prefixing its
# folder; an include is allowed when the longest entry of that row prefixing it is an allowed one.
LAYERS = {
    "engine": row("engine"),
    "sdk": row("sdk engine"),
    "core": row("core engine sdk"),
    "configs": row("configs core engine sdk"),
    "saves": row("saves core engine sdk"),
    "ui": row("ui core engine sdk"),
    "sounds": row("sounds flow ui configs saves core engine sdk"),
    "wallet": row("wallet ui configs saves core engine sdk"),
    "flow": row("flow ui configs saves core engine sdk"),
    "ads": row("ads flow ui sounds configs saves core engine sdk"),
    "analytics": row("analytics flow configs saves core engine sdk"),
    "levels": row("levels flow wallet configs saves core engine sdk", refused="levels/level_flow"),
    "race": row("race levels flow wallet configs saves core engine sdk", refused="levels/level_flow"),
    "presentation": row("presentation race levels ui wallet sounds flow configs saves core engine sdk",
                        refused="levels/level_flow"),
    "levels/level_flow": row("levels/level_flow levels race presentation ui ads analytics sounds wallet "
                             "flow configs saves core engine sdk"),
    "debug": row("debug levels/level_flow presentation race levels ui ads analytics sounds wallet flow "
                 "configs saves core engine sdk"),
    "content": row("*", refused="app tests bench tools"),
    "app": row("*", refused="tests bench tools"),
    "tools": row("*", refused="tests bench"),
    "tests": row("*"),
    "bench": row("*"),
}

SOURCE_SUFFIXES = (".h", ".cpp", ".h.in", ".cpp.in")
NOT_CODE = {"resources", "scripts"}  # top folders of data and shell scripts
COROUTINE_WRAPPER = "engine/loop/coroutine.h"

# One left-to-right pass over a file. Include directives are kept as they are; comments become
# blanks and string and character literals empty ones, their newlines kept so line numbers hold.
# Every alternative runs to its end or to the end of the text, so the pass is linear.
TOKENS = re.compile(r"""
    (?P<include> ^[ \t]*\#[ \t]*include[ \t]*(?:"[^"\n]*"|<[^>\n]*>) )
  | (?P<comment> //[^\n]* | /\*[\s\S]*?(?:\*/|\Z) )
  | (?<!\w)(?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s"]{0,16})\( [\s\S]*? (?:\)(?P=delimiter)"|\Z)
  | "(?:\\[\s\S]|[^"\\\n])*"?
  | (?<!\w)'(?:\\[\s\S]|[^'\\\n])*'?  # not after a digit: 1'000 is a number
""", re.MULTILINE | re.VERBOSE)
INCLUDE = re.compile(r'[ \t]*#[ \t]*include[ \t]*(?:"(?P<quoted>[^"\n]*)"|<(?P<system>[^>\n]*)>)')
MISSING_IN_BROWSER = re.compile(r"\bstd::(?:ranges|views|bit_cast)\b|(?<![\w:])(?:ranges|views)::")


def code_of(text):
    def keep_code(match):
        if match.group("include"):
            return match.group(0)
        newlines = "\n" * match.group(0).count("\n")
        if match.group("comment"):
            return newlines or " "
        return '""' + newlines
    return TOKENS.sub(keep_code, text)


def longest_prefix(path, prefixes):
    """The longest of prefixes that is path or one of its parent folders ("" prefixes all)."""
    matching = [p for p in prefixes if p == "" or path == p or path.startswith(p + "/")]
    return max(matching, key=len, default=None)


def rule_of(folder):
    allowed, refused = LAYERS[folder]
    names = lambda prefixes: ", ".join(sorted(p + "/" for p in prefixes))
    if "" in allowed:
        return f"{folder}/ may include anything but {names(refused)}"
    return f"{folder}/ may include only {names(allowed)}" + (f"; not {names(refused)}" if refused else "")


def walk(root, problems):
    """The project-relative paths of the C++ files under root, by name. Uses a stack, not
    recursion, so no depth is too deep; symbolic links to folders are not followed."""
    files, folders = [], [""]
    while folders:
        folder = folders.pop()
        try:
            with os.scandir(os.path.join(root, folder)) as entries:
                entries = sorted(entries, key=lambda entry: entry.name)
        except OSError as error:
            problems.append(f"{folder or '.'}/: cannot be listed: {error.strerror}")
            continue
        for entry in entries:
            path = posixpath.join(folder, entry.name)
            if entry.is_dir(follow_symlinks=False):
                top_skipped = not folder and (entry.name.startswith("build") or entry.name in NOT_CODE)
                if not (entry.name.startswith(".") or top_skipped):
                    folders.append(path)
            elif entry.is_file() and entry.name.endswith(SOURCE_SUFFIXES):
                files.append(path)
    return sorted(files)


def read(root, path, problems):
    try:
        with open(os.path.join(root, path), "rb") as file:
            data = file.read()
    except OSError as error:
        problems.append(f"{path}: cannot be read: {error.strerror}")
        return ""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as error:
        line = data.count(b"\n", 0, error.start) + 1
        problems.append(f"{path}:{line}: not UTF-8; checked with the bad bytes replaced")
        return data.decode("utf-8", errors="replace")


def target_of(root, path, include, tops):
    """The project-relative file a quoted include names, or None for a generated one."""
    if include.split("/")[0] not in tops:
        include = posixpath.join(posixpath.dirname(path), include)
        if not os.path.isfile(os.path.join(root, include)):
            return None
    return posixpath.normpath(include)


def check_file(root, path, text, folder, tops):
    """The violations in one file whose row is LAYERS[folder] (None: no row, so no include rules)."""
    allowed, refused = LAYERS[folder] if folder else ([], [])
    problems = []
    for number, line in enumerate(code_of(text).split("\n"), start=1):
        where = f"{path}:{number}"
        include = INCLUDE.match(line)
        written = include and include.group("quoted")
        target = target_of(root, path, written, tops) if written and folder else None
        if target and longest_prefix(target, allowed + refused) not in allowed:
            shown = f'"{written}"' + ("" if target == written else f" ({target})")
            problems.append(f"{where}: includes {shown}: {rule_of(folder)}")
        if include and (include.group("system") or "").strip() == "coroutine" and path != COROUTINE_WRAPPER:
            problems.append(f"{where}: includes <coroutine>: only {COROUTINE_WRAPPER} may; include that")
        missing = MISSING_IN_BROWSER.search(line)
        if missing:
            problems.append(f"{where}: uses {missing.group(0).rstrip(':')}, "
                            "which the browser toolchain's C++ library lacks")
    return problems


def check(root):
    """The number of files checked and one line per violation."""
    problems = []
    files = walk(root, problems)
    tops = {folder.split("/")[0] for folder in LAYERS} | {path.split("/")[0] for path in files if "/" in path}
    rowless = set()  # top folders already reported, once each
    for path in files:
        folder = longest_prefix(posixpath.dirname(path), LAYERS)
        top = path.split("/")[0] if "/" in path else "."
        if folder is None and top not in rowless:
            rowless.add(top)
            problems.append(f"{path}: no row for folder {top}/: add it to the table in "
                            "tests/architecture/check_layers.py and the README's Layout section")
        problems += check_file(root, path, read(root, path, problems), folder, tops)
    return len(files), problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", metavar="ROOT", help="the top of the source tree")
    root = parser.parse_args().root
    if not os.path.isdir(root):
        parser.error(f"{root} is not a folder")
    count, problems = check(root)
    for problem in problems:
        print(problem)
    print(f"checked {count} files, {len(problems)} violations")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
