# The small commands kept with the lists: K, item, lastchar, lcount -var, lrand,
# makestr, and setl, setr and mid, which overwrite a variable's text in place.
option escape off
set v hello
set b {{}}
array set A {k v}
foreach case {
  {K a b c}
  {K {} x}
  {item v}
  {item nosuch}
  {item nosuch def}
  {item b}
  {item {} def -literal}
  {item abc def -literal}
  {item {} -literal}
  {item A(k)}
  {item A(zz) dflt}
  {lastchar abc}
  {lastchar {}}
  {lastchar {a b }}
  {lrand {only}}
  {lrand {}}
  {makestr 3}
  {makestr 3 x}
  {makestr 0 x}
  {makestr -5 ab}
  {makestr abc y}
  {makestr 2 --}
  {makestr 4 nul}
  {makestr 4 NUL}
  {makestr 2 {}}
} { puts "$case -> <[eval $case]>" }

set draws {}
foreach k [split [makestr 300 x] {}] {lappend draws [lrand {x y z}]}
puts "lrand: [llength $draws] draws, others <[map {x {} y {} z {} { } {}} $draws]>, all seen [in $draws x][in $draws y][in $draws z]"

set lv {a {} b}
puts "lcount -var: [lcount lv -var] [lcount lv x -var], the word itself: [lcount lv]"
puts "lcount -var of a missing variable: code [catch {lcount nosuch -var}]"

puts "makestr into a new variable: <[makestr 3 z mk]> mk=<$mk>"
set mk2 old
puts "makestr into a variable: <[makestr 2 q mk2]> mk2=<$mk2>"
const c2 fixed
puts "makestr into an array: code [catch {makestr 2 q A}], a constant: code [catch {makestr 2 q c2}] c2=$c2"

set s abcdef
puts "setl: [setl s XY] <$s>"
puts "setl longer: [setl s 123456789] <$s>"
set s abcdef
puts "setr: [setr s XY] <$s>"
puts "setr longer: [setr s 123456789] <$s>"
set e {}
puts "setr on empty: [setr e abc] <$e>"
set s abcdef
puts "mid: [mid s XYZ 2] <$s>"
set s abcdef
puts "mid near the end: [mid s XYZ 5] <$s>"
set s abcdef
puts "mid with a length: [mid s XYZ 2 1] <$s>"
set s abcdef
puts "mid from below 1: [mid s XYZ 0] <$s>"
set s abcdef
puts "mid of length 0: <[mid s XYZ 2 0]> <$s>"
proc setl_up {} {upvar 1 s t; setl t ZZ}
setl_up
puts "setl through upvar: <$s>"
set e {}
proc setl_empty {} {upvar 1 e t; setl t ZZ}
puts "setl through upvar onto an empty value: code [catch setl_empty] e=<$e>"
foreach case {
  {setl e x}
  {setl nosuch x}
  {setr nosuch x}
  {mid s XYZ 7}
  {mid nosuch x 1}
  {mid A x 1}
  {setl c2 x}
} { puts "$case -> code [catch $case]" }
puts "unchanged: s=<$s> c2=<$c2>"
