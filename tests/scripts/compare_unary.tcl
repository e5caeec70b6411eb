# The unary operators ! and ~ and the conditional ? (conditions run as scripts while
# the option expression is off).
set zero "0x0"
set ff "0XfF"
set prefix "0x"
set blank " 7"
puts "not: [! ""] [! 0] [! 5] [! -3] [! 1.5] [! 0.5] [! .5] [! $zero] [! $ff] [! $prefix] [! $blank] [! 0 -unsigned]"
puts "complement: [~ 0] [~ -1] [~ 5] [~ ""] [~ $ff] [~ 0 -unsigned] [~ 0 -UNSIGNED] [~ 255 -unsigned]"
set r none
puts "?: [? 1 {set r a} : {set r b}] $r"
puts "?: [? 0 {set r a} {set r b}] $r"
puts "?: [? 0.0 {set r a} : {set r b}] $r"
puts "?: [? {== 2 2} {concat yes} {concat no}] [? {< 3 2} {concat yes} {concat no}]"
# The condition's text is read as a double: 1e-3 is true, abc is false.
puts "?: [? {concat 1e-3} {concat T} {concat F}] [? {concat abc} {concat T} {concat F}] [? {concat -0.0} {concat T} {concat F}]"
# Only a ":" in fourth place with a fifth word selects the fifth word.
puts "?: [? 0 {concat T} {concat F} {concat G}] [? 0 {concat T} : {concat G}]"
# A condition without text runs neither branch and gives the empty result.
set r none
puts "?: <[? {concat} {set r T} {set r F}]> $r"
