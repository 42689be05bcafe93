#!/usr/bin/env python3
"""Builds the two corpora of file names that measure how names are read (UTF-8 or GBK).

Usage: name_reading_corpus.py WORKDIR [tune|held|fresh|all] [--sample STEP OUTDIR]

Each corpus comes from its own Debian packages, downloaded with `apt-get download` and unpacked
with `dpkg-deb -x` under WORKDIR/<corpus>/ (nothing is installed); the tuning corpus is the one the
rule was shaped on, the held-out ones are only ever measured ("fresh" is the one for a change made
while "held" was looked at). Written to WORKDIR/<corpus>/names/:

  names-<lang>.txt   UTF-8 names of the language: the words of its translations and its short
                     translated strings (a title, a menu entry), also with their printf conversions
                     filled in ("2 位", "100 %"), one a line; sixteen languages
                     (LANGS) and, measured only in the corpora, 37 more (EXTRA_LANGS)
  emoji-names.txt    UTF-8 names with emoji: every fully qualified emoji of Unicode's emoji-test.txt
                     alone and joined to words of the translations in the ways names join them
  real-names.txt     every name holding a byte above 0x7F among the files that this machine's
                     packages (/var/lib/dpkg/info/*.list) and the downloaded ones install
  phrases-zh_CN.txt  simplified Chinese phrases that GBK can hold (the test encodes them in GBK)
  phrases-zh_TW.txt  traditional Chinese phrases that GBK can hold
  ascii-phrases-zh_CN.txt, ascii-phrases-zh_TW.txt
                     names of Chinese and ASCII letters that GBK can hold: the translated strings
                     that mix them ("啟用 USB 裝置"), and each phrase with an ASCII word of the
                     English originals joined in one of the ways names join them ("視訊 DVD.mp4")
  gbk-names-zh_CN.txt, gbk-names-zh_TW.txt
                     the names of names-zh_CN.txt and names-zh_TW.txt that GBK can hold and that hold
                     a Chinese character (the test encodes them in GBK): "2 位", "PIN 碼："
  sign-names.txt     UTF-8 names with a sign of Latin-1 between letters or digits ("10×11",
                     "n°2", "cel·la"): every such string of every catalogue (any language and the
                     English originals), its printf conversions filled in

--sample STEP OUTDIR writes every STEP-th line of the tuning corpus to OUTDIR (the fixture the test
suite reads: it guards what the rule was shaped on; the held-out figures are measured apart).
"""
import ast
import gettext
import glob
import os
import re
import subprocess
import sys
import unicodedata

LANGS = ['zh_CN', 'zh_TW', 'ja', 'ko', 'ru', 'uk', 'el', 'de', 'fr', 'es', 'it', 'pt', 'pl', 'cs', 'tr', 'vi']
# Measured in the corpora but left out of the test suite's sample, to keep it small.
EXTRA_LANGS = ['ar', 'fa', 'he', 'hi', 'bn', 'ta', 'th', 'hy', 'ka', 'am', 'kk', 'ky', 'tg', 'uz', 'az', 'be', 'bg',
               'sr', 'mk', 'hu', 'ro', 'fi', 'nl', 'sv', 'da', 'nb', 'ca', 'eu', 'gl', 'lt', 'lv', 'et', 'sk', 'sl',
               'hr', 'id', 'ug']
