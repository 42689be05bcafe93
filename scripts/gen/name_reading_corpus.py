#!/usr/bin/env python3
"""Builds the two corpora of file names that measure how names are read (UTF-8 or GBK).

Usage: name_reading_corpus.py WORKDIR [tune|held|both] [--sample STEP OUTDIR]

Each corpus comes from its own Debian packages, downloaded with `apt-get download` and unpacked
with `dpkg-deb -x` under WORKDIR/<corpus>/ (nothing is installed); the tuning corpus is the one the
rule was shaped on, the held-out one is only ever measured. Written to WORKDIR/<corpus>/names/:

  names-<lang>.txt   UTF-8 names of the language: the words of its translations and its short
                     translated strings (a title, a menu entry), one a line
  emoji-names.txt    UTF-8 names with emoji: every fully qualified emoji of Unicode's emoji-test.txt
                     alone and joined to words of the translations in the ways names join them
  real-names.txt     every name holding a byte above 0x7F among the files that this machine's
                     packages (/var/lib/dpkg/info/*.list) and the downloaded ones install
  phrases-zh_CN.txt  simplified Chinese phrases that GBK can hold (the test encodes them in GBK)
  phrases-zh_TW.txt  traditional Chinese phrases that GBK can hold

--sample STEP OUTDIR writes every STEP-th line of the tuning corpus to OUTDIR (the fixture the test
suite reads: it guards what the rule was shaped on; the held-out figures are measured apart).
"""
import gettext
import glob
import os
import re
import subprocess
import sys

LANGS = ['zh_CN', 'zh_TW', 'ja', 'ko', 'ru', 'uk', 'el', 'de', 'fr', 'es', 'it', 'pt', 'pl', 'cs', 'tr', 'vi']
LOCALE_DIRS = {'pt': ['pt', 'pt_BR']}
PACKAGES = {
    # The packages of the text reading corpus (tests/fixtures/text/reading-corpus), OpenCC for its
    # phrase table.
    'tune': ['iso-codes', 'coreutils', 'libc-l10n', 'dpkg', 'apt', 'bash', 'gettext', 'libglib2.0-data',
             'findutils', 'diffutils', 'opencc', 'libopencc1.1', 'libmarisa0', 'unicode-data'],
    # Never looked at while the rule was made.
    'held': ['tar', 'grep', 'sed', 'wget', 'gawk', 'make', 'nano', 'sudo', 'man-db', 'util-linux-locales',
             'e2fsprogs-l10n', 'procps', 'psmisc', 'libgtk-3-common', 'gnupg-l10n', 'xkb-data', 'debconf-i18n',
             'cpio', 'libgtk2.0-common', 'gnome-desktop3-data', 'unicode-data', 'ca-certificates'],
}
NAME_DROPS = re.compile(r'[%\\$`/\n\r\t{}<>|]')
WORD_SPLIT = re.compile(r'[\s,;:()\[\]"/<>{}=|，。：；、（）“”！？「」『』《》]+')


def fetch(work, corpus):
    base = os.path.join(work, corpus)
    root = os.path.join(base, 'root')
    if os.path.isdir(root):
        return base, root
    os.makedirs(base, exist_ok=True)
    subprocess.run(['apt-get', 'download'] + PACKAGES[corpus], cwd=base, check=True)
    for deb in sorted(glob.glob(os.path.join(base, '*.deb'))):
        subprocess.run(['dpkg-deb', '-x', deb, root], check=True)
    return base, root


def catalogs(root, lang):
    for sub in LOCALE_DIRS.get(lang, [lang]):
        for mo in sorted(glob.glob(f'{root}/usr/share/locale/{sub}/LC_MESSAGES/*.mo')):
            with open(mo, 'rb') as f:
                try:
                    catalog = gettext.GNUTranslations(f)._catalog
                except Exception:  # a catalogue in a charset Python cannot read
                    continue
            for key, value in sorted(catalog.items(), key=lambda kv: str(kv[0])):
                if isinstance(value, str) and key and value and not broken(value):
                    yield value


def gbk(text):
    try:
        text.encode('gbk')
        return True
    except UnicodeEncodeError:
        return False


def non_ascii(text):
    return any(ord(c) > 127 for c in text)


def broken(text):
    """A translation that a broken catalogue garbled, no one's name: one holding the replacement
    character, or UTF-8 read once more as Latin-1 ("Ã¨" for è)."""
    if '\ufffd' in text:
        return True
    try:
        return non_ascii(text) and non_ascii(text.encode('latin-1').decode('utf-8'))
    except (UnicodeEncodeError, UnicodeDecodeError):
        return False


