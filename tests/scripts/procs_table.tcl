# The command table: alias, rename, undef, clearprocs, defined, call and apply,
# and the refusal to rename or remove a procedure that is running.
proc pp {x} {return "pp $x"}
alias aa pp
puts [aa 1]
puts [is_proc aa]
alias say puts
say built-in
puts [is_proc say]
puts [catch {alias aa pp} m]
puts [catch {alias bb missing} m]
# An alias shares the definition: removing the original keeps the alias working.
undef pp
puts [is_proc pp][aa 2]
# rename: to a new name, to a taken name, a missing name, to "" (removal).
proc r {} {return r-body}
puts [rename r r2]
puts [is_proc r][r2]
proc r3 {} {}
puts [catch {rename r2 r3} m]
puts [catch {rename nothere x} m]
puts [catch {rename nothere x -nocomplain} m]
puts [rename r2 ""]
puts [is_proc r2]
rename say echo2
echo2 "renamed built-in"
# A running procedure and its callers can be neither renamed nor removed.
proc self {} {return [catch {rename self ""} m][catch {undef self} m][undef self -nocomplain]/[is_proc self]}
puts [self]
proc child {} {return [catch {rename parent ""} m][catch {undef parent} m]}
proc parent {} {child}
puts [parent]
# Running under an alias, the original name is free to go; the body stays alive.
proc viaalias {} {return [catch {undef viaalias} m]}
alias va viaalias
puts [va]
puts [is_proc viaalias][va]
# undef: several names, a missing name, -nocomplain, -glob with -proc.
proc u1 {} {}
proc u2 {} {}
puts <[undef u1 u2]>
puts [is_proc u1][is_proc u2]
puts [catch {undef u1} m]
puts <$m>
puts <[undef u1 -nocomplain]>
proc gx1 {} {}
proc gx2 {} {}
proc {gx 3} {} {}
puts [undef -glob GX* -proc]
puts [catch {undef -glob} m]
puts <[undef -glob nomatch*]>
# clearprocs removes the procedures (those matching a pattern), never built-ins.
proc clr1 {} {}
proc clr2 {} {}
proc k1 {} {}
puts [clearprocs CLR*]
puts [is_proc clr1][is_proc k1]
puts [clearprocs]
puts <[procs]>
puts [is_command puts]
# defined
proc dp {} {}
puts [defined dp][defined dp -proc][defined dp -command][defined puts -proc][defined puts -command][defined nope]
puts [defined sqrt -funct][defined hypot -funct][defined dp -funct]
puts [catch {defined} m]
# call: a procedure directly (code 1 or 0), anything else joined and evaluated.
proc cp {a b} {return "$a-$b"}
puts [call cp 1 2]
proc cfail {} {error bad}
puts [catch {call cfail} m]
proc cbrk {} {return -code break}
puts [catch {call cbrk} m]
puts [call concat "x  y" z]
puts [catch {call ""} m]
# apply: a temporary procedure under a GUID name, removed afterwards.
set before [procs]
puts [apply {{x y} {return "$x+$y"}} 1 2]
puts [apply {{x {y 9}} {set r "$x,$y"}} 1]
puts [apply {x {return $x} ns} 7]
puts [catch {apply {x} 1} m]
puts [catch {apply {a b c d} 1} m]
set after [procs]
puts <$before><$after>
