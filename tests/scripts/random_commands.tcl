# rnd, rndseq, randomstr and srand: ranges, repeats, kinds and the -var form.
proc draws {lo hi n script} {
  set bad 0
  loop $n {
    set v [eval $script]
    if {|| [< $v $lo] [> $v $hi]} {incr bad}
    set seen($v) 1
  }
  return "$bad out of range, [array size seen] distinct"
}
puts "rnd 5 5: [rnd 5 5]"
puts "rnd 1 10: [draws 1 10 400 {rnd 1 10}]"
puts "rnd 10 1: [draws 1 10 400 {rnd 10 1}]"
puts "rnd -3 -7: [draws 3 7 200 {rnd -3 -7}]"
puts "rnd 0 0: [rnd 0 0] rnd -4 4: [rnd -4 4]"
set repeats 0
set last [rndseq 1 2]
loop 200 {
  set v [rndseq 1 2]
  if {== $v $last} {incr repeats}
  set last $v
}
puts "rndseq 1 2 repeated a value $repeats times; last in range: [&& [>= $last 1] [<= $last 2]]"
puts "rndseq 4 4: [rndseq 4 4] [rndseq 4 4]"
puts "rndseq with a negative bound: [draws 3 2147483647 50 {rndseq -1 3}]"
puts "randomstr 0: <[randomstr 0]> randomstr -3: <[randomstr -3]>"
puts "randomstr 8 3 -var x: [randomstr 8 3 -var x]"
switch -glob $x {???????? {puts "x holds 8 characters, numeric: [is_numeric $x]"}}
puts "again: [catch {randomstr 8 3 -var x}]"
puts "again with -nocomplain: [randomstr 4 7 -var x -nocomplain]"
switch -glob $x {???? {puts "x now holds 4 binary digits: [is_numeric $x]"}}
randomstr 8 -var y
switch -glob $y {???????? {puts "kind read from -var is 0: 8 characters, numeric: [is_numeric $y]"}}
switch -glob [randomstr 6 99] {?????? {puts "kind 99 gives 6 characters"}}
puts "srand leaves the result: <[srand 5]> <[srand]>"
puts "rnd with one bound: [catch {rnd 1}]"
