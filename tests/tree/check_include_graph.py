#!/usr/bin/env python3
"""The project's own #include lines form a tree a newcomer can read from the
top down: no file includes itself through others, no folder includes from a
folder that includes from it, and no folder holds more than 16 C++ sources.

Usage: check_include_graph.py SOURCE-DIR
"""
import os
import re
import sys

MAX_SOURCES_PER_FOLDER = 16
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders if not d.startswith('.') and d != 'build']
        for name in files:
            if name.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(folder, name), root)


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


def main(root):
    files = sorted(sources(root))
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
    print(f'{len(files)} C++ sources in {len(per_folder)} folders; their includes form a tree')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
