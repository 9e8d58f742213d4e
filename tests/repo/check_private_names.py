#!/usr/bin/env python3
"""Each library and test program is compiled a batch of its files at a time, up to the whole folder
in one translation unit (docs/layout.md, "The batch build"): a name private to a file (its anonymous
namespace; a `static` function or variable; a const variable) defined in two files of one folder
builds file by file and fails in a batch.  This reads every folder's .cpp files, as the build
groups them, and names each file-private name defined in more than one of them.

usage: check_private_names.py SOURCE_DIR
"""
import collections
import os
import re
import sys

# Comments, string and character literals (raw strings too), and preprocessor lines.
LEXEME = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<pre>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|[{}()\[\];=<>,*&:])
  | (?P<other>\S)
""", re.S | re.M | re.X)

# Words that precede a parenthesis at namespace scope without naming a function.
NOT_NAMES = {"static_assert", "operator", "decltype", "alignas", "noexcept", "sizeof", "requires",
             "__attribute__"}
TYPE_KEYS = {"struct", "class", "union", "enum"}


def tokens(text):
    for m in LEXEME.finditer(text):
        kind = m.lastgroup
        if kind in ("comment", "pre"):
            continue
        if kind in ("raw", "string", "char", "delim"):
            yield "string", '""'
        else:
            yield kind, m.group(kind)


def macro(name):
    # TEST(...), MATCHER_P(...): a macro's use, not a name the file defines.
    return name.isupper() and len(name) > 1


def declared_name(decl):
    """The name a namespace-scope declaration defines and what it is ("function", "name", "alias of
    ..."); or None."""
    words = list(decl)
    if words[:1] in (["using"], ["namespace"]) and len(words) > 2 and words[2] == "=":
        # An alias may be declared again as the same thing; only another meaning clashes.
        return words[1], "alias of " + " ".join(words[3:])
    if not words or words[0] in ("using", "typedef", "template", "friend", "extern", "namespace"):
        if words[:1] != ["template"]:
            return None
    # A template's parameter list is no part of the name.
    if words[:1] == ["template"] and len(words) > 1 and words[1] == "<":
        depth, i = 0, 1
        while i < len(words):
            depth += {"<": 1, ">": -1}.get(words[i], 0)
            i += 1
            if depth == 0:
                break
        words = words[i:]
    depth = 0
    for i, w in enumerate(words):
        if w in ("(", "[", "=", "{") and depth == 0:
            if w == "(" and i > 0 and re.match(r"[A-Za-z_]\w*$", words[i - 1]):
                name = words[i - 1]
                if name in NOT_NAMES or (i > 1 and words[i - 2] in ("::", "operator")) or macro(name):
                    return None
                return name, "function"
            if w == "(" and i > 0 and words[i - 1] == ">":
                return None  # a template's call or a cast: not a declaration
            break
        if w == "<":
            depth += 1
        elif w == ">" and depth > 0:
            depth -= 1
    # A variable: the last word before its initializer or its end.
    end = len(words)
    for i, w in enumerate(words):
        if w in ("=", "{", "[", "("):
            end = i
            break
    for w in reversed(words[:end]):
        if re.match(r"[A-Za-z_]\w*$", w):
            if w in ("const", "constexpr", "static", "inline", "volatile", "thread_local", "mutable") or w in TYPE_KEYS:
                return None
            return w, "name"
        if w not in ("*", "&", "&&"):
            return None
    return None


def internal_variable(decl):
    """Whether a namespace-scope variable outside any anonymous namespace is the file's own: static,
    or const itself (not a pointer to const), and neither inline nor extern."""
    if "inline" in decl or "extern" in decl:
        return False
    if "static" in decl or "constexpr" in decl:
        return True
    end = next((i for i, w in enumerate(decl) if w in ("=", "{", "[", "(")), len(decl))
    head = decl[:end]
    if "const" not in head:
        return False
    last_const = max(i for i, w in enumerate(head) if w == "const")
    last_pointer = max((i for i, w in enumerate(head) if w in ("*", "&")), default=-1)
    return last_const > last_pointer


def private_names(text):
    """(namespace, name, kind) of every file-private name `text` defines."""
    found = set()
    # The enclosing scopes: ("ns", name) for a named namespace, ("anon", "") for an anonymous one.
    scopes = []
    decl = []
    stream = list(tokens(text))
    i = 0

    def where():
        return "::".join(name for kind, name in scopes if kind == "ns")

    def anonymous():
        return any(kind == "anon" for kind, _ in scopes)

    def skip_braces(j):
        depth = 0
        while j < len(stream):
            w = stream[j][1]
            if w == "{":
                depth += 1
            elif w == "}":
                depth -= 1
                if depth == 0:
                    return j + 1
            j += 1
        return j

    def record(decl):
        if not decl:
            return
        named = declared_name(decl)
        if named is None:
            return
        name, what = named
        if anonymous():
            found.add((where(), name, what))
        elif what == "function" and "static" in decl[: decl.index(name)]:
            found.add((where(), name, "static function"))
        elif what == "name" and internal_variable(decl):
            found.add((where(), name, "variable"))

    parens = 0
    while i < len(stream):
        kind, w = stream[i]
        if w == "(":
            parens += 1
        elif w == ")":
            parens -= 1
        if parens > 0 and w == "{":
            i = skip_braces(i)
            decl.append("{}")
            continue
        if w == ";" and parens == 0:
            record(decl)
            decl = []
        elif w == "{":
            head = decl
            if head[:1] == ["namespace"] or head[:1] == ["inline"] and head[1:2] == ["namespace"]:
                names = [x for x in head if x not in ("inline", "namespace", "::")]
                if names:
                    scopes.extend(("ns", n) for n in names)
                    scopes.append(("group", str(len(names))))
                else:
                    scopes.append(("anon", ""))
                decl = []
                i += 1
                continue
            if head[:1] == ["extern"] and head[1:2] == ['""']:
                scopes.append(("group", "0"))
                decl = []
                i += 1
                continue
            type_at = next((k for k, x in enumerate(head) if x in TYPE_KEYS), None)
            named = [x for x in head[type_at + 1:] if x not in ("class", "struct", "final")] if type_at is not None else []
            if len(named) >= 2 and all(re.match(r"[A-Za-z_]\w*$", x) for x in named[:2]):
                # "struct sigaction previous {}": a variable of a type defined elsewhere, initialized; the
                # name is the declaration's last word.
                i = skip_braces(i)
                continue
            if type_at is not None and "(" not in head and "=" not in head:
                # A type's body: its name (if any) is defined here; a variable may follow it.
                rest = [x for x in head[type_at + 1:] if x not in ("class", "struct", "final")]
                name = rest[0] if rest and re.match(r"[A-Za-z_]\w*$", rest[0]) else None
                if name and anonymous() and not macro(name):
                    found.add((where(), name, "type"))
                # A variable of the type ("} name;") is recorded at its ";": "struct {}" names nothing.
                i = skip_braces(i)
                decl = ["struct", "{}"]
                continue
            if "(" in head and "=" not in head:
                # A function's body (after a constructor's initializers, whose braces stay in the head).
                colon = next((k for k, x in enumerate(head) if x == ":"), None)
                if colon is not None and stream[i - 1][0] == "word":
                    i = skip_braces(i)
                    decl.append("{}")
                    continue
                record(head)
                i = skip_braces(i)
                decl = []
                continue
            # An initializer in braces.
            i = skip_braces(i)
            decl.append("{}")
            continue
        elif w == "}":
            # The end of a namespace (or of an extern "C" block).
            if scopes:
                top = scopes.pop()
                if top[0] == "group":
                    for _ in range(int(top[1])):
                        scopes.pop()
            decl = []
        else:
            decl.append(w)
        i += 1
    return found


# What the reader must find (and must not), checked on every run so that it never turns blind.
SAMPLES = [
    ("namespace a { namespace { std::string& Value() { static std::string v; return v; } } }",
     {("a", "Value", "function")}),
    ("namespace a::b { static int Count(int x) { return x; } int Open(); }", {("a::b", "Count", "static function")}),
    ("namespace { struct Row { int n{1}; }; enum class Kind : int { A, B }; using Rows = std::vector<Row>; }",
     {("", "Row", "type"), ("", "Kind", "type"), ("", "Rows", "alias of std :: vector < Row >")}),
    ("constexpr int kLimit = 3; const char* const kNames[] = {\"x\"}; const char* shared = \"y\";",
     {("", "kLimit", "variable"), ("", "kNames", "variable")}),
    ("namespace { TEST(Suite, Case) { int local = 0; } } inline const int kOpen = 1; static_assert(true);", set()),
    ("namespace { struct sigaction previous {}; struct Row { int n; } rows[2]; }",
     {("", "previous", "name"), ("", "Row", "type"), ("", "rows", "name")}),
    ("namespace q { X::X() : a_{1}, b_(2) { } namespace { template <class T> T Twice(T t) { return t + t; } } }",
     {("q", "Twice", "function")}),
]


def groups(source):
    """The files each library or test program compiles together: its folder's .cpp files, and its
    rooms' where its CMakeLists.txt globs them (platform/vbide)."""
    skip = {".git", "build"}
    for folder, dirs, files in os.walk(source):
        dirs[:] = sorted(d for d in dirs if d not in skip and not d.startswith("build"))
        if "CMakeLists.txt" not in files:
            continue
        cmake = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
        if "qv_library(" not in cmake and "qv_tests(" not in cmake:
            continue
        sources = [os.path.join(folder, f) for f in sorted(files) if f.endswith(".cpp")]
        if "*/*.cpp" in cmake:
            for room in dirs:
                room_dir = os.path.join(folder, room)
                sources += [os.path.join(room_dir, f) for f in sorted(os.listdir(room_dir)) if f.endswith(".cpp")]
        if sources:
            yield os.path.relpath(folder, source), sources


def main():
    source = sys.argv[1]
    faults = []
    for text, expected in SAMPLES:
        if private_names(text) != expected:
            faults.append(f"the reader finds {sorted(private_names(text))} in {text!r}, not {sorted(expected)}")
    folders = 0
    for folder, sources in groups(source):
        folders += 1
        owners = collections.defaultdict(list)
        for path in sources:
            with open(path, encoding="utf-8", errors="replace") as f:
                for namespace, name, kind in private_names(f.read()):
                    owners[(namespace, name)].append((os.path.relpath(path, source), kind))
        for (namespace, name), files in sorted(owners.items()):
            kinds = {kind for _, kind in files}
            if len({p for p, _ in files}) > 1 and not (len(kinds) == 1 and kinds.pop().startswith("alias of ")):
                qualified = f"{namespace}::{name}" if namespace else name
                faults.append(f"{folder}: the file-private {qualified} is defined in "
                              + ", ".join(f"{p} ({kind})" for p, kind in files))
    for fault in faults:
        print(fault)
    print(f"{folders} folders checked")
    if folders == 0:
        print(f"no folder of {source} builds a library or test program")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
