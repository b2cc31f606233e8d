#!/usr/bin/env python3
"""Writes the creation script of the nutrition encyclopedia's food table.

Reads the committed source table (tab-separated, 26 columns per food, "\\N" for a missing
value, "#" lines are comments) and writes one SQL text: the CREATE statement of swyy512
followed by one insert per food, back to back, in the source's order. Energy stands bare,
every other value in single quotes (a quote inside doubled), missing values as null.

    make-food-table.py SOURCE.tsv OUT.sql
"""
import sys

COLUMNS = ("swmc swfl rl dbz zf tshhw ssqw wssA hlbs shcdl las hhs ys wssC wssE dgc "
           "Jia Na Gai Mei Tie Meng Xin Tong Lin Xi").split()
CREATE = ("CREATE TABLE swyy512(swmc text,swfl text,rl text,dbz,zf text,tshhw text,ssqw text,wssA text,"
          "hlbs text,shcdl text,las text,hhs text,ys text,wssC text,wssE text,dgc text,Jia text,Na text,"
          "Gai text,Mei text,Tie text,Meng text,Xin text,Tong text,Lin text,Xi text);")


def literal(column, value):
    if value == "\\N":
        return "null"
    if column == "rl":
        float(value)  # a number, or the source is broken
        return value
    return "'" + value.replace("'", "''") + "'"


def main(source, out):
    statements = [CREATE]
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            values = line.split("\t")
            if len(values) != len(COLUMNS):
                sys.exit(f"{source}:{number}: {len(values)} values, {len(COLUMNS)} expected")
            statements.append("insert into [swyy512] values(" +
                              ", ".join(literal(c, v) for c, v in zip(COLUMNS, values)) + ");")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(statements))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
