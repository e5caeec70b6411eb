# format: integer conversions, flags, widths and the 32-bit and 64-bit readings.
echo [format "%5.2f|%-4s|%03d" 3.14159 ab 7]
# One flag character: "-" kept, "+" dropped; after it only "0" and digits.
echo [format "%+d|%-5d|%05d|%-05d|" 5 5 5 5]
echo [format "%-+5d|" 3]
echo [format "%08.3d|%-6d|%06d|%.4d" 5 -42 -42 7]
# Unsigned, hexadecimal and octal of 32-bit readings.
echo [format "%x %X %o %u" 255 255 8 -1]
echo [format "%x|%#x" -1 255]
# Long and 64-bit readings.
echo [format "%d|%ld|%i" 9000000000 4294967297 -2147483649]
echo [format "%I64d|%i64d|%lld|%LLd|%I64i" 9000000000 9000000000 9000000000 9000000000 -9000000000]
echo [format "%u|%I64u|%llx|%I64X|%llo" 4294967296 4294967296 -1 255 8]
echo [format "%lld" 18446744073709551615]
# The decimal reader: blanks, a sign, digits up to the first other character.
echo [format "%d|%d|%d|%d" " 42" 12abc abc 1e5]
# Characters: the code's low byte; a NUL ends the conversion's text.
echo [format "%c%c%c|%c|%I64c" 72 105 33 321 66]
echo [format "%3c|%-3c|%03c|<%c>|<%3c>" 65 66 67 0 0]
# Width and precision from arguments; a negative width pads on the right.
echo [format "%*d|%-*d|%*d|%0*d" 5 42 5 42 -5 42 4 7]
echo [format "%.*d|%*.*d" 3 7 6 3 7]
