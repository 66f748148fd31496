#!/usr/bin/env python3
"""The files the page brings after the game has started (its music): copied from the data
folder's FOLDER into SITE/late/FOLDER, and listed in SITE/late-files.js for the page, largest
last, as window.pakusoLateFiles = [[path the game names, address, bytes], ...].

Usage: late_files.py DATA SITE FOLDER"""
import json
import os
import shutil
import sys


def main():
    data, site, folder = sys.argv[1:4]
    source = os.path.join(data, folder)
    target = os.path.join(site, 'late', folder)
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    files = []
    for name in sorted(os.listdir(source)):
        path = os.path.join(source, name)
        if not os.path.isfile(path) or name.startswith('.'):
            continue
        shutil.copyfile(path, os.path.join(target, name))
        files.append(['dat/%s/%s' % (folder, name), 'late/%s/%s' % (folder, name),
                      os.path.getsize(path)])
    with open(os.path.join(site, 'late-files.js'), 'w') as out:
        out.write('// Made by tools/web/late_files.py: the files the page brings after the start.\n')
        out.write('window.pakusoLateFiles = %s;\n' % json.dumps(files, indent=0))


if __name__ == '__main__':
    main()
