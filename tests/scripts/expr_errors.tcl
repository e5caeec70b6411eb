# Faulty expressions report what is wrong and fail with code 1; the script goes on.
puts [catch {expr {1 +}}]
puts [catch {expr {* 3}}]
puts [catch {expr {1 ?}}]
puts [catch {expr {1 <> 2}}]
puts [catch {expr {1 : 2}}]
puts [catch {expr {(1 + 2}}]
puts [catch {expr {1 + 2)}}]
set blank " "
puts [catch {expr $blank}]
puts [catch {expr 1 / 0}]
puts [catch {expr {sqrt(-1)}}]
puts [catch {expr {log(-2.5)}}]
puts [catch {expr {acos(2)}}]
puts [catch {expr {pow(2, 1001)}}]
puts [catch {expr {pow(2,)}}]
puts [catch {expr {sqrt(1, 2)}}]
puts [catch {expr {hypot(3)}}]
puts [catch {expr {rand(1)}}]
puts [catch {expr {sqrt()}}]
puts [catch {expr {nosuch(1)}}]
puts [catch {expr {[error boom] + 1}}]
set x 5
set name x
puts [catch {expr {$name = 1}}]
puts [catch {expr {$x & 1 , 2}}]
# A value-less result: nothing is reported, the result says what happened.
set empty ""
puts [catch {expr {$empty}} r]
puts $r
puts [catch {expr {}} r]
puts $r
# funct, arity, calc and explain.
puts [catch {funct nosuch 1}]
puts [catch {funct pow 2}]
puts [catch {funct max 1 2 3}]
puts [catch {funct sqrt -1}]
puts [catch {explain 1 +}]
puts [catch {explain {1 2}}]
proc run_words {args} {eval $args}
puts [catch {run_words calc {1 +}}]
puts [catch {run_words calc {1 / 0}}]
puts [catch {run_words calc {$::x / 0}}]
