catch {puts [format "%5d|%-5s|%05.1f|%x|%X|%o|%c|%e|%g|%%" 42 ab 3.14159 255 255 8 65 12345.678 0.0001]}
catch {puts [format "%lld %I64d %*d %.*s" 9223372036854775807 -1 6 7 2 abcdef]}
catch {printf "%s=%d\n" x 5}
catch {puts [scan "12 abc 3.5 0x1f 101" "%d %s %f %x %b" a b c d e]; puts "$a $b $c $d $e"}
catch {puts [scan "  7,8" "%d,%d" p q]; puts [scan abc %c ch]; puts $ch}
catch {puts [scan 12345 %3d%n w pos]; puts "$w $pos"}
catch {puts [format %s "tab\tnewline\n"]; puts [format "%-8.3s|" abcdef]; puts [format %5.2f -1e300]}