# Of those, the ones whose names meet the bound in every corpus: sampled for the test suite too.
SAMPLED_EXTRA_LANGS = ['ky']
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
    # A second held-out corpus, for when the first one has been looked at while a change was made.
    'fresh': ['binutils-common', 'passwd', 'gcc-12-locales', 'libgpg-error-l10n', 'evince-common', 'gedit-common',
              'nautilus-data', 'transmission-common', 'vlc-l10n', 'network-manager', 'parted', 'libpam0g',
              'unicode-data'],
    # A second tuning corpus, of packages none of the three above used: the rule's weighing of names
    # as Chinese was chosen on it, and its tables (scripts/gen/chinese_name_odds.py) are counted from
    # it and from "tune"; rime-essay for its frequencies of Chinese words.
    'tune2': ['mutter-common', 'gnome-session-common', 'gvfs-common', 'xfce4-settings', 'xfdesktop4-data',
              'xfce4-power-manager-data', 'xfwm4', 'mate-panel-common', 'caja-common', 'pluma-common',
              'network-manager-gnome', 'mc-data', 'dconf-editor', 'gnome-settings-daemon-common',
              'libgphoto2-l10n', 'rime-essay', 'unicode-data'],
    # A third held-out corpus, made for the measurement of that weighing and measured once it was chosen.
    'held3': ['atril-common', 'engrampa-common', 'eom-common', 'blueman', 'mutt', 'zenity-common', 'gnome-tweaks',
              'gucharmap', 'gnome-screenshot', 'gnome-music', 'gnome-contacts', 'gnome-calendar', 'aisleriot',
              'gnome-mines', 'gnome-sudoku', 'cups-common', 'unicode-data'],
    # A fourth held-out corpus: held3's one GBK misread of zh_CN showed a fault of the table of
    # two-letter words (a pair readable only with a capital was left out); the rule with the
    # table mended was measured once on this one.
    'held4': ['gnome-sound-recorder', 'lightdm-gtk-greeter', 'xfce4-notifyd', 'xfce4-appfinder',
              'xfce4-screenshooter', 'xfce4-taskmanager', 'parole', 'xfburn', 'galculator', 'mate-terminal-common',
              'mate-calc-common', 'mate-utils-common', 'marco-common', 'mate-power-manager-common',
              'mate-settings-daemon-common', 'lxpanel-data', 'lxterminal', 'lxappearance', 'gpicview',
              'deluge-common', 'hexchat-common', 'unicode-data'],
    # A fifth held-out corpus: held4's misread names (a ring above typed as a degree sign, ˚C, in
    # every language; Imgur™에; м²) showed the signs the rule took for no evidence; the rule with
    # them weighed is measured once on this one.
    'held5': ['gnome-chess', 'iagno', 'quadrapassel', 'hitori', 'lightsoff', 'five-or-more', 'four-in-a-row',
              'gnome-klotski', 'gnome-mahjongg', 'gnome-nibbles', 'gnome-robots', 'gnome-taquin', 'gnome-tetravex',
              'swell-foop', 'tali', 'gthumb-data', 'shotwell-common', 'pavucontrol', 'xarchiver', 'gnome-2048',
              'unicode-data'],
    # A sixth held-out corpus, for the folder's other names counting as evidence (a folder of several
    # GBK names); the weight of that evidence was chosen on tune and tune2, and measured once on this.
    'held6': ['meld', 'ghex', 'gitg', 'glade', 'polari', 'gnome-todo', 'gnome-nettool', 'gnome-dictionary',
              'mate-media-common', 'mozo', 'xfce4-dict', 'xfce4-clipman', 'xfce4-weather-plugin', 'nemo-data',
              'cinnamon-l10n', 'gnome-power-manager', 'gnome-color-manager', 'vinagre',
              'xfce4-whiskermenu-plugin', 'xfce4-pulseaudio-plugin', 'mate-applets-common', 'unicode-data'],
    # A seventh held-out corpus, for modifier letters weighed against ASCII by their GBK reading's
    # commonness and Chinese words read in UTF-8 beside a sign; the rule was chosen on the sets above
    # and measured once on this one. Of the packages offered, those with catalogues of zh_CN, zh_TW and
    # most of the sixteen languages, taken in turn for held7 and held8.
    'held7': ['ark', 'darktable', 'filezilla-common', 'gwenview', 'kdenlive-data', 'libkf5configwidgets-data',
              'libkf5iconthemes-data', 'libkf5newstuff-data', 'libkf5service-data', 'libkf5wallet-data', 'lxinput',
              'lxrandr', 'lxtask', 'openbox', 'unicode-data'],
    # An eighth, for a change made after held7 was looked at.
    'held8': ['audacious', 'dolphin', 'gramps', 'kcalc', 'konsole', 'libkf5i18n-data', 'libkf5kcmutils-data',
              'libkf5parts-data', 'libkf5textwidgets-data', 'libkf5xmlgui-data', 'lxlauncher', 'lxsession-data',
              'obconf', 'unicode-data'],
    # A ninth, for the change made after held8 was looked at (a lone letter before a full stop and a
    # space, an abbreviation).
    'held9': ['gnucash-common', 'abiword-common', 'planner-data', 'dia-common', 'grisbi-common', 'homebank-data',
              'bluefish-data', 'gftp-common', 'sylpheed-i18n', 'anjuta-common', 'geeqie-common',
              'gnome-commander-data', 'pan', 'gpa', 'gnome-subtitles', 'subtitleeditor', 'tilix-common', 'guake',
              'libgoffice-0.10-10-common', 'libgda-5.0-common', 'libgtksourceview-4-common', 'libpeas-common',
              'libgnome-games-support-common', 'libhandy-1-0', 'libadwaita-1-0', 'geocode-glib-common',
              'unicode-data'],
    # A tenth, made for a clean measurement of the rule as it stands after held9 was looked at;
    # measured once, then looked at. Of the packages offered, those with catalogues of zh_CN and
    # zh_TW, dealt in turn by the size of their catalogues to held10 and to held11 (below).
    'held10': ['plasma-workspace-data', 'kio', 'kig', 'plasma-nm', 'step', 'kwordquiz', 'tracker-extract',
               'kinfocenter', 'rocs', 'kde-spectacle', 'keditbookmarks', 'mate-user-admin',
               'libkf5filemetadata-data', 'khangman', 'artikulate', 'entangle', 'plasma-pa',
               'libkf5contacts-data', 'systemsettings', 'ktimer', 'kruler', 'libkf5notifyconfig-data',
               'unicode-data'],
    # An eleventh, the rest of those packages: kept unmeasured through the clean measurement on held10,
    # then measured once for the change made after it (a lone letter beside ASCII letters weighed
    # where both readings stand so).
    'held11': ['libkf5unitconversion-data', 'libkf5kdelibs4support-data', 'kwin-data', 'cantor', 'kmplot',
               'kturtle', 'gscan2pdf', 'print-manager', 'kbruch', 'bluedevil', 'tracker', 'kanagram', 'kbackup',
               'kscreen', 'libkf5package-data', 'kdialog', 'khelpcenter', 'kmenuedit', 'kteatime', 'blinken',
               'libkf5declarative-data', 'accountsservice', 'unicode-data'],
    # A twelfth, of packages no corpus used before that hold catalogues of zh_CN, zh_TW and most of
    # the sixteen languages: measured once for the change made after held11 was looked at.
    'held12': ['amule-common', 'freeciv-data', 'gdebi-core', 'gtkhash', 'ibus-table', 'neverball-common',
               'rednotebook', 'skrooge-common', 'slick-greeter', 'soundconverter', 'tellico-data',
               'tuxpaint-data', 'unicode-data'],
    # A thirteenth, of packages no corpus used before that hold catalogues of zh_CN, zh_TW and most of
    # the sixteen languages: measured once for the change made after held12 was looked at.
    'held13': ['asunder', 'audacious-plugins-data', 'bijiben', 'devhelp-common', 'digikam-data',
               'epiphany-browser-data', 'gbrainy', 'rygel', 'warzone2100-data', 'unicode-data'],
    # A fourteenth, of packages no corpus used before that hold catalogues of zh_CN, zh_TW and most of
    # the sixteen languages: measured once for the change made after held13.
    'held14': ['gcr', 'k3b-i18n', 'kalzium-data', 'kate5-data', 'kgeography-data', 'konqueror', 'krdc', 'krfb',
               'kstars-data', 'marble-data', 'muffin-common', 'unicode-data'],
    # A fifteenth, of packages no corpus used before that hold catalogues of zh_CN and zh_TW: measured
    # once for the change made after held14.
    'held15': ['kdebugsettings', 'kdeplasma-addons-data', 'kdesvn', 'klettres-data', 'labplot-data',
               'libktorrent-l10n', 'lskat-data', 'mate-session-manager', 'orage-data', 'plasma-discover-common',
               'polkit-kde-agent-1', 'unicode-data'],
    # A sixteenth, of packages no corpus used before that hold catalogues of zh_CN, zh_TW and most of
    # the sixteen languages: measured once for the rule of the tenth round with the lone-letter table
    # counted on every corpus before it.
    'held16': ['akonadi-contacts-data', 'drkonqi', 'kaccounts-providers', 'kactivitymanagerd', 'kaddressbook-data',
               'kamoso', 'kde-config-sddm', 'kfloppy', 'kgamma5', 'khotkeys-data', 'kio-extras-data', 'kontact',
               'kontrast', 'krename', 'ksshaskpass', 'milou', 'plasma-browser-integration', 'plasma-desktop-data',
               'plasma-firewall', 'plasma-vault', 'powerdevil-data', 'unicode-data'],
    # A seventeenth, of packages no corpus used before that hold catalogues of zh_CN and zh_TW: measured
    # once for the access key's ampersand between two letters, chosen after held16 was looked at.
    'held17': ['kaccounts-integration', 'kde-config-flatpak', 'kde-config-plymouth', 'kde-config-screenlocker',
               'kde-config-tablet', 'kdenetwork-filesharing', 'kdepim-addons', 'kdepim-runtime', 'kio-gdrive',
               'kio-ldap', 'kross', 'ksystemstats', 'parley-data', 'plasma-sdk', 'plasma-thunderbolt',
               'plasma-welcome', 'rkward-data', 'xdg-desktop-portal-kde', 'unicode-data'],
    # An eighteenth, of packages no corpus used before that hold catalogues of zh_CN, zh_TW and German:
    # measured once for the micro sign beside letters of any script and Arabic script's signs of
    # numbers, both chosen after the corpora before it were looked at.
    'held18': ['aegisub-l10n', 'gnome-activity-journal', 'gnome-menus', 'gnome-screensaver',
               'gnome-shell-extension-desktop-icons-ng', 'gnome-shell-extension-gsconnect',
               'gnome-shell-extension-manager', 'kde-config-fcitx5', 'kde-config-mobile-networking', 'kde-style-breeze',
               'kde-telepathy-contact-list', 'kde-telepathy-desktop-applets', 'kde-telepathy-integration-module',
               'kde-telepathy-text-ui', 'kde-zeroconf', 'kdepim-themeeditors', 'konq-plugins', 'kpartloader',
               'krb5-auth-dialog', 'kuiviewer', 'mate-applet-brisk-menu', 'mate-menu', 'mate-menus',
               'plasma-integration', 'plasma-mobile', 'plasma-nano', 'qtcurve-l10n', 'xfce4-indicator-plugin',
               'xfce4-mpc-plugin', 'unicode-data'],
    # A nineteenth, of packages no corpus used before that hold catalogues of zh_CN and zh_TW: measured
    # once for the katakana middle dot parting words and GBK's forms of punctuation counted as
    # Chinese, both chosen after held18 was looked at.
    'held19': ['alkimia-data', 'at-spi2-common', 'balsa-data', 'basket-data', 'burner-common',
               'cairo-dock-plug-in-data', 'colord-data', 'dino-im-common', 'dnf-data', 'fcitx5-chinese-addons-data',
               'folks-common', 'fontforge-common', 'gconf2-common', 'genius-common', 'gsasl-common', 'gtkpod-data',
               'gutenprint-locales', 'lomiri-mediaplayer-app-common', 'mercurial-common', 'mypaint-data',
               'peruse-common', 'php-horde-data', 'sssd-common', 'wmaker-common', 'xapps-common', 'unicode-data'],
    # A twentieth, of packages no corpus or set used before that hold catalogues of zh_CN and zh_TW, drawn
    # at random (seed 20261221) from the 361 such packages of the pool the fourteenth held-out set of
    # texts was drawn from, less that set: measured once for the rule as held19 measured it, then
    # looked at.
    'held20': ['ayatana-indicator-session', 'wx3.2-i18n', 'calligrastage-data', 'x-tile', 'lomiri-docviewer-app',
               'policycoreutils-python-utils', 'calligraplan', 'konversation-data', 'krita-l10n', 'firewalld',
               'baloo-kf5', 'kazam', 'libcrack2', 'terminator', 'trustedqsl', 'network-manager-l2tp',
               'okular-extra-backends', 'kdoctools5', 'sugar-imageviewer-activity', 'dialog', 'gimp-plugin-registry',
               'network-manager-ssh-gnome', 'lilypond', 'appstream-util', 'sugar-session', 'unicode-data'],
    # A twenty-first, drawn the same way (seed 20261222) from the 336 left: measured once for a spacing
    # modifier standing alone read as a lone sign, chosen after held20 was looked at.
    'held21': ['osdlyrics', 'kde-telepathy-send-file', 'debian-edu-router-config', 'plasma-phonebook', 'ktimetracker',
               'network-manager-pptp', 'plasma-runner-telepathy-contact', 'rabbitvcs-core', 'gstreamer1.0-plugins-good',
               'xdg-desktop-portal-gtk', 'libpwquality-common', 'devede', 'im-config', 'libkf5mime-data', 'timeshift',
               'hugin-data', 'network-manager-sstp', 'libalpm13', 'debian-edu-router-fai', 'ayatana-indicator-sound',
               'lomiri-url-dispatcher', 'dnf-plugins-core', 'latte-dock', 'tuxmath-data', 'kalgebra-common',
               'unicode-data'],
}
CORPORA = list(PACKAGES)
NAME_DROPS = re.compile(r'[%\\$`/\n\r\t{}<>|]')
WORD_SPLIT = re.compile(r'[\s,;:()\[\]"/<>{}=|，。：；、（）“”！？「」『』《》]+')


