#!/usr/bin/env python3
"""Generates the two tables by which a name's GBK reading is weighed against its UTF-8 reading.

core/text/ChineseNameChars.inc: how common each character of GBK's two-byte range is in Chinese
names, simplified and traditional apart: its share of the characters outside ASCII of the zh_CN
translations, and of the zh_TW ones. A GBK reading whose characters are rare in both, or common in
one only for some and in the other only for the rest (值： in UTF-8 reads 鍊硷細, a rare traditional
character, a rare variant and a traditional one), is weak evidence of a Chinese name.

core/text/LetterBesideAsciiOdds.inc: for each letter of two UTF-8 bytes whose bytes are one GB2312
character in GBK (λ, CE BB, is 位), how often the letter stands against an ASCII letter or digit
in the translations of every language of the name corpus (each language alike), and how often its
GBK reading does in Chinese text (zh_CN and zh_TW alike): "64λ" is rarer than "64位".

The catalogues are of software and hold few of the characters of everyday names (医药 is in none of
them): a character of the list of 3500 common characters (shared/data, common-chars-2500.txt and
common-chars-1000.txt) counts as if seen twice (the first 2500) or once (the next 1000) where it was
seen less often, in simplified text and, in its traditional form (OpenCC's STCharacters of the
tuning corpus), in traditional text.

core/text/TwoLetterWordOdds.inc: for each word of two letters of two UTF-8 bytes each, whose bytes are
two characters in GBK, in or outside GB2312 ("лл" is 谢谢, "ҶҶ" 叶叶, "Λρ" 螞蟻), how often it is a
word of the translations of every language of the name corpus (each language alike, in any case),
and how often its GBK reading (that of the word as written) is a word of Chinese: its weight in the
word list of rime-essay (traditional characters; a simplified word is looked up in its traditional
form too) of all its words' weights. "лл" is no word, 谢谢 is everyday Chinese.

Both count the translations with their printf conversions filled in (%d位 as 2位), as the name
corpus makes names of them. Source: the catalogues of the tuning corpora of names, "tune" and
"tune2" (scripts/gen/name_reading_corpus.py; downloaded under WORKDIR when missing); the held-out
corpora check the tables rather than shape them.

Run from the repository root:  python3 scripts/gen/chinese_name_odds.py WORKDIR [path of shared/data]
"""
import math
import os
import subprocess
import sys
import unicodedata
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import name_reading_corpus as corpus  # noqa: E402

CHARS_OUT = "core/text/ChineseNameChars.inc"
BESIDE_OUT = "core/text/LetterBesideAsciiOdds.inc"
WORDS_OUT = "core/text/TwoLetterWordOdds.inc"
TUNING = ["tune", "tune2"]
CHINESE = ["zh_CN", "zh_TW"]


def gbk_two_bytes(c):
    try:
        return len(c.encode("gbk")) == 2
    except UnicodeEncodeError:
        return False


def ascii_letter_or_digit(c):
    return c.isascii() and c.isalnum()


def two_byte_letter(c):
    return len(c.encode("utf-8")) == 2 and unicodedata.category(c)[0] == "L"


def gb2312_reading(letter):
    """The one GB2312 character whose bytes the letter's UTF-8 bytes are, or None."""
    raw = letter.encode("utf-8")
    if not (0xB0 <= raw[0] <= 0xF7 and 0xA1 <= raw[1] <= 0xFE):
        return None
    try:
        return raw.decode("gb2312")
    except UnicodeDecodeError:
        return None


def letters_read_as_gb2312():
    """Every letter of two UTF-8 bytes whose bytes are one GB2312 character, with that character."""
    for lead in range(0xC2, 0xE0):
        for trail in range(0x80, 0xC0):
            letter = bytes([lead, trail]).decode("utf-8")
            hanzi = gb2312_reading(letter) if two_byte_letter(letter) else None
            if hanzi:
                yield letter, hanzi


def common_chars(data):
    """The common characters with the occurrences each counts as at least: 2 for the first 2500, 1
    for the next 1000."""
    floors = {}
    for name, floor in (("common-chars-2500.txt", 2), ("common-chars-1000.txt", 1)):
        with open(os.path.join(data, name), encoding="utf-8") as f:
            for c in f.read().strip():
                floors.setdefault(c, floor)
    return floors


def traditional_forms(work, root):
    """OpenCC's simplified characters with their traditional forms (the first is the usual one)."""
    table = os.path.join(work, "tune", "STCharacters.txt")
    lib = os.path.join(root, "usr/lib/x86_64-linux-gnu")
    subprocess.run([os.path.join(root, "usr/bin/opencc_dict"), "-i",
                    os.path.join(root, "usr/share/opencc/STCharacters.ocd2"), "-o", table, "-f", "ocd2", "-t", "text"],
                   env=dict(os.environ, LD_LIBRARY_PATH=lib), check=True)
    forms = {}
    with open(table, encoding="utf-8") as f:
        for line in f:
            simplified, traditional = line.rstrip("\n").split("\t")
            forms[simplified] = traditional.split(" ")
    return forms


