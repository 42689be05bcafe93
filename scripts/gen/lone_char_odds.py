#!/usr/bin/env python3
"""Generates core/text/LoneCharOdds.inc and core/text/AsciiRunOdds.inc: the two measured tables of
the reading rule for texts whose bytes read plausibly both as UTF-8 and as Chinese in GBK.

A character of two bytes in UTF-8 reads, in GBK, as one Chinese character (н, D0 BD, is 薪; è, C3
A8, is 莽). Such a text ("%s: н", "Copyright © 2024 …", "Ad-Hocģ") is one of the two, and two
things tell which:
- each character: how often European text holds it where it stands, alone (a letter beginning a
  word, a sign wherever it is) or inside a word (a letter after a letter), against how often its
  GBK reading occurs in Chinese text (LoneCharOdds.inc). A character neither side holds weighs
  nothing either way, and so does a sign European text never shows: the catalogues hold every
  letter of their languages, but few of the signs texts use (£ ± ¥ ½);
- the neighbours of each character: between two ASCII letters ("Höhe") or amid ASCII ("costs £
  5") European text often has one, Chinese text seldom, for Chinese characters come in runs; and
  what stands before a character whose neighbour after it a head's end cuts off: Chinese text
  begins its lines with Chinese characters, European text seldom with a letter outside ASCII
  (NeighbourOdds.inc);
- the ASCII around it: Chinese text seldom runs long without a Chinese character, European text
  often does; and the ASCII that Chinese text carries is names, options, placeholders and
  abbreviations ("USB", "--strict", "%s"), seldom the long words of prose. For each length n, the
  share of the runs of ASCII bytes (between two characters outside ASCII, at least one byte long)
  that are n bytes or longer, and hold a word of WORD_LETTERS letters or more (lower case but its
  first) or hold none, in European and in Chinese text (AsciiRunOdds.inc).

Sources: the translation catalogues (.mo) of one set of Debian 12 (bookworm) packages, PACKAGES
below. None of them is a source of the reading corpus of the tests or of its held-out tables
(tests/fixtures/text/reading-corpus), which check these tables rather than shape them.
- European text: the twelve languages of LANGUAGES, each counting alike (pt and pt_BR are one).
  Command-line tools' catalogues hold every letter of their languages but few of the signs of
  everyday text: a sign's shares, and the places of signs, are counted on them and on the catalogues
  of desktop programs and games (SIGN_PACKAGES) together. European text puts its signs elsewhere
  than its letters (© and « amid ASCII, seldom between two letters): the places of letters, of signs
  and of all characters are counted apart, and a sign European text never shows stands where any
  character might.
- Chinese text: zh_CN, and zh_TW turned into GBK (a message GBK cannot hold is skipped), each
  counting alike: traditional characters weigh as simplified ones. A character that never occurs
  counts half an occurrence, on either side.
The packages are fetched with `apt-get download` and unpacked with `dpkg-deb -x` into a temporary
folder (nothing is installed); the catalogues are read with Python's gettext.

Run from the repository root:  python3 scripts/gen/lone_char_odds.py
"""
import glob
import gettext
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from collections import Counter

CHAR_OUT = "core/text/LoneCharOdds.inc"
RUN_OUT = "core/text/AsciiRunOdds.inc"
NEIGHBOUR_OUT = "core/text/NeighbourOdds.inc"
PLACES = ["between ASCII letters", "amid ASCII", "beside a character outside ASCII"]
# What stands before a character, the place of one that a head's end cuts (what follows it unknown).
# After an ASCII letter it goes unweighed (the rule leaves that place alone), but counts in the shares.
PLACES_AFTER = ["after a line's start", "after an ASCII letter", "after other ASCII", "after a character outside ASCII"]
PLACES_AFTER_WEIGHED = [0, 2, 3]
PACKAGES = ["gcc-12-locales", "util-linux-locales", "binutils-common", "gnupg-l10n", "gawk", "cpio",
            "make-guile", "sudo", "psmisc", "procps", "xkb-data", "man-db", "debconf-i18n", "libparted-i18n"]