def runs_of_letters(text):
    """The runs of letters and marks of a text."""
    found, word = [], ""
    for c in unicodedata.normalize("NFC", text) + " ":
        if unicodedata.category(c)[0] in "LM":
            word += c
        elif word:
            found.append(word)
            word = ""
    return found


# The packages kept apart for a measurement from outside the project, listed once for every corpus
# of this repository in the text reading corpus's held-out script.
HELDOUT_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'fixtures', 'text',
                              'reading-corpus', 'heldout.py')


def reserved_packages():
    with open(HELDOUT_SCRIPT, encoding='utf-8') as f:
        found = re.search(r'^RESERVED = (\[.*?\])', f.read(), re.S | re.M)
    if not found:
        sys.exit(f'no RESERVED list in {HELDOUT_SCRIPT}')
    return set(ast.literal_eval(found.group(1)))


def check_corpora():
    """No corpus takes up a reserved package, and no package is in two corpora (but the emoji's)."""
    reserved, seen = reserved_packages(), {}
    for corpus, packages in PACKAGES.items():
        for package in packages:
            if package in reserved:
                sys.exit(f'{package} is reserved for an outside measurement')
            if package in seen and package != 'unicode-data':
                sys.exit(f'{package} is in both {seen[package]} and {corpus}')
            seen[package] = corpus


