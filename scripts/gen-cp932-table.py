#!/usr/bin/env python3
"""Writes files/cp932_table.cpp: the CP932 tables that files/cp932.cpp converts with.

The tables are read from glibc's own CP932 converter (iconv_open("UTF-8", "CP932") and back,
called through ctypes), which the program used before it carried its own tables. Python's
"cp932" codec is a different mapping in a few places, so it is not used here.

Before writing, the script checks that glibc's converter behaves as the tables can express:
every byte is a character of its own, the first byte of a pair, or no character; a pair is one
character or none; every character has a form of one or two bytes; nothing beyond U+FFFF and
no surrogate is converted, and the characters converted to nothing are one range. Run it again only when the converter should be read anew:

    python3 scripts/gen-cp932-table.py > files/cp932_table.cpp
"""
import ctypes
import ctypes.util
import errno
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
FAILED = ctypes.c_size_t(-1).value


class Converter:
    def __init__(self, to, frm):
        self.cd = libc.iconv_open(to.encode(), frm.encode())
        if self.cd is None or self.cd == FAILED:
            sys.exit(f"iconv cannot convert from {frm} to {to}")

    def __call__(self, data):
        """(output, None) or (None, errno name) for a whole input."""
        libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        src = ctypes.c_void_p(ctypes.addressof(inbuf))
        left = ctypes.c_size_t(len(data))
        dst = ctypes.c_void_p(ctypes.addressof(outbuf))
        room = ctypes.c_size_t(64)
        rc = libc.iconv(self.cd, ctypes.byref(src), ctypes.byref(left), ctypes.byref(dst),
                        ctypes.byref(room))
        if rc == FAILED:
            return None, errno.errorcode[ctypes.get_errno()]
        return outbuf.raw[:64 - room.value], None


def check(condition, what):
    if not condition:
        sys.exit("glibc's CP932 converter does not fit the tables: " + what)


def main():
    decode = Converter("UTF-8", "CP932")
    encode = Converter("CP932", "UTF-8")
    NONE = 0xFFFF

    # Bytes alone: a character, the first byte of a pair (incomplete input), or no character.
    single = [NONE] * 256
    leads = []
    for b in range(256):
        out, err = decode(bytes([b]))
        if out is not None:
            text = out.decode("utf-8")
            check(len(text) == 1 and ord(text) < NONE, f"byte {b:02X}")
            single[b] = ord(text)
        elif err == "EINVAL":
            leads.append(b)
        else:
            check(err == "EILSEQ", f"byte {b:02X}: {err}")

    # Every pair, also those that start with a single character or with no character, so
    # that the byte-by-byte reading of the tables is known to be glibc's own.
    pairs = {}
    for b1 in range(256):
        for b2 in range(256):
            out, err = decode(bytes([b1, b2]))
            if b1 in leads:
                if out is not None:
                    text = out.decode("utf-8")
                    check(len(text) == 1 and ord(text) < NONE, f"pair {b1:02X}{b2:02X}")
                    check(0x40 <= b2 <= 0xFC, f"pair {b1:02X}{b2:02X} outside the trail range")
                    pairs[(b1, b2)] = ord(text)
                else:
                    check(err == "EILSEQ", f"pair {b1:02X}{b2:02X}: {err}")
            elif single[b1] != NONE:
                second = chr(single[b2]).encode() if single[b2] != NONE else None
                expected = chr(single[b1]).encode() + second if second is not None else None
                check(out == expected, f"pair {b1:02X}{b2:02X} after a single character")
            else:
                check(out is None, f"pair {b1:02X}{b2:02X} after no character")

    # Every code point, surrogates as the three bytes glibc refuses. glibc drops the Unicode
    # tag characters without a trace; they are kept as a range of their own.
    codes = []
    dropped = []
    for cp in range(0x110000):
        out, err = encode(chr(cp).encode("utf-8", "surrogatepass"))
        if out is None:
            check(err == "EILSEQ", f"U+{cp:04X}: {err}")
            continue
        if out == b"":
            dropped.append(cp)
            continue
        check(cp < NONE and not 0xD800 <= cp <= 0xDFFF, f"U+{cp:04X} has a CP932 form")
        if len(out) == 1:
            check(single[out[0]] != NONE, f"U+{cp:04X} -> lone byte {out[0]:02X}")
            codes.append((cp, out[0]))
        else:
            check(len(out) == 2 and (out[0], out[1]) in pairs, f"U+{cp:04X} -> {out.hex()}")
            codes.append((cp, out[0] << 8 | out[1]))

    check(dropped and dropped == list(range(dropped[0], dropped[-1] + 1)),
          "the characters converted to nothing are not one range")

    lead_rows = {b: i for i, b in enumerate(leads)}
    w = sys.stdout.write
    w("// Generated by scripts/gen-cp932-table.py from glibc's CP932 converter; do not edit.\n")
    w("// clang-format off\n")
    w('#include "cp932_table.h"\n\nnamespace kaz::cp932 {\n\n')
    w("const std::uint16_t kSingle[256] = {\n")
    for row in range(0, 256, 8):
        w("    " + " ".join(f"0x{single[b]:04X}," for b in range(row, row + 8)) + "\n")
    w("};\n\n")
    w("const std::int8_t kLeadRow[256] = {\n")
    for row in range(0, 256, 16):
        w("    " + " ".join(f"{lead_rows.get(b, -1)}," for b in range(row, row + 16)) + "\n")
    w("};\n\n")
    w(f"const std::uint16_t kPair[{len(leads)}][kTrailCount] = {{\n")
    for b1 in leads:
        w(f"    {{  // lead byte {b1:02X}\n")
        trails = [pairs.get((b1, b2), NONE) for b2 in range(0x40, 0xFD)]
        for i in range(0, len(trails), 12):
            w("        " + " ".join(f"0x{c:04X}," for c in trails[i:i + 12]) + "\n")
        w("    },\n")
    w("};\n\n")
    w(f"const char32_t kDroppedFirst = 0x{dropped[0]:X};\n")
    w(f"const char32_t kDroppedLast = 0x{dropped[-1]:X};\n\n")
    w(f"const std::size_t kCodeCount = {len(codes)};\n")
    w(f"const Code kCodes[{len(codes)}] = {{\n")
    for i in range(0, len(codes), 6):
        w("    " + " ".join(f"{{0x{u:04X}, 0x{c:04X}}}," for u, c in codes[i:i + 6]) + "\n")
    w("};\n\n}  // namespace kaz::cp932\n")
    print(f"{len(leads)} lead bytes, {len(pairs)} pairs, {len(codes)} encodable characters",
          file=sys.stderr)


if __name__ == "__main__":
    main()
