# scan: literals, the position counter of %n, and the failures.
# Literal characters move the input only when they match; there is no mismatch.
echo [scan "a-b" "a-%n" p]/$p
echo [scan "ab" "x%n" p]/$p
echo [scan "  ab cd" "%s%n" w p]/$w/$p
echo [scan " 12  34" "%d%n %d%n" a p b q]/$p/$q
echo [scan "7" "x%d" a]/$a
# No variable left for %n: the count so far is the result.
echo [scan "ab cd" "%s%n" w]/$w
echo [scan "  " "%n" p]/$p
# The specifier text is quoted in the reports.
catch {scan "abc" "%s %d" w n} r
echo $w
catch {scan "" "%i" v}
catch {scan "5" "%y" v}
catch {scan "1.5" "%e" v}
catch {scan "7" "%-5d" v}
catch {scan "7" "%2c" v}
catch {scan "1.5" "%3.1f" v}
# Variables assigned before a failure keep their values.
catch {scan "4 x" "%d %c %d" a b c}
echo $a/$b
echo [catch {scan "1" "%d"}]
catch {scan "1 2"} code
echo $code
