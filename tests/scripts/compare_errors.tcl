# Failures of the comparison, unary, conditional and aggregate commands.
puts "eqi with -nocase: [catch {eqi abc ABC -nocase}]"
puts "eqn without a length: [catch {eqn abc abd}]"
puts "eq with a length: [catch {eq abc abd 2}]"
puts "! with an extra word: [catch {! 0 extra}]"
set bin "0b1"
set amph "&hFF"
puts "invalid: [catch {! $bin}] [catch {~ abc}] [catch {! 1e5}] [catch {~ $amph}]"
puts "mode: [catch {mode 1 2 3}] [catch {mode a}]"
# A failing condition returns its code and runs no branch; a branch's code is passed on.
set r none
puts "?: [catch {? {error bad} {set r T} {set r F}} m] $m $r"
puts "?: [catch {? 1 {error boom} {}} m] $m [catch {? 0 {} {break}}]"
