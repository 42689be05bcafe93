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
# The system interpreter, which has mutagen (a PATH may put another first).
python=/usr/bin/python3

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
# No Debian tool writes version 2.2 any more: three-letter frames with 24-bit sizes, by hand.
CORPUS="$corpus" "$python" - <<'PY'
def frame(fid, text): return fid + len(text).to_bytes(3, "big") + text
frames = frame(b"TT2", b"\x00Title") + frame(b"TP1", b"\x01\xff\xfeA\x00r\x00") + frame(b"COM", b"\x00engdesc\x00text")
frames += bytes(8)
size = bytes([(len(frames) >> s) & 0x7F for s in (21, 14, 7, 0)])
open("v22.mp3", "wb").write(b"ID3\x02\x00\x00" + size + frames + open("cbr-plain.mp3", "rb").read()[:600])
PY
cp cbr-plain.mp3 eyed3-v1.mp3 && eyeD3 -Q --to-v1.1 -a "Artist" -t "Title" -n 9 -G Jazz eyed3-v1.mp3 >/dev/null
CORPUS="$corpus" "$python" - <<'PY'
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
CORPUS="$corpus" "$python" - <<'PY'
data = open("mutagen-v24-unsync.mp3", "rb").read()
size = sum((b & 0x7F) << (7 * (3 - i)) for i, b in enumerate(data[6:10]))
body = data[10:10 + size].replace(b"\xff\x00", b"\xff\x00\x00")
body = bytes(body).replace(b"\xff\xe0", b"\xff\x00\xe0")
def synchsafe(n): return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])
# An extended header (6 bytes, no flags) goes first in a 2.4 tag.
body = b"\x00\x00\x00\x06\x01\x00" + body
open("id3v24-unsync-exthdr.mp3", "wb").write(b"ID3\x04\x00\xc0" + synchsafe(len(body)) + body)
PY
seed id3v2 lame-v23.mp3 eyed3-v24.mp3 v22.mp3 mutagen-v23.mp3 id3v24-unsync-exthdr.mp3
seed id3v1 lame-v1.mp3 eyed3-v1.mp3
seed mpeg vbr-xing.mp3 cbr-plain.mp3 lame-v23.mp3
# A VBRI header where the Xing header would be (the layout one encoder writes).
CORPUS="$corpus" "$python" - <<'PY'
import struct
frame = bytearray(b"\xff\xfb\x10\xc4" + bytes(32) + b"VBRI" + struct.pack(">HHHII", 1, 75, 50, 4000, 40)
                  + struct.pack(">HHHH", 4, 1, 2, 1) + bytes(8))
frame += bytes(104 - len(frame)) if len(frame) < 104 else b""
open("vbri.mp3", "wb").write(bytes(frame) + b"\xff\xfb\x10\xc4" + bytes(100))
PY
seed mpeg vbri.mp3

# FLAC and Ogg Vorbis with comments; a FLAC file with a picture block.
flac --silent -8 --no-padding --no-seektable -T "TITLE=标题" -T "ARTIST=歌手" -T "TRACKNUMBER=4" -o tagged.flac tone.wav
convert -size 2x2 xc:red tiny.png
cp tagged.flac picture.flac && metaflac --import-picture-from=tiny.png --add-padding=64 picture.flac
oggenc --quiet -q -1 -t "标题" -a "歌手" -c "COMMENT=备注" -o tagged.ogg tone.wav
seed flac tagged.flac picture.flac
seed ogg tagged.ogg
# The comment packet alone, without its packet type and "vorbis" (the list itself).
CORPUS="$corpus" "$python" - <<'PY'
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
ffmpeg -loglevel error -i tone.wav -c:a wmav2 -ar 22050 -b:a 32k -metadata title="标题" -metadata artist="歌手" \
  -metadata album="专辑" -metadata WM/TrackNumber=5 -metadata genre=Pop tagged.wma
ffmpeg -loglevel error -i tone.wav -c:a wavpack -metadata title="标题" -metadata artist="Artist" tagged.wv
cp cbr-plain.mp3 ape-on.mp3
"$python" -c 'from mutagen.apev2 import APEv2; t = APEv2(); t["Title"] = "标题"; t["Artist"] = "歌手"; t["Track"] = "6"; t.save("ape-on.mp3")'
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

