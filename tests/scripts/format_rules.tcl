# format: strings, "%%", missing arguments, where formatting stops, escapes.
echo [format "%5s|%-5s|%.2s|%05s|%-6.3s|" ab cd efgh ij klmno]
echo [format "%ls|%I64s" abc def]
echo [format "a %d b %d" 1]|
echo [format "%s %s" a]|
echo [format "100%% %"]|
echo [format "ab%"]|
echo [format "ab%-"]|
# A blank or tab as the conversion character ends the whole text.
echo [format "%d % d %d" 1 2 3]|
echo [format "x%5\ty" 1]|
# "%" with a width and no argument consumed.
echo [format "%5%|%d" 7]
# Any other conversion character: the argument's first character, no width.
echo [format "%q|%5y|%hd|" hello world 5]
echo [format "<%z>" ""]
# Without argument words the format word is the first (and only) argument.
echo [format "x=%d"]
echo [format "<%s>"]
echo [format "%s %s"]|
# Escapes: the format word and each argument of %s are unescaped.
echo [format "<%s>|%d" {a\\b} {1\\2}]
echo [format {a\\b %s} {q\"x}]
option escape off
echo [format "<%s>" {a\\b}]
echo [format {a\\b %s} x]
option escape on
# Real and integer arguments are never unescaped.
echo [format "%d|%f" {\\5} {\\2}]
# A "*" with no argument left consumes nothing.
echo [format "%*d|" 3]