def fetch(work, corpus):
    check_corpora()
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
    character, or a word of UTF-8 read once more as Latin-1 ("Ã¨" for è; the rest of the
    translation may hold signs that Latin-1 lacks)."""
    if '\ufffd' in text:
        return True
    for word in text.split(' '):  # not at U+00A0: "Ã" and it are à read as Latin-1
        try:
            if non_ascii(word) and non_ascii(word.encode('latin-1').decode('utf-8')):
                return True
        except (UnicodeEncodeError, UnicodeDecodeError):
            pass
    return False


def names(root, lang):
    """Words and short strings of the translations, as a user would name a file; the strings also
    with their printf conversions filled in (%d 位 as 2 位, "100 %" with its no-break space), as
    only "/" and control characters cannot stand in a name."""
    found = set()
    for value in catalogs(root, lang):
        for word in WORD_SPLIT.split(value):
            word = word.strip('.-\'!?*…')
            if word and non_ascii(word) and any(c.isalpha() for c in word) and not NAME_DROPS.search(word):
                found.add(word)
        line = value.strip().rstrip('.:…')
        if line and non_ascii(line) and len(line.encode()) <= 80 and not NAME_DROPS.search(line):
            found.add(line)
        for line in filled(value).split('\n'):
            line = line.strip().rstrip('.:…')
            if line and non_ascii(line) and len(line.encode()) <= 80 and not FILLED_DROPS.search(line):
                found.add(line)
    return sorted(found)


FILLED_DROPS = re.compile('[/\x00-\x1f\x7f]')


def filled(text):
    """The text with its printf conversions filled in: %s as A, a number's as 2, %% as %."""
    return PRINTF.sub(lambda m: '%' if m.group(1) == '%' else 'A' if m.group(1) in 'sc' else '2', text)


