# Links between frames: upvar, global, static; uplevel and level.
proc up1 {} {upvar x y; set y 5}
set x 1
up1
puts $x
proc up2 {} {upvar x; set x 6; return [level]}
puts [up2]
puts $x
# A missing target is created empty in the target frame.
proc up3 {} {upvar fresh; set fresh made}
up3
puts $fresh
# Relative and absolute levels.
proc outer {} {set v outer; inner; return $v}
proc inner {} {upvar 1 v w; set w "by inner"; upvar @0 x gx; set gx 7; innermost}
proc innermost {} {upvar 2 v w2; set w2 "$w2, innermost"}
puts [outer]
puts $x
# ::name reaches the global frame; a level that contradicts it is refused.
proc up4 {} {upvar ::x; return $x}
puts [up4]
proc up5 {} {up5b}
proc up5b {} {return [catch {upvar 1 ::x y} m]}
puts [up5]
# A local of that name already exists.
proc up6 {a} {return [catch {upvar a a} m]}
puts [up6 1]
# A frame that does not exist.
proc up7 {} {return [catch {upvar @9 x y} m][catch {upvar @9 x y -nocomplain} m]}
puts [up7]
proc up8 {} {return [catch {upvar a() y} m]}
puts [up8]
# Chained links write through to the first variable and read it back.
proc ch1 {} {set base 1; ch2; return $base}
proc ch2 {} {upvar base b; ch3; set b "$b!"}
proc ch3 {} {upvar b c; set c chained}
puts [ch1]
# A link to a constant refuses assignment.
const kk 1
proc lk {} {upvar kk k; return "[catch {set k 2} m] $k"}
puts [lk]
puts $kk
# unset of a link removes the link only.
proc uu1 {} {set loc 1; uu2; return "[catch {set loc} m] $loc"}
proc uu2 {} {upvar loc l; unset l; return [catch {set l} m]}
puts [uu1]
# global reads and writes the global, and sees changes made by others.
set g orig
proc gread {} {global g; gchange; return $g}
proc gchange {} {set ::g changed}
puts [gread]
proc gwrite {} {global g; set g written}
gwrite
puts $g
proc gmany {} {global g1 g2 -value init; return "$g1 $g2"}
puts [gmany]
set g1 keep
puts [gmany]
proc gns {} {global ns::v -value nsv; return $v}
puts [gns]
puts ${ns::v}
proc gtwice {} {global g; global g; return $g}
puts [gtwice]
global top -value t
puts $top
# The target removed: the link reads as missing and never reaches freed storage.
proc gunset {} {global g; unset ::g; return [catch {set g} m]}
puts [gunset]
# A new global of that name is found again.
set g x
proc gagain {} {global g; unset ::g; set ::g again; return $g}
puts [gagain]
# Assigning through a link whose target was removed makes the target again.
proc gmake {} {global g; unset ::g; set g remade; return $::g}
puts [gmake]
puts $g
# static keeps its value across calls in the global <proc>::<name>.
proc counter {} {static n 0; set n "$n+"; return $n}
counter
counter
puts [counter]
puts ${counter::n}
proc st2 {} {static s first; static s second; return $s}
puts [st2]
static topstatic 5
puts $topstatic
# uplevel: the global frame without a level, relative and absolute levels.
proc ul {} {uplevel {set z 1}; ul2; return [level]}
proc ul2 {} {uplevel 1 {set zz 2}; uplevel @0 {set zzz 3}; puts [uplevel {level}][uplevel 1 {level}]}
puts [ul]
puts "$z $zzz"
proc uneg {} {uplevel 5 {level}}
puts [uneg]
proc ulbad {} {set r [catch {uplevel @7 {set w 1}} m]; return "$r [level]"}
puts [ulbad]
puts [level]