# Texts of the other targets, written here.
text() {  # text TARGET NAME: the seed from standard input
  mkdir -p "$corpus/$1"
  cat > "$corpus/$1/$2"
}
printf '[主界面]\r\n宽度=800\r\n置顶=真\r\n时间=45000.5\r\n[方案]\r\n常用数=1\r\n常用1名称=甲\r\n常用1数据=真|*|假|*|1\r\n' | text ini main.ini
printf '\x00真|*|假|*|编号|*||**|*|nr|*|-1|*|2021年1月3日8时5分3秒|*|1,0,1' | text settings_text common
printf '\x0b[方案]\r\n文本数=2\r\n文本1名称=a\r\n文本1数据=真|*|x|nr|y\r\n文本2名称=b\r\n' | text settings_text schemes
printf '[InternetShortcut]\r\nURL=http://example.org/a?b=1\r\nIconIndex=0\r\n' | text url_shortcut link.url
printf '<html><head><title>标题</title></head><body>x</body></html>' | text url_shortcut page.html
printf '\x00drwxr-xr-x   2 ftp  ftp      4096 Jan 02 10:30 folder\r\n-rw-r--r--   1 ftp  ftp  123456 Mar  4  2019 file name.txt\r\nlrwxrwxrwx 1 0 0 7 Feb 29 23:59 link -> target\r\n01-02-20  10:30PM       <DIR>          dos folder\r\n01-02-2020  09:05AM            1024 dos.txt\r\n' | text ftp_listing list
printf '\x01type=dir;modify=20200102103000;perm=el; folder\r\ntype=file;size=42;modify=20191231235959.123;UNIX.mode=0644; 文件.txt\r\ntype=cdir; .\r\n' | text ftp_listing mlsd
printf 'HTTP/1.1 302 Found\r\nLocation: /next?x=1\r\nSet-Cookie: a=1; Path=/; Domain=.example.com; Max-Age=60\r\nSet-Cookie: s=2; Secure; HttpOnly\r\nContent-Type: text/html; charset="UTF-8"\r\n\r\n<html>ok</html>' | text http_response redirect
printf '\x40<html><head><meta charset="utf-8"></head><a href="http://a.example/x.zip">x</a> <a href='"'"'/b.rar'"'"'>b</a> src="c.jpg" ftp://h/f</html>' | text link_page page
printf '<html><head><meta http-equiv="Content-Type" content="text/html; charset=big5"></head></html>' | text encoding_detect meta-big5.html
printf '<主名>-<编号>-<年>年<月>月 <歌手> yyyy-mm-dd hh:nn:ss' | text template names
printf '\x07(\\w+)@(\\w+)\\.com|^a.$\x00mail me@here.com\r\nab\r\nx\x00[$2] $1 $& $$' | text regex_script mail
printf '\x07(?<year>\\d{4})-(\\d\\d)(?=\\D)\x002019-01x 2020-12y\x00${year}/$2 $` $'"'"' $0' | text regex_engine dates
# A shell link: header, a local base path in LinkInfo and a name string.
CORPUS="$corpus" "$python" - <<'PY'
import struct, os
clsid = bytes.fromhex("0114020000000000c000000000000046")
header = struct.pack("<I", 0x4C) + clsid + struct.pack("<IIQQQIiIH", 0x2 | 0x4 | 0x80, 0x20, 0, 0, 0, 100, 0, 1, 0) + bytes(10)
base = b"C:\\Music\\a.mp3\x00"
volume = struct.pack("<IIII", 16 + 4, 3, 0x1234, 16) + b"\x00\x00\x00\x00"
info_header_size = 0x1C
volume_offset = info_header_size
base_offset = volume_offset + len(volume)
suffix_offset = base_offset + len(base)
info = struct.pack("<IIIIIII", 0, info_header_size, 1, volume_offset, base_offset, 0, suffix_offset) + volume + base + b"\x00"
info = struct.pack("<I", len(info)) + info[4:]
name = "说明".encode("utf-16-le")
data = header + info + struct.pack("<H", 2) + name
os.makedirs(os.environ["CORPUS"] + "/lnk", exist_ok=True)
open(os.environ["CORPUS"] + "/lnk/local.lnk", "wb").write(data + bytes(4))
PY

# A program with a version resource: windres compiles the script, ld links it into a PE32+ image
# (the system's preprocessor stands in for the cross compiler's).
cat > version.rc <<'RC'
1 VERSIONINFO
FILEVERSION 1,2,3,4
PRODUCTVERSION 5,6,7,8
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "080404b0"
    BEGIN
      VALUE "CompanyName", "某公司"
      VALUE "FileDescription", "示例程序"
      VALUE "FileVersion", "1.2.3.4"
      VALUE "ProductName", "Sample"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x804, 1200
  END
END
RC
x86_64-w64-mingw32-windres --preprocessor=cpp -c 65001 version.rc -O coff -o version.o
x86_64-w64-mingw32-ld -e 0 -o version.exe version.o
seed pe_version version.exe
