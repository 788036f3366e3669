#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The documentation, checked where a machine can tell.

Reads README.md, CONTRIBUTING.md, CHANGELOG.md and docs/, and fails where:
- a relative link, or its #anchor, leads nowhere;
- a path of the tree, in backticks or in a command, does not exist
  (paths are written from the tree's top; build/ and dist/ are made);
- a preset named ("--preset NAME", "`NAME` preset", "presets `A` and `B`")
  is not in CMakePresets.json;
- a test in the first column of a table headed "`PRESET` tests" matches no
  test of that preset, for the preset whose build this is (a build checks
  its own table; a row whose description begins "On Debian 12 and 13" only
  where the build is on one of them);
- a text the Polish guide (docs/pl/) quotes in backticks is not one of the
  program's own texts, word for word (a %1 in them stands for a number).

Usage: tests/docs_test.py SOURCE_DIR BUILD_DIR
  (the preset is the build directory's name, as CMakePresets.json names
  them: build/default is the default preset's)
"""
import fnmatch
import json
import re
import subprocess
import sys
from pathlib import Path

source = Path(sys.argv[1]).resolve()
build = Path(sys.argv[2]).resolve()
preset = build.name
passes = failures = 0
os_release = Path("/etc/os-release").read_text() if Path("/etc/os-release").exists() else ""
on_released = re.search(r'^VERSION_ID="?(12|13)"?$', os_release, re.M) is not None


def check(what, ok, why=""):
    global passes, failures
    if ok:
        passes += 1
    else:
        failures += 1
        print(f"FAIL: {what}{': ' + why if why else ''}")


documents = [source / name for name in ("README.md", "CONTRIBUTING.md", "CHANGELOG.md")]
documents += sorted((source / "docs").rglob("*.md"))


def split(text):
    """The prose (fenced blocks blanked, line numbers kept) and the blocks."""
    prose, blocks, fenced = [], [], False
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            prose.append("")
            continue
        # Indented four spaces outside a list: a code block.
        if fenced or (line.startswith("    ") and not line.lstrip().startswith(("-", "|"))
                      and (not prose or not prose[-1].strip() or prose[-1].startswith("    "))):
            blocks.append(line)
            prose.append("    " if not fenced else "")
            continue
        prose.append(line)
    return "\n".join(prose), "\n".join(blocks)


def slug(heading):
    """The anchor GitHub gives a heading."""
    text = heading.strip().lower().replace("`", "")
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    prose, _ = split(path.read_text(encoding="utf-8"))
    return {slug(m.group(1)) for m in re.finditer(r"^#+ (.*)$", prose, re.M)}


TOP = r"(?:app|bench|calc|cmake|data|docs|fuzz|scripts|tests|tools|window|\.ci)"
ROOT_FILES = {"run.sh", "test.sh", "CMakeLists.txt", "CMakePresets.json", "LICENSE",
              "README.md", "CONTRIBUTING.md", "CHANGELOG.md", ".clang-format"}
PATH = re.compile(rf"^({TOP}/[\w./*-]*|[\w.-]+)$")

presets = {p["name"] for p in json.loads((source / "CMakePresets.json").read_text())["configurePresets"]}
tests = subprocess.run(["ctest", "--test-dir", str(build), "-N"], capture_output=True, text=True,
                       check=True).stdout
tests = [m.group(1) for m in re.finditer(r"^\s*Test\s+#\d+: (\S+)", tests, re.M)]


def program_texts():
    """The string literals of the window and the program, adjacent ones
    joined, and each line of them."""
    texts = set()
    for path in list((source / "window").glob("*.cpp")) + list((source / "window").glob("*.h")) + \
            list((source / "app").glob("*.cpp")):
        code, i, pieces, last_end = path.read_text(encoding="utf-8"), 0, [], None
        while i < len(code):
            if code.startswith("//", i):
                i = code.find("\n", i) % (len(code) + 1)
            elif code.startswith("/*", i):
                i = code.find("*/", i) + 2
            elif code[i] == "'" and not (i and code[i - 1].isalnum()):  # not 1'000
                i = code.find("'", i + (3 if code[i + 1] == "\\" else 2)) + 1
            elif code[i] == '"':
                j, literal = i + 1, ""
                while code[j] != '"':
                    if code[j] == "\\":
                        literal += {"n": "\n", "t": "\t"}.get(code[j + 1], code[j + 1])
                        j += 2
                    else:
                        literal += code[j]
                        j += 1
                if last_end is not None and not code[last_end:i].strip():
                    pieces[-1] += literal  # "a" "b" is "ab"
                else:
                    pieces.append(literal)
                i = last_end = j + 1
            else:
                if not code[i].isspace():
                    last_end = None
                i += 1
        for literal in pieces:
            texts.add(literal)
            texts.update(literal.split("\n"))
    return texts


texts = program_texts()


def is_program_text(quote):
    return any(re.fullmatch(re.escape(t).replace("%1", r"\d+"), quote) for t in texts if t)


for document in documents:
    name = document.relative_to(source)
    text = document.read_text(encoding="utf-8")
    prose, blocks = split(text)

    for m in re.finditer(r"\]\(([^)\s]+)\)", prose):
        target = m.group(1)
        if re.match(r"^[a-z]+:", target):
            continue
        file, _, anchor = target.partition("#")
        path = (document.parent / file).resolve() if file else document
        check(f"{name}: link {target}", path.exists(), "no such file")
        if anchor and path.exists() and path.suffix == ".md":
            check(f"{name}: link {target}", anchor in anchors(path), f"no heading #{anchor}")

    spans = re.findall(r"`([^`\n]+)`", prose)
    for word in " ".join(spans).split() + blocks.split():
        word = word.strip("\"'(),;:")
        word = word[2:] if word.startswith("./") else word
        if "\\" in word or not PATH.match(word) or ("/" not in word and word not in ROOT_FILES):
            continue
        found = list(source.glob(word.rstrip("/"))) if "*" in word else \
            [word] if (source / word).exists() else []
        check(f"{name}: path {word}", found, "not in the tree")

    named = re.findall(r"--preset[ =]([a-z0-9_-]+)", prose + "\n" + blocks)
    named += re.findall(r"`([a-z0-9_-]+)` presets?\b", prose)
    for listed in re.findall(r"\bpresets? ((?:`[a-z0-9_-]+`(?:, | and | or )?)+)", prose):
        named += re.findall(r"`([a-z0-9_-]+)`", listed)
    for p in named:
        check(f"{name}: preset {p}", p in presets, "not in CMakePresets.json")

    table_preset = None
    for line in prose.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else []
        if not cells:
            table_preset = None
            continue
        header = re.fullmatch(r"`([a-z0-9_-]+)` tests", cells[0])
        if header:
            table_preset = header.group(1)
            check(f"{name}: preset {table_preset}", table_preset in presets)
            continue
        if table_preset != preset or set(cells[0]) <= set("-: "):
            continue
        if len(cells) > 1 and cells[1].startswith("On Debian 12 and 13") and not on_released:
            continue
        for test in re.findall(r"`([^`]+)`", cells[0]):
            check(f"{name}: the {preset} test {test}", any(fnmatch.fnmatchcase(t, test) for t in tests),
                  "no such test in this build")

    if document.parent.name == "pl":
        for quote in spans:
            check(f"{name}: quotes `{quote}`", is_program_text(quote), "not a text of the program")

print(f"{passes} passed, {failures} failed")
sys.exit(1 if failures else 0)
