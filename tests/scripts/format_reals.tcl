# format: e, f and g conversions, three-digit exponents and infinities.
echo [format "%f|%.2f|%.0f|%10.3f|%-10.3f|%010.3f" 2.5 3.14159 3.7 3.14159 3.14159 -3.14159]
echo [format "%e|%.3e|%e|%e" 1.5 12346 -0.00025 0]
echo [format "%15e|%-15e|%015e|" 1.5 1.5 -1.5]
echo [format "%g|%g|%g|%g|%g|%.3g" 1e20 0.0001 0.00001 100000 1000000 3.14159]
# The length modifiers of integers mean nothing to real conversions.
echo [format "%lf|%lle|%I64g" 2.5 2.5 2.5]
# Only e, f and g are real conversions: E and G print the argument's first character.
echo [format "%E|%G" 1.5 2.5]
# The text-to-double reading: decimal notation only.
echo [format "%f|%f|%f|%f" abc 7x 1e3 -.5]
# Infinities are written as "1.#INF"; with fewer than four decimals the letters
# are rounded like digits.
echo [format "%f|%f|%e|%g|%g" 1e999 -1e999 1e999 1e999 -1e999]
echo [format "%.0f|%.1f|%.2f|%.3f|%.4f|%.6e" 1e999 1e999 1e999 1e999 1e999 -1e999]
echo [format "%10.2f|%-10f|" 1e999 -1e999]
