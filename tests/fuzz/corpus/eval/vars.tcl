catch {set a 1}
catch {set b "x y"}
catch {const c 3}
catch {global g}
catch {set g(1) one}
catch {upvar 0 a ref}
catch {set ref 2}
catch {static s 0}
catch {puts "$a $b $c [is_const c] [is_set a] [is_null a] [is_numeric $a] [level]"}
catch {proc f {n} {upvar 1 a outer; incr outer $n; uplevel 1 {set up 1}; return [varname outer]}}
catch {f 5}
catch {puts "[catch {set c 9}]"}
catch {unset a}
catch {puts "[catch {set a}]"}
catch {set ::top [sizeof b]}
catch {setat b 0 Z}
catch {setresult done}
catch {vars}
catch {inspect b}
catch {puts "[info exists up]"}
