# goto and goto_block: labelled blocks run in order; goto jumps (any case), goto and
# gosub blocks jump to an exact label, and a gosub runs one block and comes back.
puts "goto: [catch {goto here} r] $r"
goto_block {
  start {puts "in start"; goto third}
  second {puts "second is skipped"}
  THIRD {puts "in third"}
}
goto_block {
  one {puts one}
  goto three
  two {puts "two is skipped"}
  three {puts three}
}
goto_block {
  a {puts a}
  gosub sub1
  b {puts b; break}
  sub1 {puts "sub1 runs, then control returns after the gosub"}
}
goto_block {
  gosub sub2
  after {puts "after sub2"; break}
  sub2 {puts "sub2 returns early"; return; puts wrong}
}
set n 0
goto_block {
  top {incr n}
  check {if {< $n 3} {goto top}}
  done {puts "looped to $n"}
}
set L dyn
goto_block {$L {puts "label $this"} {} {puts "an empty body"} last {}}
goto_block {a {puts "return ends the block list"; return} b {puts wrong}}
foreach x {1 2} {goto_block {a {continue}}; puts wrong}
puts "the last block's code: [catch {goto_block {a {continue}}}]"
puts "error: [catch {goto_block {a {error boom} b {puts wrong}}}]"
puts "goto block with a label in another case: [catch {goto_block {goto THREE three {puts wrong}}}]"
puts "goto to a missing label: [catch {goto_block {a {goto nowhere}}}]"
puts "a gosub that never returns: [catch {goto_block {gosub gosub}}]"
puts "one element: [catch {goto_block {a}}]"
puts "odd elements: [catch {goto_block {a b c}}]"
puts "too few words: [catch {goto_block}]"
