"""Writes the batch commands' part of the type stubs (kawax/__init__.pyi): one
function per batch command, its keyword arguments the batch tool's options.

    PYTHONPATH=build/python python3 src/python/make_stubs.py src/python/kawax/__init__.pyi

The tests fail when the stubs differ from what this writes (an option added to a
command, say); run it then.
"""
import sys

MARK = "# One function per batch command; keyword arguments are the batch tool's options.\n"


def command_stubs() -> str:
    from kawax import _core

    lines = [MARK]
    for name, _menu, _help, operand, options in _core._commands():
        if operand:
            continue
        params = ["survey: Survey", "*", "output: Optional[_Path] = ...", "progress: _Progress = ..."]
        for option, value, required, repeatable, _text in options:
            if option == "-o":
                continue
            key = option[2:].replace("-", "_") + ("_" if option == "--with" else "")
            kind = "bool" if value is None else (
                "Union[_Value, Sequence[_Value]]" if repeatable else "_Value")
            params.append(f"{key}: {kind}" if required else f"{key}: Optional[{kind}] = ...")
        lines.append(f"def {name.replace('-', '_')}({', '.join(params)}) -> Result: ...\n")
    return "".join(lines)


def stubs(current: str) -> str:
    """`current` with its batch commands' part written anew."""
    return current[:current.index(MARK)] + command_stubs()


if __name__ == "__main__":
    # kawax from PYTHONPATH (the build's, with its extension), not the sources beside
    # this script.
    sys.path = [p for p in sys.path if p not in ("", sys.path[0])]
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        text = stubs(f.read())
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
