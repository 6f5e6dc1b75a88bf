#!/usr/bin/env python3
"""Writes the translator target's seed corpus, one file per statement named by the SHA-1 of
its text: every statement the module ships, as the fuzz preset's shipped_statements program
takes them from the module's own code, and every statement of the translator tests.

Usage: fuzz/seed-translator-corpus.py OUTPUT_FOLDER [--program PATH]

PATH is the shipped_statements program, by default build/fuzz/fuzz/shipped_statements
(cmake --build build/fuzz --target shipped_statements).
"""
import argparse
import hashlib
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
parser = argparse.ArgumentParser(description="Writes the translator target's seed corpus.")
parser.add_argument("output", type=pathlib.Path, help="folder the statement files are written to")
parser.add_argument("--program", type=pathlib.Path, default=root / "build/fuzz/fuzz/shipped_statements",
                    help="the shipped_statements program (default: %(default)s)")
arguments = parser.parse_args()
out = arguments.output
out.mkdir(parents=True, exist_ok=True)

# The shipped statements: the program writes them and says how many.
if not arguments.program.is_file():
    sys.exit(f"{arguments.program} not found: build it with "
             "`cmake --build build/fuzz --target shipped_statements` or name it with --program")
subprocess.run([str(arguments.program), str(out)], check=True)

# The translator tests' statements: string literals that begin a statement.
literal = re.compile(r'"((?:SELECT|INSERT|DELETE|UPDATE|BEGIN|SET ROLE|MERGE|WITH|DECLARE)\b(?:[^"\\]|\\.)*)"', re.I)
statements = []
for source in sorted((root / "tests/hostdb/translator").glob("*.cpp")):
    for text in literal.findall(source.read_text(encoding="utf-8")):
        statements.append(text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8"))

# The dialect case files' statements (tests/hostdb/translator/cases/README.md): the lines of a
# record after its header and bind values, up to '----', and a statement record's check query.
for source in sorted((root / "tests/hostdb/translator/cases").glob("*.test")):
    for record in re.split(r"\n\s*\n", source.read_text(encoding="utf-8")):
        lines = [line for line in record.split("\n") if line and not line.startswith("#")]
        if not lines:
            continue
        body = lines[1:]
        while body and body[0].startswith(":"):
            body.pop(0)
        sections = [[]]
        for line in body:
            if line == "----":
                sections.append([])
            else:
                sections[-1].append(line)
        statements.append("\n".join(sections[0]))
        if lines[0].startswith("statement ") and len(sections) > 2:
            statements.append("\n".join(sections[1]))

for statement in statements:
    data = statement.strip().encode("utf-8")
    (out / hashlib.sha1(data).hexdigest()).write_bytes(data)
print(f"{len(statements)} translator test statements; {len(list(out.iterdir()))} distinct files in {out}")
