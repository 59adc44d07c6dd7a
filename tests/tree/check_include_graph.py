#!/usr/bin/env python3
"""The project's own #include lines form a tree a newcomer can read from the
top down: no file includes itself through others, no folder includes from a
folder that includes from it, and no folder holds more than 16 C++ sources.

The sources are the files git tracks where SOURCE-DIR is the top of a git
work tree, and otherwise (a release tarball) those KNOWN-SOURCES lists, the
sources the build's targets name: never a walk of the folders, which would
take in build folders inside the tree and what they generate.

Usage: check_include_graph.py SOURCE-DIR KNOWN-SOURCES
"""
import os
import re
import shutil
import subprocess
import sys

MAX_SOURCES_PER_FOLDER = 16
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def tracked_sources(root):
    """The C++ files git tracks, or None where git does not know the tree."""
    git = shutil.which('git')
    if git is None:
        return None

    def run(*args):
        return subprocess.run([git, '-C', root, *args], capture_output=True)

    top = run('rev-parse', '--show-toplevel')
    if top.returncode != 0 or not os.path.samefile(top.stdout.decode().strip(), root):
        return None
    listed = run('ls-files', '-z', '--', '*.h', '*.cpp')
    if listed.returncode != 0:
        return None
    paths = listed.stdout.decode().split('\0')
    return [path for path in paths if path and os.path.isfile(os.path.join(root, path))]


def sources(root, known):
    """The sources, and where they come from."""
    tracked = tracked_sources(root)
    if tracked is not None:
        return tracked, 'tracked by git'
    with open(known, encoding='utf-8') as listing:
        return [line for line in listing.read().splitlines() if line], 'named by the build'


def find_cycle(graph):
    """A list of nodes that lead round to the first, or None."""
    state = {}

    def visit(node, path):
        state[node] = 'open'
        path.append(node)
        for other in sorted(graph.get(node, ())):
            if state.get(other) == 'open':
                return path[path.index(other):] + [other]
            if other not in state:
                found = visit(other, path)
                if found:
                    return found
        path.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main(root, known):
    found, origin = sources(root, known)
    files = sorted(found)
    if not files:
        print(f'no C++ sources {origin}', file=sys.stderr)
        return 1
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    problems = []
    for name, paths in sorted(by_name.items()):
        if len(paths) > 1 and name.endswith('.h'):
            problems.append(f'the header name {name} is taken twice: {", ".join(paths)}')

    file_graph, folder_graph, per_folder = {}, {}, {}
    for path in files:
        folder = os.path.dirname(path)
        per_folder[folder] = per_folder.get(folder, 0) + 1
        with open(os.path.join(root, path), encoding='utf-8') as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            targets = by_name.get(os.path.basename(included), [])
            if len(targets) != 1:
                continue  # a generated file (.moc) or a system header
            target = targets[0]
            file_graph.setdefault(path, set()).add(target)
            if os.path.dirname(target) != folder:
                folder_graph.setdefault(folder, set()).add(os.path.dirname(target))

    for folder, count in sorted(per_folder.items()):
        if count > MAX_SOURCES_PER_FOLDER:
            problems.append(f'{folder}/ holds {count} C++ sources, more than '
                            f'{MAX_SOURCES_PER_FOLDER}')
    cycle = find_cycle(folder_graph)
    if cycle:
        problems.append('folders include each other: ' + ' -> '.join(f + '/' for f in cycle))
    cycle = find_cycle(file_graph)
    if cycle:
        problems.append('files include each other: ' + ' -> '.join(cycle))

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f'{len(files)} C++ sources {origin} in {len(per_folder)} folders; '
          'their includes form a tree')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
