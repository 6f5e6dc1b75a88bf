#!/usr/bin/env python3
"""Writes the translator target's seed corpus: every statement the module ships (the R01
statements, the data module's) and every statement of the translator tests, one file each.

Usage: fuzz/seed-translator-corpus.py OUTPUT_FOLDER
"""
import hashlib
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
out = pathlib.Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

statements = []
# Raw string statements of the report: R"sql( ... )sql".
for source in sorted((root / "src/reports/r01").glob("*Statements.cpp")):
    statements += re.findall(r'R"sql\((.*?)\)sql"', source.read_text(encoding="utf-8"), re.S)
# String literals that begin a statement, in the data module and the translator tests.
literal = re.compile(r'"((?:SELECT|INSERT|DELETE|UPDATE|BEGIN|SET ROLE|MERGE|WITH|DECLARE)\b(?:[^"\\]|\\.)*)"', re.I)
sources = sorted((root / "src/data").glob("*.cpp")) + sorted((root / "tests/hostdb/translator").glob("*.cpp"))
for source in sources:
    for text in literal.findall(source.read_text(encoding="utf-8")):
        statements.append(text.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8"))

for statement in statements:
    data = statement.strip().encode("utf-8")
    (out / hashlib.sha1(data).hexdigest()).write_bytes(data)
print(f"{len(statements)} statements, {len(list(out.iterdir()))} distinct files in {out}")