# Catalogues of desktop programs and games, whose messages show the signs of everyday text (© « ¿ ×)
# far more often: a sign's European shares are counted on these and PACKAGES together.
SIGN_PACKAGES = ["kmail", "kalarm", "korganizer", "kgpg", "ksystemlog", "kget", "katomic", "kblackbox", "kblocks",
                 "kbreakout", "kdiamond", "kfourinline", "killbots", "kiriki", "klickety", "klines", "knavalbattle",
                 "kolf", "kollision", "konquest", "kreversi", "kshisen", "ksirk", "kspaceduel", "ksquares", "kubrick",
                 "bomber", "bovo", "granatier", "picmi", "ktuberling", "palapeli", "audacity-data", "bleachbit",
                 "cherrytree", "easytag", "gnome-builder", "gpodder", "gtg", "gtranslator", "gufw", "handbrake",
                 "picard", "poedit-common", "shutter", "zim", "virt-manager"]
LANGUAGES = ["de", "fr", "es", "it", "pt", "pl", "cs", "tr", "vi", "ru", "uk", "el"]
CATALOGUE_FOLDERS = {"pt": ["pt", "pt_BR"]}
RUN_LENGTHS = [1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512]
MIN_COUNT = 5  # a character of three bytes is listed when European text has it alone this often
MIN_SIGNS = 200  # a language's signs count in the places of signs where it shows this many
MIN_RUNS = 100  # a length is listed while European text still has this many runs that long
WORD_LETTERS = 8  # a run of ASCII holds a word when it holds this many letters in a row, lower case but the first


def fetch(folder, packages=PACKAGES, name="root"):
    folder = os.path.join(folder, name)
    os.makedirs(folder)
    subprocess.run(["apt-get", "download"] + packages, cwd=folder, check=True, stdout=subprocess.DEVNULL)
    root = os.path.join(folder, "root")
    for deb in sorted(glob.glob(os.path.join(folder, "*.deb"))):
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    return root


def messages(root, language):
    """The translations of a language, in catalogue order."""
    for sub in CATALOGUE_FOLDERS.get(language, [language]):
        for mo in sorted(glob.glob(f"{root}/usr/share/locale/{sub}/LC_MESSAGES/*.mo")):
            try:
                with open(mo, "rb") as f:
                    catalog = gettext.GNUTranslations(f)._catalog
            except (UnicodeDecodeError, OSError):
                print(f"skipped, not readable as UTF-8: {mo}", file=sys.stderr)
                continue
            for key, value in sorted(catalog.items(), key=lambda kv: str(kv[0])):
                if isinstance(value, str) and key and value:
                    yield value


def in_word(c):
    return unicodedata.category(c)[0] in "LM"


def characters_by_place(text):
    """The characters outside ASCII that begin a word or are signs (alone), of those the letters that
    are a word by themselves (no letter or mark on either side: the в of "в файле"), and the letters
    and marks after a letter or mark (inside a word)."""
    alone, itself, inside = Counter(), Counter(), Counter()
    for i, c in enumerate(text):
        if ord(c) < 0x80:
            continue
        before = text[i - 1] if i > 0 else " "
        after = text[i + 1] if i + 1 < len(text) else " "
        if in_word(c) and in_word(before):
            inside[c] += 1
            continue
        alone[c] += 1
        if in_word(c) and not in_word(after):
            itself[c] += 1
    return alone, itself, inside


def holds_word(run):
    """Whether a run of ASCII bytes holds a word: WORD_LETTERS letters or more between two bytes that are
    no letters, lower case but the first."""
    return re.search(rb"(?<![A-Za-z])[A-Za-z][a-z]{%d,}(?![A-Za-z])" % (WORD_LETTERS - 1), run) is not None


def ascii_runs(data):
    """The runs of ASCII bytes between two bytes outside ASCII, at least one long: (length, holds a word)."""
    runs = Counter()
    for m in re.finditer(rb"(?<=[\x80-\xff])[\x00-\x7f]+(?=[\x80-\xff])", data):
        runs[(len(m.group(0)), holds_word(m.group(0)))] += 1
    return runs


def survival(runs, word, smoothed):
    """For each listed length: the share of the runs this long or longer that hold a word (or hold none),
    one more counted where `smoothed` (not at length 1 for runs without a word, every run being that
    long), and their number."""
    total = sum(runs.values())
    at_least = {n: sum(v for (k, w), v in runs.items() if k >= n and w == word) for n in RUN_LENGTHS}
    extra = {n: int(smoothed and (word or n > 1)) for n in RUN_LENGTHS}
    return {n: min(1.0, (at_least[n] + extra[n]) / total) for n in RUN_LENGTHS}, at_least


def is_ascii_letter(c):
    return c.isascii() and c.isalpha()


