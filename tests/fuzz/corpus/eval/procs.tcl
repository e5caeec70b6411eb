catch {proc p {a {b 2} args} {return "$a|$b|$args"}}
catch {puts "[p 1] [p 1 2 3 4]"}
catch {proc fact {n} {if {<= $n 1} {return 1}; return [* $n [fact [- $n 1]]]}}
catch {puts "[fact 10]"}
catch {alias q p}
catch {puts "[q z]"}
catch {rename q r}
catch {puts "[defined r] [is_proc r] [is_command puts]"}
catch {puts "[apply {{x y} {+ $x $y}} 2 3]"}
catch {call p a b}
catch {sub s1 {puts in-sub}}
catch {gosub s1}
catch {undef r}
catch {puts "[catch {r 1}]"}
catch {proc unknown {args} {return "unknown: $args"}}
catch {puts "[nosuch 1 2]"}
catch {proc deep {n} {if {> $n 0} {deep [- $n 1]}}}
catch {deep 200}
catch {puts [procs]}
catch {clearprocs}
