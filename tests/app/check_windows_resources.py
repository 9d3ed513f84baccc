#!/usr/bin/env python3
"""Reads the resources of the Windows programs back with icoutils' wrestool and icotool and checks
them: the icon group IDI_ICON1 with every standard size, the version information, the manifest.

  check_windows_resources.py --version V --product P --publisher C EXE=DESCRIPTION...
"""
import argparse
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]


def resource(exe, kind, raw=True):
    command = ["wrestool", "-x", "--type=" + kind, exe]
    if raw:
        command.insert(2, "--raw")
    return subprocess.run(command, check=True, capture_output=True).stdout


def icon_sizes(exe):
    listing = subprocess.run(["wrestool", "-l", "--type=group_icon", exe], check=True,
                             capture_output=True, text=True).stdout
    if "--name='IDI_ICON1'" not in listing:
        return None, listing.strip()
    with tempfile.NamedTemporaryFile(suffix=".ico") as icon:
        icon.write(resource(exe, "group_icon", raw=False))
        icon.flush()
        entries = subprocess.run(["icotool", "-l", icon.name], check=True, capture_output=True,
                                 text=True).stdout.split("\n")
    sizes = []
    for entry in filter(None, entries):
        fields = dict(f.lstrip("-").split("=") for f in entry.split() if "=" in f)
        sizes.append((int(fields["width"]), int(fields["height"]), int(fields["bit-depth"])))
    return sizes, "; ".join(entries).strip("; ")


def version_blocks(data, offset=0):
    """Yields (key, value bytes, value is text, children offset range) of VS_VERSIONINFO blocks."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if is_text else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = (value_start + value_size + 3) & ~3
    while child < end:
        child_length = struct.unpack_from("<H", data, child)[0]
        if child_length == 0:
            break
        children.append(version_blocks(data, child))
        child = (child + child_length + 3) & ~3
    return key, value, is_text, children


def version_info(exe):
    key, fixed, _, children = version_blocks(resource(exe, "version"))
    assert key == "VS_VERSION_INFO", key
    signature, _, ms, ls, product_ms, product_ls = struct.unpack_from("<IIIIII", fixed)
    assert signature == 0xFEEF04BD, hex(signature)
    info = {
        "file version": "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF),
        "product version": "%d.%d.%d.%d" % (product_ms >> 16, product_ms & 0xFFFF,
                                            product_ls >> 16, product_ls & 0xFFFF),
    }
    for name, _, _, tables in children:
        if name == "StringFileInfo":
            for language, _, _, strings in tables:
                info["strings language"] = language
                for string_name, text, _, _ in strings:
                    info[string_name] = text.decode("utf-16-le").rstrip("\0")
        elif name == "VarFileInfo":
            for var_name, value, _, _ in tables:
                if var_name == "Translation":
                    language, codepage = struct.unpack_from("<HH", value)
                    info["translation"] = "0x%04x/%d" % (language, codepage)
    return info


def manifest(exe):
    root = ElementTree.fromstring(resource(exe, "24"))
    found = {}
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag == "dpiAware":
            found["dpiAware"] = element.text.strip()
        elif tag == "dpiAwareness":
            found["dpiAwareness"] = element.text.strip()
        elif tag == "requestedExecutionLevel":
            found["execution level"] = element.get("level")
        elif tag == "assemblyIdentity" and element.get("name") == "Microsoft.Windows.Common-Controls":
            found["common controls"] = element.get("version")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--product", required=True)
    parser.add_argument("--publisher", required=True)
    parser.add_argument("programs", nargs="+", metavar="EXE=DESCRIPTION")
    args = parser.parse_args()
    failures = []

    def check(exe, what, seen, expected):
        verdict = "ok" if seen == expected else "WRONG, expected %r" % (expected,)
        print("%s: %s: %r %s" % (exe.split("/")[-1], what, seen, verdict))
        if seen != expected:
            failures.append(what)

    for program in args.programs:
        exe, description = program.split("=", 1)
        name = exe.split("/")[-1]
        sizes, listing = icon_sizes(exe)
        if sizes is None:
            print("%s: no icon group IDI_ICON1: %s" % (name, listing))
        check(exe, "icon group IDI_ICON1 (width, height, bits)", sizes, [(s, s, 32) for s in ICON_SIZES])
        info = version_info(exe)
        for what, expected in [("file version", args.version), ("product version", args.version),
                               ("strings language", "080404b0"), ("translation", "0x0804/1200"),
                               ("ProductName", args.product), ("ProductVersion", args.version),
                               ("FileVersion", args.version), ("FileDescription", description),
                               ("CompanyName", args.publisher), ("OriginalFilename", name),
                               ("InternalName", name[:-len(".exe")])]:
            check(exe, what, info.get(what), expected)
        found = manifest(exe)
        for what, expected in [("dpiAware", "true/pm"), ("dpiAwareness", "PerMonitorV2, PerMonitor"),
                               ("common controls", "6.0.0.0"), ("execution level", "asInvoker")]:
            check(exe, "manifest " + what, found.get(what), expected)
    if failures:
        print("check_windows_resources: %d wrong: %s" % (len(failures), ", ".join(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
