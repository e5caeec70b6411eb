# scan: conversions, counts, variables and the value returned when none is left.
echo [scan "12 34" "%d %d" a b]/$a/$b
echo [scan "12 34" "%d %d" a]/$a
echo [scan "42" "%d"]
echo [scan "x" "%c" ch]/$ch
echo [scan "a,b" "%c,%c" x y]/$x/$y
echo [scan "101 7" "%b %d" m n]/$m/$n
echo [scan "1102" "%b%d" m n]/$m/$n
echo [scan "11111111111111111111111111111111111111111111111111111111111111111" "%b" m]/$m
# %d takes the run of signs and digits; a width limits the reading and pads the value.
echo [scan "12345 6" "%3d %d" a b]/$a/$b
echo [scan "7 42" "%05d %4d" a b]/$a/<$b>
echo [scan "--5 9" "%d %d" a b]/$a
echo [scan "+8" "%d" a]/$a
echo [scan "abc" "%d" a]
echo [scan "9000000000 9000000000" "%d %lld" a b]/$a/$b
# %i reads C integer notation; %x and %o hexadecimal and octal; values in decimal.
echo [scan "0x1F 017 ff 12" "%i %i %x %o" p q r s]/$p/$q/$r/$s
echo [scan "-12 ffffffff 0XA" "%i %x %X" p q r]/$p/$q/$r
echo [scan "123456" "%2i%2i" p q]/$p/$q
# %f and %g: single precision; a width W prints with %W.Wf, cut to W characters.
echo [scan "3.14159 2.5e3" "%4f %g" f g]/$f/$g
echo [scan "0.1 12345.678" "%f %4f" f g]/$f/$g
echo [scan "abc 5" "%f %d" f n]/$f
echo [scan "1e39" "%f" f]/$f
# %s: a word; a width limits the reading, the input moves past the whole word.
echo [scan "hello world" "%3s %s" a b]/$a/$b
echo [scan "" "%s" a]
# Suppressed conversions assign nothing and are not counted.
echo [scan "1 2 3" "%*d %d %d" x y]/$x/$y
echo [scan "ab cd" "%*s %s" x]/$x
# "%%" converts nothing.
echo [scan "5%" "%d%%" v]/$v
