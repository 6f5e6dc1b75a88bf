#!/usr/bin/env python3
"""Prints a workbook's sheets and cells as JSON, read by openpyxl, a reader independent of the
code that wrote the file. Exit code 3 when openpyxl is not installed."""
import json
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(3)


def cell_of(cell):
    value = cell.value
    if cell.is_date:
        kind = "date"
        value = value.isoformat()
    elif isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, (int, float)):
        kind = "number"
    else:
        kind = "text"
    return {"type": kind, "value": value, "format": cell.number_format, "bold": bool(cell.font.b)}


book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = cell_of(cell)
    sheets.append({"name": sheet.title, "maxRow": sheet.max_row, "cells": cells})
properties = {"title": book.properties.title, "author": book.properties.creator}
json.dump({"sheets": sheets, "properties": properties}, sys.stdout)
