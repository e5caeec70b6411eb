# eval, concat, subst and the command table queries.
set x 3
eval {puts $x}
eval puts {$x}
puts [eval {}]
puts [concat "  a  " " b " c]
puts [concat]
puts [is_command puts][is_command nosuch]
puts [commands is_comm*]
puts [commands IS_COMM*]
puts [subst {x=${x}-[concat a b]}]
puts [subst -nocommands {x=$x-[concat a b]}]
puts [subst -novariables {x=$x-[concat a b]}]
set t "a\\tb"
puts [subst {$t}]
puts [subst {${t}}]
puts [subst -nobackslashes {${t}}]
# A name runs over blanks, so "$x " names a variable "x ".
puts [catch {subst {$x y}}]