def gbk_names(names_of_lang):
    """The names of a Chinese language that GBK can hold (the test encodes them in GBK)."""
    return [n for n in names_of_lang if gbk(n) and any(ord(c) > 0x2E80 for c in n)]


def phrases(root, lang):
    found = set()
    for value in catalogs(root, lang):
        for word in WORD_SPLIT.split(value):
            if sum(1 for c in word if ord(c) > 0x2E80) >= 2 and gbk(word) and not NAME_DROPS.search(word):
                found.add(word)
    return found


def translations(root, lang):
    """The translations of a language as names: short strings, stripped."""
    for value in catalogs(root, lang):
        line = value.strip().rstrip('.:…')
        if line and len(line.encode()) <= 80 and not NAME_DROPS.search(line):
            yield line


def originals(root):
    """The English originals of every catalogue."""
    for mo in sorted(glob.glob(f'{root}/usr/share/locale/*/LC_MESSAGES/*.mo')):
        with open(mo, 'rb') as f:
            try:
                catalog = gettext.GNUTranslations(f)._catalog
            except Exception:
                continue
        for key in catalog:
            key = key[0] if isinstance(key, tuple) else key
            if isinstance(key, str) and key:
                yield key.split('\x04')[-1]  # without the context of the message


ASCII_WORD = re.compile(r'^[A-Za-z][A-Za-z0-9]{1,7}$')
# The ways a name joins a phrase and an ASCII word, taken in turn.
ASCII_JOINS = ['{p} {w}.mp4', '{w}{p}.txt', '{p}_{w}.doc', '{p}{w}.jpg', '{p}-{w}', '{w} {p}', '{p}({w}).pdf',
               '{p}{w}2.zip']


