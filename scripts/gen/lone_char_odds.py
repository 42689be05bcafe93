#!/usr/bin/env python3
"""Generates core/text/LoneCharOdds.inc: how often a character that may stand alone in a short text
begins a word in European text, and how often the Chinese character its bytes make in GBK occurs
in Chinese text.

A character of two bytes in UTF-8 whose second byte is 0xA1..0xBF reads, in GBK, as one Chinese
character of GB2312 (н, D0 BD, is 薪). A short text holding such a character alone ("%s: н") is
one of the two; the odds between these frequencies say which is the likelier.

Sources, both unrelated to the reading corpus of the tests (tests/fixtures/text/reading-corpus):
- European text: the translated manual pages of Debian 12 (bookworm), manpages-fr, -de, -es, -pl,
  -cs, -ru, -uk and -el 4.18.1-1 and manpages-tr 2.0.6-2. A character begins a word where the
  character before it is no letter and no combining mark; its frequency is its share of the words
  that begin with a character outside ASCII, averaged over the nine languages (each counts alike).
- Chinese text: the simplified Chinese manual pages of manpages-zh 1.6.4.0-1 (zh_CN); a character's
  frequency is its share of the characters outside ASCII that GB2312 holds. A character that never
  occurs there counts half an occurrence.
The packages are fetched with `apt-get download` and unpacked with `dpkg-deb -x` into a temporary
folder (nothing is installed); roff requests and escapes are dropped, the text is kept.

Characters whose word beginnings are fewer than MIN_COUNT in all nine languages together are left
out: the reading rule treats a character not listed as no evidence of European text.

Run from the repository root:  python3 scripts/gen/lone_char_odds.py
"""
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from collections import Counter

OUT = "core/text/LoneCharOdds.inc"
LANGUAGES = ["fr", "de", "es", "pl", "cs", "ru", "uk", "el", "tr"]
PACKAGES = [f"manpages-{language}" for language in LANGUAGES] + ["manpages-zh"]
MIN_COUNT = 5
# roff escapes: \(xx, \[name], \*x, \*(xx, \*[name], \fX, \f(XX, \f[name], \sN, \nX, \kX, \X.
ROFF_ESCAPE = re.compile(r"\\(\(..|\[[^\]]*\]|\*\(..|\*\[[^\]]*\]|\*.|f\(..|f\[[^\]]*\]|f.|s[-+]?\d+|[nk]\(..|[nk].|.)")


def fetch(folder):
    subprocess.run(["apt-get", "download"] + PACKAGES, cwd=folder, check=True, stdout=subprocess.DEVNULL)
    root = os.path.join(folder, "root")
    for deb in sorted(glob.glob(os.path.join(folder, "*.deb"))):
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    return os.path.join(root, "usr/share/man")


def page_lines(man, language):
    """The text lines of every manual page of a language, without roff requests and escapes."""
    for path in sorted(glob.glob(f"{man}/{language}/**/*", recursive=True)):
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        with (gzip.open if path.endswith(".gz") else open)(path, "rb") as f:
            page = f.read().decode("utf-8", "replace")
        for line in page.split("\n"):
            if line.startswith('.\\"') or line.startswith("'\\\""):
                continue  # a comment
            if line.startswith(".") or line.startswith("'"):
                parts = line.split(None, 1)  # a request: its arguments are text (.B, .SH, .IR)
                line = parts[1] if len(parts) > 1 else ""
            yield ROFF_ESCAPE.sub(" ", line).replace('"', " ")


def in_word(c):
    return unicodedata.category(c)[0] in "LM"


def lone_characters(man, language):
    """Letters that begin a word, and signs wherever they are: what may stand alone in a text."""
    counts = Counter()
    for line in page_lines(man, language):
        before = " "
        for c in line:
            if ord(c) >= 0x80 and not c.isspace() and not (in_word(c) and in_word(before)):
                counts[c] += 1
            before = c
    return counts


def chinese_characters(man):
    counts = Counter()
    for line in page_lines(man, "zh_CN"):
        for c in line:
            if ord(c) >= 0x80 and len(gb2312(c)) == 2:
                counts[c] += 1
    return counts


def gb2312(c):
    try:
        return c.encode("gb2312")
    except UnicodeEncodeError:
        return b""


def candidates():
    """The characters of two UTF-8 bytes whose bytes read in GBK as a Chinese character of GB2312."""
    for lead in range(0xC2, 0xE0):
        for trail in range(0xA1, 0xC0):
            raw = bytes([lead, trail])
            yield raw.decode("utf-8"), raw.decode("gb2312")


def main():
    with tempfile.TemporaryDirectory() as folder:
        man = fetch(folder)
        european = {language: lone_characters(man, language) for language in LANGUAGES}
        chinese = chinese_characters(man)
    chinese_total = sum(chinese.values())
    if chinese_total < 100000 or any(sum(c.values()) < 1000 for c in european.values()):
        sys.exit("too little text: did a package fail to unpack?")
    rows = []
    for utf8, hanzi in candidates():
        if sum(european[language][utf8] for language in LANGUAGES) < MIN_COUNT:
            continue
        share = sum(european[language][utf8] / sum(european[language].values()) for language in LANGUAGES)
        share /= len(LANGUAGES)
        chinese_share = max(chinese[hanzi], 0.5) / chinese_total
        rows.append((ord(utf8), share, chinese_share, utf8, hanzi))
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/lone_char_odds.py from Debian 12's translated manual pages (the nine\n")
        f.write("// languages) and manpages-zh (zh_CN); do not edit. Sorted by code point: the character, its share\n")
        f.write("// of the European words that begin outside ASCII, and the share of its GBK reading among the\n")
        f.write(f"// characters of Chinese text ({chinese_total} counted).\n")
        for code, share, chinese_share, utf8, hanzi in rows:
            # Marks, format characters and right-to-left letters would garble the comment.
            visible = unicodedata.category(utf8)[0] in "LPS" and unicodedata.bidirectional(utf8) not in ("R", "AL")
            shown = utf8 if visible else f"U+{code:04X}"
            f.write(f"{{0x{code:04X}, {share:.3e}, {chinese_share:.3e}}},  // {shown} {hanzi}\n")
    print(f"{len(rows)} characters; {chinese_total} Chinese characters counted")


if __name__ == "__main__":
    main()
