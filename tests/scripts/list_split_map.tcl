# split (at any of the characters, at a whole separator with -literal, into single
# characters, into an array) and map (keys tried in order, -nocase, a variable mapped
# in place, malformed mappings).
foreach case {
  {split a,b,,c ,}
  {split abc {}}
  {split {a b} {}}
  {split {a"$"} {}}
  {split abc}
  {split {} ,}
  {split {} {}}
  {split {a,b;c} {,;}}
  {split ,a, ,}
  {split abc ,}
  {split {a b} ,}
  {split {a b,c d} ,}
  {split a::b::c :: -literal}
  {split a:b::c -literal ::}
  {split a::::b :: -literal}
  {split a::b :: -literal -literal}
} { puts "$case -> <[eval $case]>" }
puts "lines with blanks stay whole: [llength [split "a b\nc d" "\n"]] <[lindex [split "a b\nc d" "\n"] 1]>"

puts "into an array by character: <[split abc -array A1]> $A1(0)$A1(1)$A1(2)"
puts "into an array by separator: <[split a,b , -array A2]> $A2(0)/$A2(1)"
puts "one piece: <[split abc , -array A3]> $A3(0)"
puts "-array in any case, any order: <[split x,y -ARRAY A4 ,]> $A4(1)"
puts "an empty text: <[split {} {} -array A5]> [info exists A5]"
puts "an existing array: code [catch {split a,b , -array A2}]"
set plain 1
puts "an existing variable: code [catch {split ab {} -array plain}]"

foreach case {
  {map {ab X} abab}
  {map {a 1 b 2} abc}
  {map {abc X ab Y} abcab}
  {map {ab Y abc X} abcab}
  {map -nocase {A x} aAa}
  {map {A x} aAa}
  {map {a {}} banana}
  {map {} abc}
  {map {a b} {}}
  {map {{a b} _} {a b a}}
} { puts "$case -> <[eval $case]>" }
set s hello
puts "a variable: <[map {l L} s]> s=$s"
const greeting hello
puts "a constant is read, not changed: <[map {h j} greeting]> greeting=$greeting"
foreach case {
  {map {a} x}
  {map {aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b c} x}
  {map {{} x} abc}
  {map {a b {} x} abc}
} { puts "$case -> code [catch $case]" }
