catch {puts [expr {1 + 2 * 3 > 5 ? "yes" : "no"}] [calc 2 ** 10] [explain {1 + 2 * $x}]}
catch {set x 7}
catch {puts "[expr {sqrt(16) + pow(2, 3) - abs(-1) + round(2.5, 0) + int(3.7)}]"}
catch {puts [expr {$x % 3 << 2 | 1 & 3 ^ 2}] [expr {"a" eq "a" && $x != 7 || !0}]}
catch {puts "[funct sqrt 2] [arity pow] [+ 1 2 3] [- 10 4] [* 2 3] [/ 7 2] [% 7 3] [** 2 8]"}
catch {puts "[== 1 1.0] [< 1 2] [eq a b] [ne a b] [lt a b] [max 1 5 3] [min 1 5 3] [mean 1 2 3] [median 3 1 2] [mode 1 1 2]"}
catch {set n 1}
catch {++ n}
catch {+= n 5}
catch {*= n 2}
catch {-- n}
catch {puts "$n [atof 3.5e2] [ftoa 2.5] [ceil 2.1] [~ 5] [! 0] [? 1 {set r a} : {set r b}]"}
catch {puts "[expr {0x10 + 1e3 + -2.5e-3}] [expr 9223372036854775807 + 1] [expr {-9223372036854775808 / -1}]"}
catch {option expression on}
catch {set i 0}
catch {while {$i < 3} {incr i}}
catch {puts $i}
