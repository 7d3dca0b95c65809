#!/usr/bin/env python3
"""The last step of make web: the service worker of the site and its SCORM packages.

  web-package.py SITE SW_TEMPLATE LESSONS_DIR LESSONS_SCRIPT OUT_DIR

- SITE/sw.js: the template with the release's version (a hash of every file of the site) and
  the list of files it caches; the size of the cached site is printed.
- SITE/FILE.br and SITE/FILE.gz beside every file (sw.js among them): the file precompressed by
  Debian's brotli and gzip, for servers that send a precompressed sibling to a browser that
  accepts it. Each is decompressed again and compared with its file. The siblings are neither
  in the service worker's list nor in the packages (a browser gets the file either way).
- OUT_DIR/orvante-scorm.zip: the site as a SCORM 1.2 content package (imsmanifest.xml at the
  root, the page as the launch file, every file listed in the resource), and
  OUT_DIR/scorm/orvante-LESSON.zip for each ready lesson, launched with the lesson on the page's
  command line (index.html?LESSON.cfg). The zips are the same for the same site (fixed dates).
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

LAUNCH = "index.html"
ZIP_DATE = (2024, 1, 1, 0, 0, 0)
COMPRESSED = (".br", ".gz")
COMPRESSORS = {".br": (["brotli", "-q", "11", "-c"], ["brotli", "-d", "-c"]),
               ".gz": (["gzip", "-9", "-n", "-c"], ["gzip", "-d", "-c"])}


def site_files(site):
    """Every file under SITE but the service worker itself and the precompressed siblings, as
    sorted relative paths."""
    found = []
    for root, dirs, files in os.walk(site):
        dirs.sort()
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel != "sw.js" and not rel.endswith(COMPRESSED):
                found.append(rel)
    return sorted(found)


def write_compressed(site, files):
    """FILE.br and FILE.gz beside each file, each checked by decompressing it again; written
    whole (through a temporary file) and only where the file changed since."""
    total = {".br": 0, ".gz": 0}
    for rel in files:
        path = os.path.join(site, rel)
        with open(path, "rb") as f:
            original = f.read()
        for ext, (pack, unpack) in COMPRESSORS.items():
            target = path + ext
            if not (os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path)):
                packed = subprocess.run(pack, input=original, stdout=subprocess.PIPE, check=True).stdout
                back = subprocess.run(unpack, input=packed, stdout=subprocess.PIPE, check=True).stdout
                if back != original:
                    sys.exit(f"{target}: does not decompress to {rel}")
                with open(target + ".part", "wb") as f:
                    f.write(packed)
                os.replace(target + ".part", target)
            total[ext] += os.path.getsize(target)
    return total


def write_service_worker(site, template, files):
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    version = digest.hexdigest()[:16]
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return version


def lesson_titles(script):
    """The German title of each lesson, from the side panel's list (web/lessons_pre.js)."""
    try:
        with open(script, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return {}
    return dict(re.findall(r"\['(\w+)', \{\s*de: \['([^']*)'", text))


def manifest(identifier, title, href, files):
    file_lines = "\n".join(f'        <file href={quoteattr(f)}/>' for f in files)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier={quoteattr(identifier)} version="1.2"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="ORVANTE-ORG">
    <organization identifier="ORVANTE-ORG">
      <title>{escape(title)}</title>
      <item identifier="ORVANTE-ITEM" identifierref="ORVANTE-PAGE" isvisible="true">
        <title>{escape(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="ORVANTE-PAGE" type="webcontent" adlcp:scormtype="asset" href={quoteattr(href)}>
{file_lines}
    </resource>
  </resources>
</manifest>
"""


def write_zip(path, site, files, manifest_text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    part = path + ".part"
    with zipfile.ZipFile(part, "w", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("imsmanifest.xml", ZIP_DATE)
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, manifest_text)
        for rel in files:
            info = zipfile.ZipInfo(rel, ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(site, rel), "rb") as f:
                z.writestr(info, f.read())
    os.replace(part, path)


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    site, template, lessons, lessons_script, out = argv[1:]
    files = site_files(site)
    if LAUNCH not in files:
        sys.exit(f"{site}: no {LAUNCH}")
    version = write_service_worker(site, template, files)
    size = sum(os.path.getsize(os.path.join(site, f)) for f in files)
    print(f"service worker {version}: {len(files)} files, {size} bytes cached")
    packed = write_compressed(site, files + ["sw.js"])
    print(f"precompressed: {packed['.br']} bytes as .br, {packed['.gz']} bytes as .gz")

    packaged = sorted(files + ["sw.js"])
    write_zip(os.path.join(out, "orvante-scorm.zip"), site, packaged,
              manifest("ORVANTE", "ORVANTE", LAUNCH, packaged))
    titles = lesson_titles(lessons_script)
    names = sorted(n[:-4] for n in os.listdir(lessons) if n.endswith(".cfg"))
    for name in names:
        title = f"ORVANTE: {titles.get(name, name)}"
        write_zip(os.path.join(out, "scorm", f"orvante-{name}.zip"), site, packaged,
                  manifest(f"ORVANTE-{name}", title, f"{LAUNCH}?{name}.cfg", packaged))
    print(f"SCORM 1.2: {os.path.join(out, 'orvante-scorm.zip')} and {len(names)} lesson packages in "
          f"{os.path.join(out, 'scorm')}")


if __name__ == "__main__":
    main(sys.argv)