def names(root, lang):
    """Words and short strings of the translations, as a user would name a file."""
    found = set()
    for value in catalogs(root, lang):
        for word in WORD_SPLIT.split(value):
            word = word.strip('.-\'!?*…')
            if word and non_ascii(word) and any(c.isalpha() for c in word) and not NAME_DROPS.search(word):
                found.add(word)
        line = value.strip().rstrip('.:…')
        if line and non_ascii(line) and len(line.encode()) <= 80 and not NAME_DROPS.search(line):
            found.add(line)
    return sorted(found)


def phrases(root, lang):
    found = set()
    for value in catalogs(root, lang):
        for word in WORD_SPLIT.split(value):
            if sum(1 for c in word if ord(c) > 0x2E80) >= 2 and gbk(word) and not NAME_DROPS.search(word):
                found.add(word)
    return found


def stphrases(base, root):
    table = os.path.join(base, 'STPhrases.txt')
    lib = os.path.join(root, 'usr/lib/x86_64-linux-gnu')
    subprocess.run([os.path.join(root, 'usr/bin/opencc_dict'), '-i',
                    os.path.join(root, 'usr/share/opencc/STPhrases.ocd2'), '-o', table, '-f', 'ocd2', '-t', 'text'],
                   env=dict(os.environ, LD_LIBRARY_PATH=lib), check=True)
    with open(table, encoding='utf-8') as f:
        return {p for p in (line.split('\t')[0] for line in f) if len(p) >= 2 and gbk(p)}


def emoji(root):
    """Every fully qualified emoji of the emoji test file, in its order."""
    found = []
    with open(f'{root}/usr/share/unicode/emoji/emoji-test.txt', encoding='utf-8') as f:
        for line in f:
            if '; fully-qualified' in line:
                found.append(''.join(chr(int(h, 16)) for h in line.split(';')[0].split()))
    return found


def emoji_names(root, words_by_lang):
    """Each emoji alone and beside words of the languages in turn, as names hold them."""
    found = []
    langs = [lang for lang in LANGS if words_by_lang[lang]]
    for i, e in enumerate(emoji(root)):
        words = words_by_lang[langs[i % len(langs)]]
        w = words[(i * 7919) % len(words)]
        v = words[(i * 104729 + 13) % len(words)]
        found += [e, f'{e}.txt', f'{w}{e}', f'{e}{w}.jpg', f'{w} {e}.png', f'{e} {v}', f'{w}{e}{v}.mp3',
                  f'{w}_{e}.txt', f'{e}{e}']
    return found


def real_names(roots):
    lists = glob.glob('/var/lib/dpkg/info/*.list')
    found = set()
    paths = []
    for path in lists:
        with open(path, 'rb') as f:
            paths += f.read().split(b'\n')
    for root in roots:
        for dirpath, dirnames, filenames in os.walk(os.fsencode(root)):
            paths += [os.path.join(dirpath, n) for n in dirnames + filenames]
    for p in paths:
        for part in p.split(b'/'):
            if any(b > 127 for b in part):
                try:
                    found.add(part.decode('utf-8'))
                except UnicodeDecodeError:
                    pass
    return sorted(found)


def write_lines(folder, name, items):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w', encoding='utf-8', newline='\n') as f:
        for item in items:
            f.write(item + '\n')


def build(work, corpus):
    base, root = fetch(work, corpus)
    out = os.path.join(base, 'names')
    words_by_lang = {}
    for lang in LANGS:
        words_by_lang[lang] = names(root, lang)
        write_lines(out, f'names-{lang}.txt', words_by_lang[lang])
    write_lines(out, 'emoji-names.txt', emoji_names(root, words_by_lang))
    write_lines(out, 'real-names.txt', real_names([root]))
    simplified = phrases(root, 'zh_CN')
    if corpus == 'tune':
        simplified |= stphrases(base, root)
    write_lines(out, 'phrases-zh_CN.txt', sorted(simplified))
    write_lines(out, 'phrases-zh_TW.txt', sorted(phrases(root, 'zh_TW')))
    return out


def sample(source, step, target):
    os.makedirs(target, exist_ok=True)
    for path in sorted(glob.glob(os.path.join(source, '*.txt'))):
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')[:-1]
        write_lines(target, os.path.basename(path), lines[::step])


def main():
    work = sys.argv[1]
    which = sys.argv[2] if len(sys.argv) > 2 and not sys.argv[2].startswith('--') else 'both'
    for corpus in (['tune', 'held'] if which == 'both' else [which]):
        out = build(work, corpus)
        print(out)
    if '--sample' in sys.argv:
        at = sys.argv.index('--sample')
        sample(os.path.join(work, 'tune', 'names'), int(sys.argv[at + 1]), sys.argv[at + 2])


if __name__ == '__main__':
    main()
