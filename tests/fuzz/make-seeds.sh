#!/usr/bin/env bash
# Makes the seed files of the tag targets with the Debian tools the tag tests use, and copies
# the project's fixtures that fit other targets. Run once when a seed is to be added; the output
# is committed (tests/fuzz/corpus/<target>/), so CI does not need the tools.
#   tests/fuzz/make-seeds.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
corpus="$root/tests/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

seed() {  # seed TARGET FILE...: copies the files into the target's corpus
  local target="$1"; shift
  mkdir -p "$corpus/$target"
  cp "$@" "$corpus/$target/"
}

# A tenth of a second of a tone, mono, at a low rate: every file stays a few KB.
sox -n -r 8000 -c 1 -b 16 tone.wav synth 0.1 sine 440

# MP3: ID3v2.3 and v1 by lame, v2.2 and v2.4 by eyeD3, an unsynchronised tag with an extended
# header by mutagen, a VBR file with its Xing header and a CBR file with none.
lame --quiet -b 8 --add-id3v2 --tt "Title" --ta "歌手" --tl "Album" --ty 1999 --tn 3 --tg Rock tone.wav lame-v23.mp3
lame --quiet -b 8 --id3v1-only --tt "Title" --ta "Artist" --tn 3 tone.wav lame-v1.mp3
lame --quiet -V 9 --noreplaygain tone.wav vbr-xing.mp3
lame --quiet -b 8 -t tone.wav cbr-plain.mp3
cp cbr-plain.mp3 eyed3-v24.mp3 && eyeD3 -Q --to-v2.4 -a "歌手" -t "标题" -c "备注" -n 2 eyed3-v24.mp3 >/dev/null
cp cbr-plain.mp3 eyed3-v22.mp3 && eyeD3 -Q --to-v2.2 -a "Artist" -t "Title" -Y 2001 eyed3-v22.mp3 >/dev/null
cp cbr-plain.mp3 eyed3-v1.mp3 && eyeD3 -Q --to-v1.1 -a "Artist" -t "Title" -n 9 -G Jazz eyed3-v1.mp3 >/dev/null
python3 - <<'PY'
from mutagen.id3 import ID3, TIT2, TPE1, COMM, APIC
tag = ID3()
tag.add(TIT2(encoding=1, text="标题\xff\x00"))
tag.add(TPE1(encoding=3, text="歌手"))
tag.add(COMM(encoding=1, lang="chi", desc="", text="备注"))
tag.add(APIC(encoding=0, mime="image/png", type=3, desc="", data=b"\x89PNG\r\n\x1a\n\xff\x00\xff\xe0"))
tag.save("mutagen-v24-unsync.mp3", v2_version=4, padding=lambda info: 16)
tag.save("mutagen-v23.mp3", v2_version=3, padding=lambda info: 0)
PY
# mutagen writes no unsynchronisation; set the flag and apply it by hand for one seed.
python3 - <<'PY'
data = open("mutagen-v24-unsync.mp3", "rb").read()
size = sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(data[6:10]))
body = data[10:10 + size].replace(b"\xff\x00", b"\xff\x00\x00")
body = bytes(body).replace(b"\xff\xe0", b"\xff\x00\xe0")
def synchsafe(n): return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
# An extended header (6 bytes, no flags) goes first in a 2.4 tag.
body = b"\x00\x00\x00\x06\x01\x00" + body
open("id3v24-unsync-exthdr.mp3", "wb").write(b"ID3\x04\x00\xc0" + synchsafe(len(body)) + body)
PY
seed id3v2 lame-v23.mp3 eyed3-v24.mp3 eyed3-v22.mp3 mutagen-v23.mp3 id3v24-unsync-exthdr.mp3
seed id3v1 lame-v1.mp3 eyed3-v1.mp3
seed mpeg vbr-xing.mp3 cbr-plain.mp3 lame-v23.mp3
# A VBRI header where the Xing header would be (the layout one encoder writes).
python3 - <<'PY'
import struct
frame = bytearray(b"\xff\xfb\x10\xc4" + bytes(32) + b"VBRI" + struct.pack(">HHHII", 1, 75, 50, 4000, 40)
                  + struct.pack(">HHHH", 4, 1, 2, 1) + bytes(8))
frame += bytes(104 - len(frame)) if len(frame) < 104 else b""
open("vbri.mp3", "wb").write(bytes(frame) + b"\xff\xfb\x10\xc4" + bytes(100))
PY
seed mpeg vbri.mp3

# FLAC and Ogg Vorbis with comments; a FLAC file with a picture block.
flac --silent -8 -T "TITLE=标题" -T "ARTIST=歌手" -T "TRACKNUMBER=4" -o tagged.flac tone.wav
printf '\x89PNG\r\n\x1a\nzz' > tiny.png
metaflac --import-picture-from="3|image/png|||tiny.png" --add-padding=64 tagged.flac -o /dev/null 2>/dev/null || true
cp tagged.flac picture.flac && metaflac --import-picture-from="3|image/png|||tiny.png" picture.flac
oggenc --quiet -q -1 -t "标题" -a "歌手" -c "COMMENT=备注" -o tagged.ogg tone.wav
seed flac tagged.flac picture.flac
seed ogg tagged.ogg
# The comment packet alone, without its packet type and "vorbis" (the list itself).
python3 - <<'PY'
from mutagen.oggvorbis import OggVorbis
import struct
tags = OggVorbis("tagged.ogg").tags
data = b"".join([struct.pack("<I", len(tags.vendor.encode())), tags.vendor.encode(), struct.pack("<I", len(tags))]
                + [struct.pack("<I", len(c)) + c for c in (f"{k}={v}".encode() for k, v in tags.items())])
open("comments.bin", "wb").write(data)
PY
seed vorbis_comment comments.bin

# WMA with the content description and extended descriptors (ffmpeg), APEv2 in a WavPack file
# (ffmpeg) and on an MP3 (mutagen).
ffmpeg -loglevel error -i tone.wav -c:a wmav2 -b:a 16k -metadata title="标题" -metadata artist="歌手" \
  -metadata album="专辑" -metadata WM/TrackNumber=5 -metadata genre=Pop tagged.wma
ffmpeg -loglevel error -i tone.wav -c:a wavpack -metadata title="标题" -metadata artist="Artist" tagged.wv
cp cbr-plain.mp3 ape-on.mp3
python3 -c 'from mutagen.apev2 import APEv2; t = APEv2(); t["Title"] = "标题"; t["Artist"] = "歌手"; t["Track"] = "6"; t.save("ape-on.mp3")'
seed asf tagged.wma
seed ape_tag tagged.wv ape-on.mp3

# Fixtures of the project.
fixtures="$root/tests/fixtures"
seed ape_header "$fixtures/tags/frame-count-overflow.ape"
seed ape_tag "$fixtures/tags/frame-count-overflow.ape"
seed encoding_detect "$fixtures/text/big5.txt" "$fixtures/text/utf16be.txt" "$fixtures/text/utf8-bom.txt" \
  "$fixtures/text/page-big5.html" "$fixtures/text/page-utf8.html.gz" "$fixtures/text/gbk.txt"
seed ini "$fixtures/naming/placeholder-section.ini"
seed http_response "$fixtures/text/page-utf8.html.gz"