def texts(roots, lang):
    for root in roots:
        for message in corpus.catalogs(root, lang):
            yield corpus.filled(message)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    roots = [corpus.fetch(sys.argv[1], c)[1] for c in TUNING]
    floors = common_chars(sys.argv[2] if len(sys.argv) > 2 else "../shared/data")
    forms = traditional_forms(sys.argv[1], roots[0])
    floor_of = {"zh_CN": dict(floors), "zh_TW": {}}
    for c, floor in floors.items():
        for t in forms.get(c, [c])[:1]:
            floor_of["zh_TW"][t] = max(floor_of["zh_TW"].get(t, 0), floor)

    chars, totals, beside = {}, {}, {}
    for lang in CHINESE:
        counts, against = Counter(), Counter()
        for text in texts(roots, lang):
            for i, c in enumerate(text):
                if ord(c) < 0x80 or not gbk_two_bytes(c):
                    continue
                counts[c] += 1
                if (i > 0 and ascii_letter_or_digit(text[i - 1])) or (
                        i + 1 < len(text) and ascii_letter_or_digit(text[i + 1])):
                    against[c] += 1
        total = sum(counts.values())
        for c, floor in floor_of[lang].items():
            if gbk_two_bytes(c):
                counts[c] = max(counts[c], floor)
        chars[lang], totals[lang], beside[lang] = counts, total, against
    if any(total < 100000 for total in totals.values()):
        sys.exit("too little Chinese text: did a package fail to unpack?")

    letters, letter_totals, words, word_totals = {}, {}, {}, {}
    for lang in corpus.LANGS + corpus.EXTRA_LANGS:
        if lang in CHINESE:
            continue
        against, total, two, word_total = Counter(), 0, Counter(), 0
        for text in texts(roots, lang):
            for word in corpus.runs_of_letters(text):
                word_total += 1
                if len(word) == 2:
                    two[word.lower()] += 1
            for i, c in enumerate(text):
                if not unicodedata.category(c).startswith("L"):
                    continue
                total += 1
                if two_byte_letter(c) and ((i > 0 and ascii_letter_or_digit(text[i - 1])) or (
                        i + 1 < len(text) and ascii_letter_or_digit(text[i + 1]))):
                    against[c] += 1
        if total >= 10000:
            letters[lang], letter_totals[lang] = against, total
            words[lang], word_totals[lang] = two, word_total
    langs = sorted(letters)

    def log_share(count, total):
        return math.log10(count / total)

    with open(CHARS_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/chinese_name_odds.py from the zh_CN and zh_TW catalogues of the tuning\n")
        f.write("// corpora of names (" + ", ".join(p for c in TUNING for p in corpus.PACKAGES[c]) + ");\n")
        f.write("// do not edit. Sorted by code point: a character of GBK's two-byte range, and log10 of its share of\n")
        f.write(f"// the characters outside ASCII of the zh_CN translations ({totals['zh_CN']} counted) and of the\n")
        f.write(f"// zh_TW ones ({totals['zh_TW']}); kUnseenInChineseNames where it never occurs in one of them. A common\n")
        f.write("// character counts as seen twice or once at least (see the script).\n")
        f.write(f"constexpr double kZhCnCharsCounted = {totals['zh_CN']};\n")
        f.write(f"constexpr double kZhTwCharsCounted = {totals['zh_TW']};\n")
        f.write("constexpr float kUnseenInChineseNames = 0.0f;\n")
        f.write("constexpr ChineseNameChar kChineseNameChars[] = {\n")
        for c in sorted(set(chars["zh_CN"]) | set(chars["zh_TW"])):
            cells = [f"{log_share(chars[lang][c], totals[lang]):.2f}f" if chars[lang][c] else "kUnseenInChineseNames"
                     for lang in CHINESE]
            f.write(f"    {{0x{ord(c):04X}, {cells[0]}, {cells[1]}}},  // {c}\n")
        f.write("};\n")

    rows = []
    for letter, hanzi in letters_read_as_gb2312():
        letter_share = sum(max(letters[lang][letter], 0.5) / letter_totals[lang] for lang in langs) / len(langs)
        chinese_share = sum(max(beside[lang][hanzi], 0.5) / totals[lang] for lang in CHINESE) / len(CHINESE)
        rows.append((ord(letter), math.log10(letter_share / chinese_share), letter, hanzi,
                     sum(letters[lang][letter] for lang in langs), sum(beside[lang][hanzi] for lang in CHINESE)))
    with open(BESIDE_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/chinese_name_odds.py from the catalogues of the tuning corpora of names;\n")
        f.write("// do not edit. Sorted by code point: a letter of two UTF-8 bytes whose bytes are one GB2312 character,\n")
        f.write("// and log10 of (its share of the letters of the translations where it stands against an ASCII letter\n")
        f.write(f"// or digit, in {len(langs)} languages alike) / (the share of its GBK reading among the characters of\n")
        f.write("// Chinese text where that stands against one, zh_CN and zh_TW alike); half an occurrence where none\n")
        f.write("// was seen. The counts of each side follow the characters.\n")
        for code, odds, letter, hanzi, n_letter, n_hanzi in rows:
            f.write(f"{{0x{code:04X}, {odds:.2f}f}},  // {letter} {n_letter}, {hanzi} {n_hanzi}\n")
    def readable(word):
        return len(word) == 2 and all(two_byte_letter(c) for c in word)

    def group(word):
        """The word's forms that names may write (small, capitals, a capital first) of letters of two
        bytes, each of which GBK reads as one character."""
        return sorted({v for v in (word, word.lower(), word.upper(), word.title()) if readable(v)})

    essay, essay_total = {}, 0
    with open(os.path.join(roots[1], "usr/share/rime-data/essay.txt"), encoding="utf-8") as f:
        for line in f:
            word, weight = line.rstrip("\n").split("\t")
            essay[word] = essay.get(word, 0) + int(weight)
            essay_total += int(weight)

    def essay_weight(hanzi):
        traditional = "".join(forms.get(c, [c])[0] for c in hanzi)
        return max(essay.get(hanzi, 0), essay.get(traditional, 0))

    seen = {w.lower() for lang in langs for w in words[lang]}
    candidates = [bytes([lead, trail]).decode("utf-8") for lead in range(0xC2, 0xE0) for trail in range(0x80, 0xC0)]
    candidates = {c: c.encode("utf-8").decode("gbk") for c in candidates if two_byte_letter(c)}
    for a, hanzi_a in candidates.items():
        for b, hanzi_b in candidates.items():
            if essay_weight(hanzi_a + hanzi_b):
                seen.add((a + b).lower())
    # A form in capitals may be that of two words ("ΑΣ" of ας and ασ): it counts both.
    forms_seen = {}
    for key in sorted(seen):
        for variant in group(key):
            n, share = forms_seen.get(variant, (0, 0.0))
            forms_seen[variant] = (n + sum(words[lang][key] for lang in langs),
                                   share + sum(words[lang][key] / word_totals[lang] for lang in langs) / len(langs))
    word_rows = []
    for variant, (n_word, word_share) in forms_seen.items():
        word_share = word_share or 0.5 / sum(word_totals.values())  # half an occurrence in all the translations
        hanzi = variant.encode("utf-8").decode("gbk")  # what the name's bytes read as
        n_hanzi = essay_weight(hanzi)
        chinese_share = max(n_hanzi, 0.5) / essay_total
        if n_word or n_hanzi:  # neither seen: no odds, as for a word not listed
            word_rows.append((variant, math.log10(word_share / chinese_share), n_word, hanzi, n_hanzi))
    word_rows.sort(key=lambda row: [ord(c) for c in row[0]])
    with open(WORDS_OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by scripts/gen/chinese_name_odds.py from the catalogues of the tuning corpora of names;\n")
        f.write("// do not edit. Sorted by code points: a word of two letters of two UTF-8 bytes each, in each case\n")
        f.write("// names write it, and log10 of (its share of the words of the translations, in any case,\n")
        f.write(f"// {len(langs)} languages alike) / (the weight of its GBK reading, in or outside GB2312, in\n")
        f.write(f"// rime-essay's word list, of {essay_total}); half an occurrence (in all the translations, or in the\n")
        f.write("// word list) where none was seen. Listed where either was seen; the counts of each side follow.\n")
        for word, odds, n_word, hanzi, n_hanzi in word_rows:
            f.write(f"{{U'\\x{ord(word[0]):04X}', U'\\x{ord(word[1]):04X}', {odds:.2f}f}},  // {word} {n_word}, {hanzi} {n_hanzi}\n")
    print(f"{WORDS_OUT}: {len(word_rows)} words")
    print(f"{CHARS_OUT}: {sum(1 for _ in set(chars['zh_CN']) | set(chars['zh_TW']))} characters; "
          f"{BESIDE_OUT}: {len(rows)} letters; languages {' '.join(langs)}")


if __name__ == "__main__":
    main()
