# set, =, variable, unset and const: scopes, missing variables, constants.
set a 1
= b 2
variable c 3
puts "$a $b $c"
set - ignored
puts [set a]
proc p {} {set a local; set ::g global; return "[level] $a"}
puts [p]
puts "$a $g"
puts [catch {set ""} m]
# A missing variable: code 1, an empty result and the message.
puts [catch {set nope} m]
puts <$m>
# unset: one name, several names, a missing name.
set x 1; set y 2; set z 3
puts [unset x]
puts [unset y z]
puts [catch {unset x} m]
puts [unset x -nocomplain]
set x 1
puts [catch {unset x nope} m]
puts [catch {set x} m]
puts [catch {unset ::c} m][catch {set c} m]
# -glob and -nocase.
set va 1; set vb 2; set VC 3; set w 4
puts [unset v* -glob]
puts [catch {set va} m][catch {set vb} m][catch {set VC} m][catch {set w} m]
puts [unset v* -glob -nocase]
puts [catch {set VC} m]
puts [catch {unset zq* -glob} m]
puts [unset zq* -glob -nocomplain]
# Constants refuse assignment, and unset without -const.
const k 42
puts $k
puts [catch {set k 5} m]
puts $k
puts [catch {unset k} m]
puts [catch {unset k -nocomplain} m]
puts [catch {const k 7} m]
puts [is_const k][is_const a][is_const nope]
const k 8 -nocomplain
puts $k
puts [unset k -const]
puts [is_const k]
const k1 1
puts [catch {unset k* -glob} m]
puts [unset k* -glob -nocomplain]
puts [is_const k1]
puts [unset k* -glob -const]
puts [is_const k1]
proc pc {} {const inner 1; return [is_const inner][is_const ::inner]}
puts [pc]