def ascii_phrases(root, lang, phrase_list):
    """Translations that mix Chinese and ASCII letters, and each phrase joined to an ASCII word."""
    found = set()
    for line in translations(root, lang):
        if (sum(1 for c in line if ord(c) > 0x2E80) >= 2 and re.search('[A-Za-z]', line) and gbk(line)
                and all(ord(c) < 0x80 or ord(c) > 0x2E80 for c in line)):
            found.add(line)
    words = sorted({w for key in originals(root) for w in re.split(r'[^A-Za-z0-9]+', key) if ASCII_WORD.match(w)})
    for i, p in enumerate(sorted(phrase_list)):
        found.add(ASCII_JOINS[i % len(ASCII_JOINS)].format(p=p, w=words[(i * 7919) % len(words)]))
    return sorted(found)


PRINTF = re.compile(r'%(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t|L)?([diouxXeEfgGcsp%])')
LATIN1_SIGN = '[\u00a1-\u00a9\u00ab\u00ac\u00ae-\u00b4\u00b6-\u00b9\u00bb-\u00bf\u00d7\u00f7]'
SIGN_BETWEEN = re.compile(r'(?<=\w)' + LATIN1_SIGN + r'(?=\w)')


def sign_names(root):
    """Strings of every catalogue with a sign of Latin-1 between letters or digits, as names."""
    found = set()
    texts = [t for lang in sorted(os.listdir(f'{root}/usr/share/locale')) for t in catalogs(root, lang)]
    for text in texts + list(originals(root)):
        for line in filled(text).split('\n'):
            line = line.strip().rstrip('.:…')
            if SIGN_BETWEEN.search(line) and len(line.encode()) <= 80 and not NAME_DROPS.search(line):
                found.add(line)
    return sorted(found)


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
    for lang in LANGS + EXTRA_LANGS:
        words_by_lang[lang] = names(root, lang)
        write_lines(out, f'names-{lang}.txt', words_by_lang[lang])
    write_lines(out, 'emoji-names.txt', emoji_names(root, words_by_lang))
    write_lines(out, 'real-names.txt', real_names([root]))
    simplified = phrases(root, 'zh_CN')
    if corpus == 'tune':
        simplified |= stphrases(base, root)
    traditional = phrases(root, 'zh_TW')
    write_lines(out, 'phrases-zh_CN.txt', sorted(simplified))
    write_lines(out, 'phrases-zh_TW.txt', sorted(traditional))
    write_lines(out, 'ascii-phrases-zh_CN.txt', ascii_phrases(root, 'zh_CN', phrases(root, 'zh_CN')))
    write_lines(out, 'ascii-phrases-zh_TW.txt', ascii_phrases(root, 'zh_TW', traditional))
    write_lines(out, 'sign-names.txt', sign_names(root))
    write_lines(out, 'gbk-names-zh_CN.txt', gbk_names(words_by_lang['zh_CN']))
    write_lines(out, 'gbk-names-zh_TW.txt', gbk_names(words_by_lang['zh_TW']))
    return out


def sample(source, step, target):
    os.makedirs(target, exist_ok=True)
    extra = {f'names-{lang}.txt' for lang in EXTRA_LANGS if lang not in SAMPLED_EXTRA_LANGS}
    for path in sorted(glob.glob(os.path.join(source, '*.txt'))):
        if os.path.basename(path) in extra:
            continue
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')[:-1]
        write_lines(target, os.path.basename(path), lines[::step])


def main():
    work = sys.argv[1]
    which = sys.argv[2] if len(sys.argv) > 2 and not sys.argv[2].startswith('--') else 'all'
    for corpus in (CORPORA if which == 'all' else [which]):
        out = build(work, corpus)
        print(out)
    if '--sample' in sys.argv:
        at = sys.argv.index('--sample')
        sample(os.path.join(work, 'tune', 'names'), int(sys.argv[at + 1]), sys.argv[at + 2])


if __name__ == '__main__':
    main()
