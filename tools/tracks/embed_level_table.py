#!/usr/bin/python3
"""Writes the level table as a C++ string literal for the game (Classes/race/LevelTableCsv.inc).

Run it after every change to levels.csv; test_tracks fails while the two differ.
"""

import argparse
import sys

DELIMITER = 'levels'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--table', required=True, help='level table (CSV)')
    parser.add_argument('--out', required=True, help='the .inc file to write')
    args = parser.parse_args()
    with open(args.table, newline='') as table:
        text = table.read()
    if ')%s"' % DELIMITER in text:
        sys.exit('the table holds the literal\'s closing delimiter')
    with open(args.out, 'w', newline='\n') as out:
        out.write('// Written by tools/tracks/embed_level_table.py from tools/tracks/levels.csv; do not edit.\n')
        out.write('R"%s(%s)%s"\n' % (DELIMITER, text, DELIMITER))
    return 0


if __name__ == '__main__':
    sys.exit(main())