def place_of(text, i):
    """Where the character at i stands (an index of PLACES): between two ASCII letters, amid ASCII
    otherwise, or beside another character outside ASCII."""
    before = text[i - 1] if i > 0 else "\n"
    after = text[i + 1] if i + 1 < len(text) else "\n"
    if not (before.isascii() and after.isascii()):
        return 2
    return 0 if is_ascii_letter(before) and is_ascii_letter(after) else 1


def place_after_of(text, i):
    """What the character at i stands after (an index of PLACES_AFTER): a line's start (or the
    text's), an ASCII letter, other ASCII or another character outside ASCII."""
    before = text[i - 1] if i > 0 else "\n"
    if before in "\r\n":
        return 0
    if is_ascii_letter(before):
        return 1
    return 2 if before.isascii() else 3


def count_places(text, places, place, signs=None):
    """How many characters outside ASCII stand in each of `places`, as `place` tells; of the signs
    alone, or of the letters alone, where `signs` says which."""
    counts = [0] * len(places)
    for i, c in enumerate(text):
        if ord(c) >= 0x80 and (signs is None or signs != in_word(c)):
            counts[place(text, i)] += 1
    return counts


def neighbour_places(text, signs=None):
    """How many characters outside ASCII stand in each place of PLACES."""
    return count_places(text, PLACES, place_of, signs)


def places_after(text, signs=None):
    """How many characters outside ASCII stand after each place of PLACES_AFTER."""
    return count_places(text, PLACES_AFTER, place_after_of, signs)


def gbk_texts(root):
    """zh_CN and zh_TW messages in GBK bytes, joined by line breaks; a message GBK cannot hold is skipped."""
    texts = {}
    for language in ["zh_CN", "zh_TW"]:
        held = []
        for value in messages(root, language):
            try:
                held.append(value.encode("gbk"))
            except UnicodeEncodeError:
                pass
        texts[language] = b"\n".join(held)
    return texts


def candidates():
    """The characters of two UTF-8 bytes whose bytes read in GBK as a Chinese character."""
    for lead in range(0xC2, 0xE0):
        for trail in range(0x80, 0xC0):
            raw = bytes([lead, trail])
            try:
                yield raw.decode("utf-8"), raw.decode("gbk")
            except UnicodeDecodeError:
                pass


def substring_count(data, raw):
    count, at = 0, data.find(raw)
    while at >= 0:
        count += 1
        at = data.find(raw, at + 1)
    return count


def visible(c):
    # Marks, format characters and right-to-left letters would garble a comment.
    return unicodedata.category(c)[0] in "LPS" and unicodedata.bidirectional(c) not in ("R", "AL")


