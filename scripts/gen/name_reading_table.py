#!/usr/bin/env python3
"""The table of how names are read, on the tuning and held-out corpora of names.

Usage: name_reading_table.py WORKDIR TEST_PROGRAM [--rebuild] [--before OLD_TEST_PROGRAM]
WORKDIR as for name_reading_corpus.py (built there first when missing, or with --rebuild built
again from the downloaded packages); TEST_PROGRAM the test
program of tests/core/text (build/test/tests/test_core_text), whose NameReadingCorpus tests
measure the whole corpus that ZB_NAME_READING_CORPUS names. Prints a Markdown table: for UTF-8
names, how many a folder of UTF-8 names ("alone") and a folder beside a GBK-only name misread (names
of one letter apart); for GBK names, how many read right. With --before, each figure that differs
is shown as "before → after", OLD_TEST_PROGRAM being the same test program built from the code
before a change (the corpora and the tests of this tree).

Corpora: tune and tune2 (the rule and its tables were shaped on them), held and fresh (held out
once, since looked at), held3 (made for the measurement of the rule of tune2, measured once; its
one misread GBK name of zh_CN was then looked at), held4 (measured once after the mend that
followed, then looked at), held5 (measured once, after the change that followed), held6 (measured
once for the weight of a folder's other names: GBK names in folders of several GBK names), held7
(measured once for the weighing of modifier letters and odd Latin letters by their GBK readings'
commonness and of Chinese words beside a sign), held8 and held9 (each measured once for a change made
after the one before was looked at), held10 (a clean measurement of the rule as held9 left it, then
looked at), held11 (measured once for the change made after held10, then looked at), held12
(measured once for the change made after held11, then looked at), held13 (measured once for the
change made after held12, then looked at), held14 (measured once for the change made after held13, then
looked at), held15 (measured once for the change made after held14, then looked at) and held16
(measured once for the rule of the tenth round with the lone-letter table counted on held15 too, then
looked at), held17 (measured once for the change made after held16, then looked at), held18
(measured once for the changes made after held17, then looked at), held19 (measured once for the
changes made after held18), held20 (measured once for the same rule, nothing changed after held19,
then looked at) and held21 (measured once for the change made after held20).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from name_reading_corpus import EXTRA_LANGS, LANGS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CORPORA = ('tune', 'held', 'fresh', 'tune2', 'held3', 'held4', 'held5', 'held6', 'held7', 'held8', 'held9', 'held10',
           'held11', 'held12', 'held13', 'held14', 'held15', 'held16',
           'held17', 'held18', 'held19', 'held20', 'held21')
UTF8_FILES = ('emoji-names.txt', 'real-names.txt', 'sign-names.txt')
FOLDER_SIZE = 8  # kNamesInAGbkFolder of tests/core/text/NameReadingCorpusTest.cpp


def rows(program, folder):
    run = subprocess.run([program, '--gtest_filter=NameReadingCorpus.*'], capture_output=True, text=True,
                         env=dict(os.environ, ZB_NAME_READING_CORPUS=folder))
    found = {}
    for line in run.stdout.splitlines():
        if line.startswith('row|'):
            parts = line.split('|')
            found[parts[1]] = [int(p) for p in parts[2:]]
    return found


def percent(part, whole):
    return f'{100.0 * part / whole:.4f}%' if whole else '-'


def cell(before, after, show):
    return show(after) if before is None or show(before) == show(after) else f'{show(before)} → {show(after)}'


def main():
    work, program = sys.argv[1], sys.argv[2]
    before_program = sys.argv[sys.argv.index('--before') + 1] if '--before' in sys.argv else None
    if '--rebuild' in sys.argv[3:] or not all(os.path.isdir(os.path.join(work, c, 'names')) for c in CORPORA):
        subprocess.run([sys.executable, os.path.join(HERE, 'name_reading_corpus.py'), work], check=True,
                       stdout=sys.stderr)  # the table alone on the output
    measured = {c: rows(program, os.path.join(work, c, 'names')) for c in CORPORA}
    before = {c: rows(before_program, os.path.join(work, c, 'names')) if before_program else {} for c in CORPORA}
    print('| UTF-8 names | corpus | names | misread alone | misread beside a GBK-only name | '
          'names of one letter | of them misread beside | misread in a folder of GBK names (all) |')
    print('|---|---|---|---|---|---|---|---|')
    for key in measured['held']:
        if key.startswith('names-') or key in UTF8_FILES:
            for corpus in CORPORA:
                n, alone, beside, one, oneBeside = measured[corpus][key][:5]
                # A program from before folders of GBK names were told apart reads them as beside.
                in_gbk_names = (measured[corpus][key] + [beside + oneBeside])[5]
                old = before[corpus].get(key, [None] * 5)
                old = old + [None if old[2] is None else old[2] + old[4]] * (6 - len(old))
                print(f'| {key[:-4]} | {corpus} | {n} | {cell(old[1], alone, str)} | '
                      f'{cell(old[2], beside, lambda b: f"{b} ({percent(b, n)})")} | {one} | '
                      f'{cell(old[4], oneBeside, str)} | '
                      f'{cell(old[5], in_gbk_names, lambda b: f"{b} ({percent(b, n + one)})")} |')
    print()
    print('| GBK names | corpus | names | read right alone | read right beside a GBK-only name | '
          f'read right in a folder of {FOLDER_SIZE} GBK names |')
    print('|---|---|---|---|---|---|')
    for key in measured['held']:
        if not (key.startswith('names-') or key in UTF8_FILES):
            for corpus in CORPORA:
                if key.startswith('single') and corpus != 'tune':
                    continue  # the same 6763 characters
                n, alone, beside, in_folder = measured[corpus][key]
                old = before[corpus].get(key, [None] * 4)
                old = old + [old[2]] * (4 - len(old))  # a program from before folders of GBK names: as beside
                right = lambda wrong: percent(n - wrong, n)  # noqa: E731
                print(f'| {key.removesuffix(".txt")} | {corpus if not key.startswith("single") else "all"} | {n} | '
                      f'{cell(old[1], alone, right)} | {cell(old[2], beside, right)} | '
                      f'{cell(old[3], in_folder, right)} |')

    print()
    bounds(measured, before)


def bounds(measured, before):
    """Every bound, corpus by corpus: UTF-8 names of more than one letter beside a GBK-only name at
    most 0.01% in each of the sixteen languages (the 37 more: their sum, never to grow), names with
    signs and emoji never misread, Chinese names in GBK read right in a folder of GBK names:
    simplified at least 99.99%, traditional at least 99.95%."""
    def utf8_beside(rows, langs):
        over, total, names = [], 0, 0
        for lang in langs:
            n, _, beside = rows.get(f'names-{lang}.txt', [0] * 5)[:3]
            total, names = total + beside, names + n
            if n and beside / n > 0.0001:
                over.append(f'{lang} {beside} ({percent(beside, n)})')
        return total, names, over

    def in_gbk_names(rows, langs):
        wrong = names = 0
        for lang in langs:
            row = rows.get(f'names-{lang}.txt', [0] * 5)
            wrong += (row + [row[2] + row[4]])[5]
            names += row[0] + row[3]
        return f'{wrong} of {names} ({percent(wrong, names)})'

    def gbk_right(rows, key):
        n, _, _, in_folder = (rows.get(key, [0] * 4) + [0])[:4]
        return percent(n - in_folder, n)

    def over_bound(total, names, over):
        return f'{total} of {names}' + (f'; over 0.01%: {", ".join(over)}' if over else '')

    print('| bound | corpus | before | after |')
    print('|---|---|---|---|')
    for corpus in CORPORA:
        after_rows, before_rows = measured[corpus], before[corpus]
        lines = []
        for label, langs in (('UTF-8 names beside a GBK-only name, 16 languages (each <= 0.01%)', LANGS),
                             ('UTF-8 names beside a GBK-only name, 37 more (never more)', EXTRA_LANGS)):
            lines.append((label, lambda r, langs=langs: over_bound(*utf8_beside(r, langs))))
        lines.append(('UTF-8 names of the 16 languages, any length, read as GBK in a folder of GBK names '
                      '(reported)', lambda r: in_gbk_names(r, LANGS)))
        lines.append(('names with signs or emoji misread (0)', lambda r: str(
            sum(r.get(k, [0] * 5)[2] for k in ('sign-names.txt', 'emoji-names.txt')))))
        for key, bound in (('gbk-names-zh_CN.txt', '>= 99.99%'), ('phrases-zh_CN.txt', '>= 99.99%'),
                           ('gbk-names-zh_TW.txt', '>= 99.95%'), ('phrases-zh_TW.txt', '>= 99.95%')):
            lines.append((f'{key[:-4]} right in a folder of {FOLDER_SIZE} GBK names ({bound})',
                          lambda r, key=key: gbk_right(r, key)))
        for label, show in lines:
            print(f'| {label} | {corpus} | {show(before_rows) if before_rows else "-"} | {show(after_rows)} |')


if __name__ == '__main__':
    main()