def main():
    with tempfile.TemporaryDirectory() as folder:
        root = fetch(folder)
        sign_root = fetch(folder, SIGN_PACKAGES, "signs")
        alone, itself, inside = {}, {}, {}
        signs_alone = {}
        european_runs = {}
        european_places = {}
        european_places_after = {}
        for language in LANGUAGES:
            text = "\n".join(messages(root, language))
            alone[language], itself[language], inside[language] = characters_by_place(text)
            european_runs[language] = ascii_runs(text.encode("utf-8"))
            # Signs are counted on the wider catalogues too, where and how often they stand alike.
            with_signs = text + "\n" + "\n".join(messages(sign_root, language))
            signs_alone[language] = characters_by_place(with_signs)[0]
            european_places[language] = {False: neighbour_places(text, False), True: neighbour_places(with_signs, True),
                                         None: neighbour_places(text)}
            european_places_after[language] = {False: places_after(text, False), True: places_after(with_signs, True),
                                               None: places_after(text)}
        chinese_bytes = gbk_texts(root)
    chinese = {}
    for language, data in chinese_bytes.items():
        counts = Counter()
        for c in data.decode("gbk"):
            if ord(c) >= 0x80:
                counts[c] += 1
        chinese[language] = counts
    if any(sum(c.values()) < 50000 for c in chinese.values()) or any(
            sum(c.values()) < 500 for c in alone.values()):
        sys.exit("too little text: did a package fail to unpack?")

    chinese_total = {language: sum(c.values()) for language, c in chinese.items()}

    def european_share(place, c, of=None):
        """The languages' shares among the characters of `of` (the place itself unless given), alike;
        one never seen counts half an occurrence of all the text."""
        total = {language: sum(counts.values()) for language, counts in (of or place).items()}
        if not any(place[lang][c] for lang in LANGUAGES):
            return 0.5 / sum(total.values())
        return sum(place[lang][c] / total[lang] for lang in LANGUAGES) / len(LANGUAGES)

    def shares(c, chinese_counts):
        """The character's shares alone and inside a word, and that of its GBK reading. A character
        that neither side holds in a place weighs nothing either way there: its European share is
        then written as the Chinese one."""
        chinese_seen = any(chinese_counts[lang] for lang in chinese)
        chinese_share = sum(max(chinese_counts[lang], 0.5) / chinese_total[lang] for lang in chinese) / len(chinese)
        # The catalogues hold every letter of their languages, but not every sign: a sign they
        # never show is no evidence for GBK.
        sign = not in_word(c)
        row = []
        # A letter that is a word by itself counts among the characters that stand alone, as a sign
        # does: a sign is always by itself, so its share there is its share alone. Command-line
        # tools' catalogues show few signs: a sign's shares are counted on them and on the wider set
        # together.
        if sign:
            places = ((signs_alone, signs_alone), (signs_alone, signs_alone), (inside, inside))
        else:
            places = ((alone, alone), (itself, alone), (inside, inside))
        for place, of in places:
            seen = any(place[lang][c] for lang in LANGUAGES)
            row.append(european_share(place, c, of) if seen or (chinese_seen and not sign) else chinese_share)
        shown_sign = sign and any(signs_alone[lang][c] for lang in LANGUAGES)
        return row[0], row[1], row[2], chinese_share, shown_sign

    rows = []
    for utf8, hanzi in candidates():
        lone, itself_share, within, chinese_share, shown_sign = shares(
            utf8, {lang: chinese[lang][hanzi] for lang in chinese})
        rows.append((ord(utf8), lone, itself_share, within, chinese_share, shown_sign, utf8, hanzi))
    # Characters of three bytes (’ “ … €, Vietnamese's toned letters) read in GBK as a Chinese
    # character and half the next one: their Chinese share is how often their bytes occur in the
    # Chinese text, wherever they begin.
    three = {c for place in (alone, inside) for counts in place.values() for c in counts if 0x800 <= ord(c) < 0x10000}
    for utf8 in sorted(three):
        if sum(alone[lang][utf8] + inside[lang][utf8] for lang in LANGUAGES) < MIN_COUNT:
            continue
        raw = utf8.encode("utf-8")
        lone, itself_share, within, chinese_share, shown_sign = shares(
            utf8, {lang: substring_count(chinese_bytes[lang], raw) for lang in chinese})
        rows.append((ord(utf8), lone, itself_share, within, chinese_share, shown_sign, utf8, "(three bytes)"))
    with open(CHAR_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/lone_char_odds.py from the translation catalogues of Debian 12 packages\n")
        f.write("// (" + ", ".join(PACKAGES) + ");\n")
        f.write(f"// a sign's European shares on these and the {len(SIGN_PACKAGES)} packages of desktop programs and games of\n")
        f.write("// SIGN_PACKAGES together;\n")
        f.write("// do not edit. Sorted by code point: the character; its share of the characters of European text\n")
        f.write("// that stand alone (begin a word, or are signs), of those that stand alone as a word by\n")
        f.write("// themselves (a letter with no letter on either side, or a sign), and of those inside a word\n")
        f.write("// (after a letter);\n")
        f.write("// and the share of its GBK reading among the characters of Chinese text. Every character of\n")
        f.write(f"// two UTF-8 bytes, and those of three that European text holds at least {MIN_COUNT} times. Languages\n")
        f.write(f"// {' '.join(LANGUAGES)} alike; zh_CN {chinese_total['zh_CN']} and zh_TW {chinese_total['zh_TW']} characters\n")
        f.write("// counted, alike. Half an occurrence where one side never saw it; where neither did, or European\n")
        f.write("// text never showed a sign, the European share is the Chinese one: no evidence either way. Last,\n")
        f.write("// whether the character is a sign European text shows (its places are those of signs).\n")
        for code, lone, itself_share, within, chinese_share, shown_sign, utf8, hanzi in rows:
            shown = utf8 if visible(utf8) else f"U+{code:04X}"
            f.write(f"{{0x{code:04X}, {lone:.3e}, {itself_share:.3e}, {within:.3e}, {chinese_share:.3e}, "
                    f"{'true' if shown_sign else 'false'}}},"
                    f"  // {shown} {hanzi}\n")

    european_runs_at = {(lang, w): survival(european_runs[lang], w, True) for lang in LANGUAGES for w in (True, False)}
    chinese_runs = sum((ascii_runs(data) for data in chinese_bytes.values()), Counter())
    chinese_at = {w: survival(chinese_runs, w, True)[0] for w in (True, False)}
    chinese_counts = {w: survival(chinese_runs, w, False)[1] for w in (True, False)}
    with open(RUN_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/lone_char_odds.py from the same catalogues as LoneCharOdds.inc; do not\n")
        f.write("// edit. For each length: the share of the runs of ASCII bytes (between two characters outside\n")
        f.write("// ASCII, at least one byte long) that are this long or longer and hold a word (" + str(WORD_LETTERS) + " letters or\n")
        f.write("// more in a row, lower case but the first), then of those that hold none, in European text (the\n")
        f.write(f"// twelve languages alike) and in Chinese text in GBK (zh_CN and zh_TW, {sum(chinese_runs.values())} runs; one more\n")
        f.write("// counted at every length on either side, so that a length never seen is not taken for impossible).\n")
        f.write(f"// Below {WORD_LETTERS} bytes, and where Chinese text has fewer than {MIN_RUNS} runs of one kind that long, both\n")
        f.write("// kinds weigh alike: by the length alone.\n")
        for n in RUN_LENGTHS:
            if sum(european_runs_at[(lang, w)][1][n] for lang in LANGUAGES for w in (True, False)) < MIN_RUNS:
                break
            e = {w: sum(european_runs_at[(lang, w)][0][n] for lang in LANGUAGES) / len(LANGUAGES) for w in (True, False)}
            c = {w: chinese_at[w][n] for w in (True, False)}
            if n < WORD_LETTERS or min(chinese_counts[w][n] for w in (True, False)) < MIN_RUNS:
                # A run too short to hold a word, or too few runs of one kind that long in Chinese
                # text: the length alone weighs.
                e = {w: (e[True] + e[False]) / 2 for w in (True, False)}
                c = {w: (c[True] + c[False]) / 2 for w in (True, False)}
            f.write(f"{{{n}, {e[True]:.3e}, {c[True]:.3e}, {e[False]:.3e}, {c[False]:.3e}}},\n")
    chinese_places = [neighbour_places(data.decode("gbk")) for data in chinese_bytes.values()]
    chinese_places_after = [places_after(data.decode("gbk")) for data in chinese_bytes.values()]

    def place_row(european, chinese, place, name):
        e = {}
        for signs in (False, True, None):
            # Some catalogues hold hardly a sign: the languages that show a few hundred count.
            held = [counts[signs] for counts in european.values() if sum(counts[signs]) >= MIN_SIGNS]
            e[signs] = sum(counts[place] / sum(counts) for counts in held) / len(held)
        c = sum((counts[place] + 1) / (sum(counts) + len(counts)) for counts in chinese) / len(chinese)
        return f"{{{e[False]:.3e}, {e[True]:.3e}, {e[None]:.3e}, {c:.3e}}},  // {name}\n"

    with open(NEIGHBOUR_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/lone_char_odds.py from the same catalogues as LoneCharOdds.inc; do not\n")
        f.write("// edit. The share of the characters outside ASCII that stand between two ASCII letters (the ö of\n")
        f.write("// \"Höhe\"), amid ASCII otherwise (the © of \"© 2024 Name\") and beside another character outside\n")
        f.write("// ASCII: in European text (the twelve languages alike; those showing fewer than " + str(MIN_SIGNS) + " signs leave the\n")
        f.write("// signs' share to the others) of its letters, of its signs (on SIGN_PACKAGES too) and of all its\n")
        f.write("// characters, and in Chinese text in GBK (zh_CN and zh_TW alike, one more counted in each place).\n")
        f.write("// Then the same of what stands before a character, whatever follows it: after a line's start,\n")
        f.write("// after ASCII other than a letter, after a character outside ASCII (the place after an ASCII\n")
        f.write("// letter counts in the shares, but is no row).\n")
        for place in range(len(PLACES)):
            f.write(place_row(european_places, chinese_places, place, PLACES[place]))
        for place in PLACES_AFTER_WEIGHED:
            f.write(place_row(european_places_after, chinese_places_after, place, PLACES_AFTER[place]))
    print(f"{len(rows)} characters; Chinese characters counted: {chinese_total}")


if __name__ == "__main__":
    main()
